// Scripted plays of the level cycle and the play loop: the exits, the moves of a pass, the last level.
#include <allegro5/allegro_image.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "audio/music.h"
#include "core/atlas.h"
#include "course.h"
#include "harness.h"
#include "input/pointer.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "shell/game.h"
#include "core/records.h"

using Play = GameTest;

TEST_F(Play, EscapeEndsWithinOnePassAndLeavesTheCapture)
{
    int presentsAtEscape = -1;
    ScriptedPlayer player;
    player.presentCost = 0.0005;
    player.atLevelStart = [&](int) {
        scriptMouseFrom(scriptClock(), releaseAt(700, 100));
        scriptQueueKeys({});
        scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
        presentsAtEscape = scriptPresents();
        return LevelPlay::Own;
    };
    EXPECT_EQ(player.play(), 0);
    // Pass 1 reads no key, pass 2 reads Escape and still presents once, pass 3 leaves at its first step.
    EXPECT_EQ(scriptPresents() - presentsAtEscape, 2);
    EXPECT_TRUE(fileExists("ekran.png"));
    EXPECT_EQ(game.level, 1);
}

TEST_F(Play, ExitButtonWantsThePrimaryButtonAloneAndRemovesTheCapture)
{
    int presentsBefore = 0;
    ScriptedPlayer player;
    player.presentCost = 0.0005;
    player.atLevelStart = [&](int) {
        presentsBefore = scriptPresents();
        for (int n = 0; n < 5; ++n) scriptQueueMouse(MouseSample{980, 30, 3});
        scriptQueueMouse(MouseSample{980, 30, 1});
        return LevelPlay::Own;
    };
    EXPECT_EQ(player.play(), 0);
    // The level start's snapshot takes the first sample; passes 1 to 5 report mask 3 and present, the
    // pass that reports mask 1 leaves before presenting.
    EXPECT_EQ(scriptPresents() - presentsBefore, 5);
    EXPECT_FALSE(fileExists("ekran.png"));
    EXPECT_EQ(resources.canvas, nullptr);
}

TEST_F(Play, KeyboardIsFirstReadAtTheFirstLevelStart)
{
    // Escape held from the very start: the start pages never look, the first level opens and scrambles,
    // and the play loop ends at its first step.
    scriptKeysFrom(0, {ALLEGRO_KEY_ESCAPE});
    ScriptedPlayer player;
    player.presentCost = 0.0005;
    player.atLevelStart = [](int) { return LevelPlay::Own; };
    EXPECT_EQ(player.play(), 0);
    EXPECT_EQ(player.levels, std::vector<int>{1});
    EXPECT_EQ(scriptKeyboardReads(), 1);
    EXPECT_EQ(game.level, 1);
    EXPECT_GT(game.matchCount, 0);
    EXPECT_EQ(game.board[44], game.target[44]);
    EXPECT_TRUE(fileExists("ekran.png"));
}

