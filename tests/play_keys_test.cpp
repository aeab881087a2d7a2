// Scripted plays of the keys of play: undo, redo and restart against the grid arithmetic, a level solved
// by keys alone, and the cell cursor, which shows on the screen only and hides when the pointer moves.
#include <allegro5/allegro_image.h>

#include <vector>

#include "audio/music.h"
#include "core/colours.h"
#include "core/records.h"
#include "draw/capture.h"
#include "files/settings.h"
#include "harness.h"
#include "screens/panels.h"
#include "input/playkeys.h"
#include "screens/keyactions.h"
#include "puzzle/grid.h"
#include "screens/undo.h"
#include "screens/scramble.h"
#include "screens/shifts.h"
#include "screens/startpages.h"
#include "shell/game.h"
#include "shell/startup.h"
#include "core/atlas.h"

namespace {
unsigned long long fieldHash(ALLEGRO_BITMAP* bitmap) { return regionHash(bitmap, boardLeft, boardTop, 900, 500); }

struct LineRect {
    int x, y, w, h;
};
LineRect lineRect(MoveKind kind, int line)
{
    if (kind == MoveKind::ColumnUp || kind == MoveKind::ColumnDown) return {boardLeft + cellSize * line, boardTop, 100, 500};
    return {boardLeft, boardTop + cellSize * line, 900, 100};
}

// The hash of the moving line at every present of `play`, and the clicks it asked for.
struct Frames {
    std::vector<unsigned long long> line;
    int clicks = 0;
    bool operator==(const Frames& other) const { return line == other.line && clicks == other.clicks; }
};
template <typename Play>
Frames framesOf(LineRect rect, Play play)
{
    Frames frames;
    const int clicks = clickRequests();
    scriptOnPresent([&](int) { frames.line.push_back(regionHash(screenBitmap(), rect.x, rect.y, rect.w, rect.h)); });
    play();
    scriptOnPresent(nullptr);
    frames.clicks = clickRequests() - clicks;
    return frames;
}

// The cursor's light line, halfway along the top of its frame, on a picture.
unsigned cursorPixel(ALLEGRO_BITMAP* picture)
{
    const int x = boardLeft + cellSize * boardCursor.column + cellSize / 2;
    const int y = boardTop + cellSize * boardCursor.row + cursorLightInset;
    return bitmapPixel(picture, x, y);
}
constexpr unsigned lightPixel = (cursorLightColour.r << 16) | (cursorLightColour.g << 8) | cursorLightColour.b;

// Queues one snapshot per pass of the play loop: each chord pressed, then let go; Escape ends the loop.
void queueChords(const std::vector<std::vector<int>>& chords)
{
    for (const auto& chord : chords) {
        scriptQueueKeys(chord);
        scriptQueueKeys({});
    }
    scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
}
}  // namespace

using PlayKeys = GameTest;