TEST_F(Play, SolvedLevelIsSavedAndTheNextOneOpens)
{
    ScriptedPlayer player;
    player.presentCost = 0.0005;
    player.atLevelStart = [](int level) { return level == 2 ? LevelPlay::Escape : LevelPlay::Solve; };
    EXPECT_EQ(player.play(), 0);
    EXPECT_EQ(player.levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(fileContents("media/data.txt"), "246 2\n");  // no progress file before: speed 2
}

class PlayLoop : public GameTest {
protected:
    std::vector<Grid> boardAtPass;   // board before each pass's poll
    std::vector<int> presentsAtPass;
    // Plays the level's loop for the given snapshots (one per pass), then Escape.
    void playPasses(const std::vector<MouseSample>& samples)
    {
        for (const MouseSample& s : samples) scriptQueueMouse(s);
        for (std::size_t n = 1; n < samples.size(); ++n) scriptQueueKeys({});
        scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
        scriptOnMouseRead([this](int) {
            boardAtPass.push_back(game.board);
            presentsAtPass.push_back(scriptPresents());
        });
        EXPECT_FALSE(playLevel());
        boardAtPass.push_back(game.board);
        presentsAtPass.push_back(scriptPresents());
    }
    int presentsInPass(int pass) const { return presentsAtPass[pass] - presentsAtPass[pass - 1]; }
};

TEST_F(PlayLoop, WalkOfOneMove)
{
    startAtLevel(4);
    game.speed = 3;
    const Grid start = game.board;
    Grid shifted = start;
    rotateRowRight(shifted, 1);
    const double clockBefore = scriptClock();
    const auto restsBefore = scriptRests().size();
    // The level start's snapshot has the button up; each pass reports the one before.
    playPasses({pressAt(450, 350), pressAt(460, 352), pressAt(470, 355), pressAt(470, 355), releaseAt(470, 355)});
    EXPECT_EQ(boardAtPass[1], start);    // pass 1 saw the button up
    EXPECT_EQ(presentsInPass(1), 1);
    EXPECT_EQ(boardAtPass[2], start);    // pass 2 began tracking at (450, 350) and recounted
    EXPECT_EQ(presentsInPass(2), 2);
    EXPECT_EQ(boardAtPass[3], start);    // 10 pixels: not yet
    EXPECT_EQ(presentsInPass(3), 2);
    EXPECT_EQ(boardAtPass[4], shifted);  // 20 right, 5 down: row 1 shifted right
    EXPECT_EQ(presentsInPass(4), 100 + 2);
    EXPECT_EQ(boardAtPass[5], shifted);  // tracking starts again at (470, 355); no new travel
    // Every frame of the shift rested 0.003 s; the play loop itself never rests.
    const auto& rests = scriptRests();
    ASSERT_EQ(rests.size() - restsBefore, 100u);
    for (auto i = restsBefore; i < rests.size(); ++i) EXPECT_DOUBLE_EQ(rests[i], 0.003);
    EXPECT_NEAR(scriptClock() - clockBefore, 0.3, 1e-9);
}

TEST_F(PlayLoop, DiagonalDragShiftsARowThenAColumnInOnePass)
{
    startAtLevel(6);
    Grid expected = game.board;
    rotateRowRight(expected, 1);    // (370 - 200) / 100
    rotateColumnDown(expected, 4);  // (470 - 60) / 100
    playPasses({pressAt(450, 350), pressAt(470, 370), releaseAt(470, 370)});
    EXPECT_EQ(boardAtPass[3], expected);
    EXPECT_EQ(presentsInPass(3), 200 + 2);
}

TEST_F(PlayLoop, PressInTheOkZoneNeitherTracksNorMoves)
{
    startAtLevel(2);
    const Grid start = game.board;
    playPasses({pressAt(400, 560), pressAt(430, 560), pressAt(440, 550), releaseAt(440, 550)});
    EXPECT_EQ(game.board, start);
    for (int pass = 1; pass <= 4; ++pass) EXPECT_EQ(presentsInPass(pass), 1) << pass;
}

TEST_F(PlayLoop, MovesFromOutsideTheFieldShiftTheLastLine)
{
    startAtLevel(9);
    Grid expected = game.board;
    rotateColumnDown(expected, 8);  // pointer at x 965: column index 9, clamped to 8
    rotateRowLeft(expected, 4);     // pointer at y 710: row index 5, clamped to 4
    playPasses({pressAt(965, 400), pressAt(965, 420), releaseAt(965, 420), pressAt(500, 710),
                pressAt(480, 710), releaseAt(480, 710)});
    EXPECT_EQ(game.board, expected);
}

TEST_F(PlayLoop, ButtonHeldStillRecountsEveryPass)
{
    startAtLevel(3);
    const Grid start = game.board;
    playPasses({pressAt(300, 300), pressAt(300, 300), pressAt(300, 300), releaseAt(300, 300)});
    EXPECT_EQ(game.board, start);
    EXPECT_EQ(presentsInPass(3), 2);
    EXPECT_EQ(presentsInPass(4), 2);
}

// Moves made pending in different passes, with the button held outside the board zone, all run in the
// pass that brings the button back over the board: left, right, up, down, whatever order they came in.
// Left and right (up and down) of one line undo each other, so the order shows in the boards the shifts
// present on the way, not in the board they leave.
TEST_F(PlayLoop, MovesPendingTogetherRunLeftRightUpDown)
{
    using Rotation = void (*)(Grid&, int);
    struct Case {
        const char* name;
        std::vector<MouseSample> visits;  // pressed, each away from (450, 350) in one direction only
        std::vector<std::pair<Rotation, int>> designed;
    };
    const MouseSample down = pressAt(450, 740), up = pressAt(450, 150), right = pressAt(990, 350),
                      left = pressAt(40, 350);
    // At (450, 350) the row is 1 and the column 3.
    const Case cases[] = {
        {"down, up, right, left", {down, up, right, left},
         {{rotateRowLeft, 1}, {rotateRowRight, 1}, {rotateColumnUp, 3}, {rotateColumnDown, 3}}},
        {"down, left", {down, left}, {{rotateRowLeft, 1}, {rotateColumnDown, 3}}},
        {"up, right", {up, right}, {{rotateRowRight, 1}, {rotateColumnUp, 3}}},
        {"right, left", {right, left}, {{rotateRowLeft, 1}, {rotateRowRight, 1}}},
    };
    startAtLevel(8);
    game.speed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.keyboardState = KeyboardSnapshot{};
        boardAtPass.clear();
        presentsAtPass.clear();
        std::vector<Grid> designed{game.board};
        for (const auto& [rotate, line] : c.designed) {
            designed.push_back(designed.back());
            rotate(designed.back(), line);
        }
        std::vector<Grid> seen;  // the board at each present, each change once
        scriptOnPresent([&](int) {
            if (seen.empty() || seen.back() != game.board) seen.push_back(game.board);
        });
        std::vector<MouseSample> samples{pressAt(450, 350)};
        samples.insert(samples.end(), c.visits.begin(), c.visits.end());
        samples.push_back(pressAt(450, 350));
        samples.push_back(releaseAt(450, 350));
        playPasses(samples);
        scriptOnPresent(nullptr);
        EXPECT_EQ(seen, designed);
        EXPECT_EQ(presentsInPass(int(samples.size())), 100 * int(c.designed.size()) + 2)
            << "every pending move ran in the pass back over the board";
    }
}

// ---- Level cycle ----

using LevelCycle = GameTest;

// After level 25: its level-complete screen, the progress saved as level 26 (3198) before the finale,
// the finale, and the end with status 0, the capture file left in place.
TEST_F(LevelCycle, AfterTheLastLevelTheFinaleAndTheEnd)
{
    const CourseRun& run = courseRun();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.progressAtFinale, "3198 3\n");
    EXPECT_EQ(run.progressAtEnd, "3198 3\n");
    EXPECT_EQ(run.levelAtEnd, 26);
    EXPECT_TRUE(run.captureLeft);
    int cards = 0, finales = 0;
    for (const MusicEvent& e : run.log) {
        if (e.kind != MusicEvent::Select) continue;
        if (sameTrack(e.track, lastGroupTrack)) ++cards;
        if (sameTrack(e.track, finaleTrack)) {
            ++finales;
            EXPECT_EQ(cards, 2) << "the finale comes after the level-complete screen of level 25";
        }
    }
    EXPECT_EQ(finales, 1);
}

// A board that the scramble leaves solved goes to the level-complete screen in the first pass, with no
// move step: nothing shifts and nothing is recounted or presented, even with the button held on the
// board. The screen then ends on the held button, and the next level is saved.
TEST_F(LevelCycle, AScrambleThatSolvesTheBoardGoesStraightToLevelComplete)
{
    game.levelPatterns[2].fill(4);  // the scramble of level 3 can only give the goal back
    scriptMouseFrom(0, pressAt(450, 350));
    startAtLevel(3);
    ASSERT_EQ(game.matchCount, 45);
    const Grid board = game.board;
    const int clicks = clickRequests();
    const std::size_t musicBefore = musicLog().size();
    const int presentsBefore = scriptPresents();
    int presentsBeforeCard = -1;
    scriptOnPresent([&](int present) {
        if (presentsBeforeCard < 0 && musicLog().size() > musicBefore)
            presentsBeforeCard = present - 1 - presentsBefore;
    });
    EXPECT_FALSE(playLevel());
    EXPECT_EQ(presentsBeforeCard, 0);
    EXPECT_EQ(game.board, board);
    EXPECT_EQ(clickRequests(), clicks);  // no move, no speed change
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(game.matchCount, 0);
    std::ifstream saved("media/data.txt");
    int stored = 0;
    saved >> stored;
    EXPECT_EQ(stored, 4 * 123);
}

// Level 25 solved, its level-complete screen clicked, and the finale left to run to its end with no key
// pressed: the game returns 0 right after the finale's last frame and opens no level after the last.
// The finale foreground is a small picture of the test's own, as the walk draws it 17,000 times.
TEST_F(LevelCycle, TheFinaleRunsToItsEndAndTheGameReturns)
{
    {
        al_init();
        al_init_image_addon();
        ALLEGRO_BITMAP* picture = al_create_bitmap(320, 130);
        KeepTarget keep;
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(30, 90, 60));
        ASSERT_TRUE(al_save_bitmap(ownMediaFile(finaleForegroundFile).c_str(), picture));
        al_destroy_bitmap(picture);
    }
    std::ofstream("media/data.txt") << 25 * 123 << " 3\n";
    int presentsAtLastMusic = -1, keyboardReadsAtLastMusic = -1;
    std::size_t musicSeen = 0;
    scriptOnPresent([&](int present) {
        if (musicLog().size() == musicSeen) return;
        musicSeen = musicLog().size();
        presentsAtLastMusic = present;
        keyboardReadsAtLastMusic = scriptKeyboardReads();
    });
    ScriptedPlayer player;
    EXPECT_EQ(player.play(), 0);
    scriptOnPresent(nullptr);
    EXPECT_EQ(player.levels, std::vector<int>{25});
    EXPECT_EQ(game.level, 26);
    EXPECT_EQ(fileContents("media/data.txt"), "3198 3\n");
    EXPECT_TRUE(fileExists("ekran.png"));
    // The finale's track was stopped after its 512 sweep steps, and that was the last music call.
    const auto& log = musicLog();
    ASSERT_GE(log.size(), 514u);
    EXPECT_EQ(log.back().kind, MusicEvent::Stop);
    EXPECT_STREQ(log.back().track, "media/ogg/Mirtallo.ogg");
    int sweepSteps = 0;
    for (auto e = log.rbegin() + 1; e != log.rend() && e->kind == MusicEvent::Play && e->gain < 0.8f; ++e) ++sweepSteps;
    EXPECT_EQ(sweepSteps, 512);
    // The last sweep frame was the last present: no reveal, no level start, no pass after it.
    EXPECT_EQ(scriptPresents(), presentsAtLastMusic);
    EXPECT_EQ(scriptKeyboardReads(), keyboardReadsAtLastMusic + 1) << "one look at the keyboard, then the end";
}