TEST_F(PlayKeys, UndoAndRedoOfEachShiftFollowTheGridAndUndoSlidesAsTheOppositeDrag)
{
    startAtLevel(3);
    struct Case {
        const char* name;
        MoveKind kind;
        int line;
        void (*rotate)(Grid&, int);
        void (*opposite)();
    };
    const Case cases[] = {
        {"row 2 left", MoveKind::RowLeft, 2, rotateRowLeft, shiftRowRight},
        {"row 4 right", MoveKind::RowRight, 4, rotateRowRight, shiftRowLeft},
        {"column 0 up", MoveKind::ColumnUp, 0, rotateColumnUp, shiftColumnDown},
        {"column 8 down", MoveKind::ColumnDown, 8, rotateColumnDown, shiftColumnUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beginHistory();
        const Grid before = game.board;
        const unsigned long long canvasBefore = fieldHash(resources.canvas);
        Grid shifted = before;
        c.rotate(shifted, c.line);

        shiftAndRecord(c.kind, c.line);
        EXPECT_EQ(game.board, shifted);
        EXPECT_EQ(movesMade(), 1);
        const unsigned long long canvasShifted = fieldHash(resources.canvas);

        const LineRect rect = lineRect(c.kind, c.line);
        const Frames undo = framesOf(rect, [] { undoMove(); });
        EXPECT_EQ(game.board, before);
        EXPECT_EQ(fieldHash(resources.canvas), canvasBefore);
        EXPECT_EQ(movesMade(), 0);
        EXPECT_EQ(game.matchCount, countEqual(game.board, game.target));

        redoMove();
        EXPECT_EQ(game.board, shifted);
        EXPECT_EQ(fieldHash(resources.canvas), canvasShifted);
        EXPECT_EQ(movesMade(), 1);

        // The opposite shift as a drag runs it: the line, the shift, the counter.
        const Frames drag = framesOf(rect, [&] {
            game.selectedLine = c.line;
            c.opposite();
            countMatches();
        });
        EXPECT_EQ(game.board, before);
        EXPECT_EQ(undo.line.size(), static_cast<std::size_t>(shiftFrames + 1));
        EXPECT_EQ(undo.clicks, 1);
        EXPECT_TRUE(undo == drag) << "the undo's frames differ from the opposite drag's";
    }
}

TEST_F(PlayKeys, RestartIsOneStepThatUndoTakesBackAndANewShiftClearsTheRedo)
{
    startAtLevel(5);
    beginHistory();
    const Grid scramble = game.board;
    auto presentsOf = [](auto step) {
        const int before = scriptPresents();
        step();
        return scriptPresents() - before;
    };

    EXPECT_EQ(presentsOf(undoMove), 0) << "nothing to undo: nothing happens";
    EXPECT_EQ(presentsOf(redoMove), 0) << "nothing to redo: nothing happens";
    EXPECT_EQ(presentsOf(restartLevel), 0) << "already the scramble: nothing happens";
    EXPECT_EQ(game.board, scramble);

    shiftAndRecord(MoveKind::RowLeft, 0);
    shiftAndRecord(MoveKind::ColumnDown, 3);
    Grid afterTwo = scramble;
    rotateRowLeft(afterTwo, 0);
    rotateColumnDown(afterTwo, 3);
    ASSERT_EQ(game.board, afterTwo);
    const unsigned long long canvasAfterTwo = fieldHash(resources.canvas);

    // At once: one present, the counter's, no sliding frames.
    EXPECT_EQ(presentsOf(restartLevel), 1);
    EXPECT_EQ(game.board, scramble);
    EXPECT_EQ(movesMade(), 0);
    EXPECT_EQ(presentsOf(undoMove), 1);
    EXPECT_EQ(game.board, afterTwo);
    EXPECT_EQ(fieldHash(resources.canvas), canvasAfterTwo);
    EXPECT_EQ(movesMade(), 2);
    redoMove();
    EXPECT_EQ(game.board, scramble);
    EXPECT_EQ(movesMade(), 0);

    undoMove();  // the restart
    undoMove();  // the column
    Grid afterOne = scramble;
    rotateRowLeft(afterOne, 0);
    EXPECT_EQ(game.board, afterOne);
    EXPECT_EQ(movesMade(), 1);

    shiftAndRecord(MoveKind::RowRight, 4);
    Grid branched = afterOne;
    rotateRowRight(branched, 4);
    EXPECT_EQ(presentsOf(redoMove), 0) << "a new shift leaves nothing to redo";
    EXPECT_EQ(game.board, branched);
    EXPECT_EQ(movesMade(), 2);
    undoMove();
    undoMove();
    EXPECT_EQ(game.board, scramble);
    EXPECT_EQ(presentsOf(undoMove), 0);
}

// Two moves from the goal, undone with the arrows and Shift alone; the mouse never moves. The cursor is
// on the screen in the passes after an arrow, never on canvas, and not in the capture of the
// level-complete screen; Enter ends that screen, and the level's best is the two moves.
TEST_F(PlayKeys, ALevelSolvedByKeysAloneWithTheCursorOnlyOnTheScreen)
{
    startAtLevel(1);
    game.board = game.target;
    rotateRowLeft(game.board, 1);
    rotateColumnDown(game.board, 8);
    redrawBoard();
    countMatches();
    resetPlayKeys();

    std::vector<std::vector<int>> chords = {{ALLEGRO_KEY_RIGHT}};  // shows the cursor on (0, 0)
    for (int c = 0; c < 8; ++c) chords.push_back({ALLEGRO_KEY_RIGHT});
    chords.push_back({ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_UP});
    chords.push_back({ALLEGRO_KEY_DOWN});
    chords.push_back({ALLEGRO_KEY_RSHIFT, ALLEGRO_KEY_RIGHT});
    for (const auto& chord : chords) {
        scriptQueueKeys(chord);
        scriptQueueKeys({});
    }
    scriptKeysFrom(scriptClock() + 30, {ALLEGRO_KEY_ENTER});

    int onScreen = 0, onCanvas = 0;
    // Every chord has been read a few passes after the last: the level must be solved by then.
    const int lastChordRead = scriptKeyboardReads() + 2 * static_cast<int>(chords.size()) + 3;
    scriptOnPresent([&](int) {
        if (game.level != 1 || game.matchCount == boardCells) return;
        if (scriptKeyboardReads() > lastChordRead) throw ScriptStop{"every chord played, the level still not solved"};
        onScreen += cursorPixel(screenBitmap()) == lightPixel;
        onCanvas += cursorPixel(resources.canvas) == lightPixel;
    });
    endsWithin(5000, "the level solved by the keys and ended by Enter", [&] { EXPECT_FALSE(playLevel()); });
    scriptOnPresent(nullptr);

    EXPECT_EQ(game.level, 2);
    EXPECT_GT(scriptClock(), 30) << "the level-complete screen ended before Enter";
    EXPECT_EQ(boardCursor.column, 8);
    EXPECT_EQ(boardCursor.row, 1);
    EXPECT_GT(onScreen, 10);
    EXPECT_EQ(onCanvas, 0);
    EXPECT_EQ(fileContents("media/data.txt"), "246 3\n");
    EXPECT_EQ(game.bestMoves[0], 2);
    EXPECT_EQ(game.levelReached, 2);
    EXPECT_NE(fileContents(settingsFile).find("best_1=2"), std::string::npos) << fileContents(settingsFile);

    ALLEGRO_BITMAP* capture = al_load_bitmap(captureFile);
    ASSERT_NE(capture, nullptr);
    const int x = boardLeft + cellSize * 8 + 3, y = boardTop + cellSize * 1 + 3;
    EXPECT_EQ(differingPixels(capture, resources.canvas, x, y, 94, 94, 0), 0) << "the cursor is in ekran.png";
    al_destroy_bitmap(capture);
}

// One row per pass: the keys of the pass, the pointer it reports, and whether the cursor shows at its end.
TEST_F(PlayKeys, TheCursorHidesWhenThePointerMovesOverTheBoardOrIsPressedAndComesBackWithAnArrow)
{
    startAtLevel(2);
    const MouseSample still{700, 100, 0};
    struct Pass {
        std::vector<int> keys;
        MouseSample pointer;
        bool shown;
        int column, row;
    };
    const Pass passes[] = {
        {{}, MouseSample{}, false, 0, 0},
        {{ALLEGRO_KEY_DOWN}, still, true, 0, 0},  // the first arrow only shows it
        {{}, still, true, 0, 0},
        {{ALLEGRO_KEY_DOWN}, still, true, 0, 1},
        {{ALLEGRO_KEY_UP}, still, true, 0, 0},
        {{}, still, true, 0, 0},
        {{ALLEGRO_KEY_UP}, still, true, 0, 0},    // stops at the edge
        {{}, MouseSample{400, 400, 0}, false, 0, 0},  // moved over the board
        {{}, MouseSample{400, 400, 0}, false, 0, 0},
        {{ALLEGRO_KEY_RIGHT}, MouseSample{400, 400, 0}, true, 0, 0},  // back where it was, not moved
        {{}, MouseSample{420, 100, 0}, true, 0, 0},   // moved, but not over the board
        {{}, MouseSample{420, 100, 1}, false, 0, 0},  // pressed
        {{}, MouseSample{420, 100, 0}, false, 0, 0},
        {{ALLEGRO_KEY_UP}, MouseSample{420, 100, 0}, true, 0, 0},
        {{ALLEGRO_KEY_DOWN}, MouseSample{420, 100, 0}, true, 0, 1},
        {{ALLEGRO_KEY_DOWN}, MouseSample{420, 100, 0}, true, 0, 1},  // held: acts once
        {{ALLEGRO_KEY_DOWN}, MouseSample{420, 100, 0}, true, 0, 1},
    };
    // Pass 1 reports the snapshot the level start took; each pass takes the one the next reports.
    for (std::size_t n = 1; n < std::size(passes); ++n) scriptQueueMouse(passes[n].pointer);
    for (const Pass& pass : passes) scriptQueueKeys(pass.keys);
    scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
    std::vector<Pass> seen;
    scriptOnPresent([&](int) {
        const bool lit = cursorPixel(screenBitmap()) == lightPixel;
        EXPECT_EQ(lit, boardCursor.shown) << "present " << seen.size() + 1;
        seen.push_back({{}, {}, boardCursor.shown, boardCursor.column, boardCursor.row});
    });
    endsWithin(500, "Escape after the cursor's passes", [&] { EXPECT_FALSE(playLevel()); });
    scriptOnPresent(nullptr);
    ASSERT_EQ(seen.size(), std::size(passes) + 1);
    for (std::size_t n = 0; n < std::size(passes); ++n) {
        SCOPED_TRACE("pass " + std::to_string(n + 1));
        EXPECT_EQ(seen[n].shown, passes[n].shown);
        EXPECT_EQ(seen[n].column, passes[n].column);
        EXPECT_EQ(seen[n].row, passes[n].row);
    }
}

namespace {
// The default mixer's gain where a sound device plays (OpenAL Soft's null device in the suite's second
// run), or the mute flag's sound-on gain where none does, so the check reads the same in both runs.
float mixerGain()
{
    if (!audioAvailable) return soundOnGain;
    return al_get_mixer_gain(al_get_default_mixer());
}
float expectedGain(bool muted) { return audioAvailable && muted ? 0.0f : soundOnGain; }

bool settingsSay(const char* line) { return fileContents(settingsFile).find(line) != std::string::npos; }

int musicPlays()
{
    int plays = 0;
    for (const MusicEvent& e : musicLog()) plays += e.kind == MusicEvent::Play;
    return plays;
}
}  // namespace

using Mute = GameTest;

// M on the intro page, in play and on the level-complete screen, over three runs: the mixer falls
// silent or speaks again at once, the choice is in the settings file for the next run, and the game
// goes on asking for its music and clicks all the while.
TEST_F(Mute, MOnEveryScreenSwitchesAllSoundAndIsRememberedInTheNextRun)
{
    startUp();
    EXPECT_FALSE(game.muted);
    EXPECT_EQ(mixerGain(), soundOnGain);
    scriptMouseFrom(0, releaseAt(700, 100));
    scriptKeysFrom(8.0, {ALLEGRO_KEY_M});
    scriptKeysFrom(8.1, {});
    scriptMouseFrom(9.0, pressAt(400, 560));
    const int clicksBefore = clickRequests();
    endsWithin(10000, "M, then the OK click on the intro page", [&] { introScreen(); });
    EXPECT_TRUE(game.muted);
    EXPECT_EQ(mixerGain(), expectedGain(true));
    EXPECT_TRUE(settingsSay("muted=true")) << fileContents(settingsFile);
    EXPECT_EQ(musicPlays(), 1) << "the intro still asks for its music";
    EXPECT_EQ(clickRequests(), clicksBefore + 1) << "the OK click is still asked for";

    // The next run starts silent; M in play gives the sound back.
    resetEverything();
    const int clicksAtStart = clickRequests();
    startAtLevel(1);
    EXPECT_TRUE(game.muted);
    EXPECT_EQ(mixerGain(), expectedGain(true));
    EXPECT_EQ(clickRequests() - clicksAtStart, 45) << "the scramble's clicks are asked for while muted";
    queueChords({{ALLEGRO_KEY_M}});
    endsWithin(500, "M, then Escape in play", [&] { EXPECT_FALSE(playLevel()); });
    EXPECT_FALSE(game.muted);
    EXPECT_EQ(mixerGain(), soundOnGain);
    EXPECT_TRUE(settingsSay("muted=false")) << fileContents(settingsFile);

    // The run after that starts with sound; M on the level-complete screen silences its music.
    resetEverything();
    startAtLevel(1);
    EXPECT_FALSE(game.muted);
    EXPECT_EQ(mixerGain(), soundOnGain);
    const int playsBefore = musicPlays();
    const double t = queueOneDragSolve();
    scriptKeysFrom(t + 3.0, {ALLEGRO_KEY_M});
    scriptKeysFrom(t + 3.1, {});
    scriptKeysFrom(t + 12.0, {ALLEGRO_KEY_ENTER});
    endsWithin(2500, "the drag's solve, M and Enter on the level-complete screen", [&] { EXPECT_FALSE(playLevel()); });
    EXPECT_TRUE(game.muted);
    EXPECT_EQ(mixerGain(), expectedGain(true));
    EXPECT_EQ(musicPlays() - playsBefore, 1) << "the level-complete screen still asks for its music";
    EXPECT_TRUE(settingsSay("muted=true"));
}

using OkKeys = GameTest;

// Enter is the OK button of the start pages: one press ends the intro's wait; one press on the
// instructions page ends both its waits, as one click does, because it is still down when the second
// wait first looks. Each wait shows the pressed button and clicks.
TEST_F(OkKeys, EnterEndsTheStartPagesWhereAClickWould)
{
    startUp();
    scriptMouseFrom(0, releaseAt(700, 100));
    scriptKeysFrom(8.0, {ALLEGRO_KEY_ENTER});
    scriptKeysFrom(8.1, {});
    scriptKeysFrom(14.0, {ALLEGRO_KEY_SPACE});
    scriptKeysFrom(14.2, {});
    // The pressed picture is on the screen when every opaque pixel of it is.
    auto pressedOnScreen = [] {
        for (int y = 0; y < okButtonPressed.h; ++y)
            for (int x = 0; x < okButtonPressed.w; ++x) {
                const ALLEGRO_COLOR c = al_get_pixel(resources.atlas, okButtonPressed.x + x, okButtonPressed.y + y);
                if (c.a < 1.0f) continue;
                if (bitmapPixel(resources.atlas, okButtonPressed.x + x, okButtonPressed.y + y) !=
                    screenPixel(okButtonAt.x + x, okButtonAt.y + y))
                    return false;
            }
        return true;
    };
    int pressedShown = 0;
    scriptOnPresent([&](int) { pressedShown += scriptClock() > 7.0 && pressedOnScreen(); });
    const int clicks = clickRequests();
    endsWithin(9000, "Enter on the intro page", [&] { introScreen(); });
    EXPECT_GE(scriptClock(), 8.0);
    EXPECT_LT(scriptClock(), 8.1);
    endsWithin(5000, "Space on the instructions page", [&] { instructionsScreen(); });
    scriptOnPresent(nullptr);
    EXPECT_GE(scriptClock(), 14.0);
    EXPECT_LT(scriptClock(), 14.2);
    EXPECT_EQ(clickRequests() - clicks, 3);
    EXPECT_EQ(pressedShown, 3);
}

namespace {
// The ink of a level's best in its box of the level list on the screen, against the words drawn alone,
// in the words of the edition played.
bool levelListShowsBest(int level, int best)
{
    const Region box = levelBox(level);
    const unsigned rgb = (panelTextColour.r << 16) | (panelTextColour.g << 8) | panelTextColour.b;
    const Ink expected = textInk(resources.fontRegular20, filledWords(game.words.levelBoxBest, {std::to_string(best)}).c_str(), rgb,
                                 box.x + box.w / 2, box.y + levelBestDown, ALLEGRO_ALIGN_CENTRE);
    return inkIn(screenBitmap(), rgb, box.x + 2, box.y + levelBestDown - 4, box.w - 4, 30) == expected;
}
}  // namespace

// A whole run: level 1 solved in one move, M and F11 on its level-complete screen, Escape at level 2. The
// next run starts muted (the mixer silent, not only the flag), in fullscreen, with the best in the
// level list; one press of M gives the sound back.
TEST_F(Mute, ChoicesOfOneRunAreInForceAtTheNextStartAndOneMUnmutes)
{
    ScriptedPlayer player;
    player.atLevelStart = [](int level) {
        if (level != 1) return LevelPlay::Escape;
        scriptSwitchFullscreenAt(scriptClock() + 3.5);
        scriptKeysFrom(scriptClock() + 3.0, {ALLEGRO_KEY_M});
        scriptKeysFrom(scriptClock() + 3.1, {});
        return LevelPlay::Solve;
    };
    endsWithin(12000, "level 1 solved, M and F11, then Escape at level 2", [&] { EXPECT_EQ(player.play(), 0); });
    ASSERT_EQ(player.levels, (std::vector<int>{1, 2}));
    ASSERT_TRUE(game.muted);
    ASSERT_TRUE(fullscreenShown());
    ASSERT_EQ(game.bestMoves[0], 1);

    resetEverything();
    ASSERT_FALSE(fullscreenShown());
    startAtLevel(2);
    EXPECT_TRUE(game.muted);
    EXPECT_EQ(mixerGain(), expectedGain(true)) << "the settings say muted, the mixer plays";
    EXPECT_TRUE(fullscreenShown());
    EXPECT_EQ(game.bestMoves[0], 1);

    // The level list shows the best; M, once, unmutes.
    const double t = scriptClock();
    scriptSetPresentCost(0.01);
    scriptMouseFrom(t, releaseAt(700, 100));
    scriptKeysFrom(t + 0.1, {ALLEGRO_KEY_L});
    scriptKeysFrom(t + 0.2, {});
    scriptKeysFrom(t + 0.3, {ALLEGRO_KEY_F1});  // closes the list, choosing nothing
    scriptKeysFrom(t + 0.4, {});
    scriptKeysFrom(t + 0.5, {ALLEGRO_KEY_M});
    scriptKeysFrom(t + 0.6, {});
    scriptKeysFrom(t + 0.7, {ALLEGRO_KEY_ESCAPE});
    bool bestShown = false;
    scriptOnPresent([&](int) { bestShown = bestShown || levelListShowsBest(1, 1); });
    endsWithin(2000, "L, F1, M and Escape in play", [&] { EXPECT_FALSE(playLevel()); });
    scriptOnPresent(nullptr);
    EXPECT_TRUE(bestShown) << "the level list never showed level 1's best";
    EXPECT_FALSE(game.muted);
    EXPECT_EQ(mixerGain(), soundOnGain);
    EXPECT_TRUE(settingsSay("muted=false")) << fileContents(settingsFile);
}
