// Scripted plays of the generated boards: the daily puzzle begun over a level, solved, kept by its date,
// and the level taken up again as it was; endless patterns one after another, counted in the settings;
// Enter in the finale leading on to them. The 25 levels' progress is never touched.
#include <cstdlib>
#include <fstream>

#include "core/records.h"
#include "draw/capture.h"
#include "files/progress.h"
#include "files/settings.h"
#include "harness.h"
#include "puzzle/grid.h"
#include "puzzle/history.h"
#include "puzzle/patterns.h"
#include "screens/endscreens.h"
#include "screens/generated.h"
#include "screens/levelstart.h"
#include "screens/panels.h"
#include "screens/playscreen.h"
#include "screens/state.h"
#include "screens/undo.h"
#include "screens/wins.h"
#include "shell/startup.h"
#include "shell/game.h"

namespace {

// Noon of 2026-12-13 in UTC, the zone these plays run in.
constexpr std::time_t noonOfTheThirteenth = 1797163200;
constexpr CalendarDate theThirteenth{2026, 12, 13};

class Generated : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        const char* zone = std::getenv("TZ");
        savedZone = zone ? zone : "";
        hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        GameTest::TearDown();
    }

private:
    std::string savedZone;
    bool hadZone = false;
};

Grid gridOf(const LevelPattern& pattern)
{
    Grid grid{};
    patternToGrid(pattern, grid);
    return grid;
}

// The board the level list leaves: the new choice made, the screen as the player saw it captured for the fold.
void chosenFromTheList(void (*begin)())
{
    begin();
    captureScreen();
}

// Solves the board in play with one drag, then Enter on its level-complete screen.
void solveWithOneDrag(const std::string& what)
{
    const double solveAt = queueOneDragSolve();
    scriptKeysFrom(solveAt + 12.0, {ALLEGRO_KEY_ENTER});
    scriptKeysFrom(solveAt + 12.5, {});
    endsWithin(2500, what, [] { EXPECT_FALSE(playLevel()); });
}

constexpr Region boardArea{boardLeft, boardTop, boardColumns * cellSize, boardRows * cellSize};

}  // namespace

// Level 5 with two moves made; the daily puzzle chosen: today's pattern, scrambled from the date's seed,
// solved in one move, its best kept under the date; then level 5 comes back with its board, its moves,
// its time so far and its picture as they were, and the progress file is as it was.
TEST_F(Generated, TheDailyPuzzleIsKeptByDateAndTheLevelComesBackAsItWas)
{
    scriptSetCalendar(noonOfTheThirteenth);
    std::ofstream("media/data.txt") << "615 3\n";
    startAtLevel(5);
    shiftAndRecord(MoveKind::RowLeft, 2);
    shiftAndRecord(MoveKind::ColumnUp, 4);
    playStartClock = scriptClock() - 3;  // three seconds into the level
    const Grid board = game.board, goal = game.target;
    const MoveHistory history = game.history;
    ALLEGRO_BITMAP* before = pictureCopy(screenBitmap());

    chosenFromTheList(beginDaily);
    openBoard();
    EXPECT_EQ(game.playKind, PlayKind::Daily);
    const std::uint64_t seed = dailySeed(theThirteenth);
    EXPECT_EQ(game.target, gridOf(generatedPattern(seed)));
    EXPECT_EQ(game.board, gridOf(scrambledPattern(generatedPattern(seed), seed)));
    EXPECT_EQ(movesMade(game.history), 0);
    solveWithOneDrag("the daily puzzle solved and Enter on its level-complete screen");
    EXPECT_EQ(game.level, 5) << "the daily moved the player on through the levels";
    const std::string settings = fileContents(settingsFile);
    EXPECT_NE(settings.find("[daily]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("best_2026-12-13=1\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("best_time_2026-12-13="), std::string::npos) << settings;
    EXPECT_EQ(settings.find("best_5"), std::string::npos) << "the daily's solve counted for level 5";

    openBoard();
    EXPECT_EQ(game.playKind, PlayKind::Level);
    EXPECT_EQ(game.board, board);
    EXPECT_EQ(game.target, goal);
    EXPECT_EQ(game.history.moves.size(), history.moves.size());
    EXPECT_EQ(movesMade(game.history), 2);
    EXPECT_NEAR(levelTenths(), 30, 2) << "the time of the level did not go on from where it was";
    EXPECT_EQ(differingPixels(before, screenBitmap(), boardArea.x, boardArea.y, boardArea.w, boardArea.h), 0)
        << "the board came back another picture";
    EXPECT_EQ(differingPixels(before, screenBitmap(), previewLeft, previewTop, boardColumns * previewPitch,
                              boardRows * previewPitch),
              0)
        << "the goal came back another picture";
    al_destroy_bitmap(before);
    undoMove();
    EXPECT_EQ(movesMade(game.history), 1) << "undo lost the level's moves";
    EXPECT_EQ(fileContents("media/data.txt"), "615 3\n");
}

// A daily best is kept per date and only when beaten without a hint; another day starts with none.
TEST_F(Generated, TheDailyBestIsPerDateAndAHintedSolveKeepsNone)
{
    writeFile(settingsFile, "[daily]\nbest_2026-12-13=4\nbest_time_2026-12-13=900\nbest_2026-12-12=2\n");
    startUp();
    struct Solve {
        const char* name;
        int moves, tenths;
        bool hinted;
        int bestMoves, bestTenths;
    } solves[] = {
        {"more moves, faster: a best time of its own", 6, 100, false, 4, 100},
        {"fewer moves, slower: a best of moves alone", 3, 1200, false, 3, 100},
        {"fewer moves and faster with a hint: no best", 1, 50, true, 3, 100},
    };
    for (const Solve& s : solves) {
        SCOPED_TRACE(s.name);
        loadDailyBest("2026-12-13");
        game.playKind = PlayKind::Daily;
        game.history = MoveHistory{};
        for (int n = 0; n < s.moves; ++n) game.history.moves.push_back({MoveKind::RowLeft, 0, {}});
        game.history.done = game.history.moves.size();
        solveTenths = s.tenths;
        hintTaken = s.hinted;
        recordWin();
        loadDailyBest("2026-12-13");
        EXPECT_EQ(game.dailyBestMoves, s.bestMoves);
        EXPECT_EQ(game.dailyBestTenths, s.bestTenths);
    }
    loadDailyBest("2026-12-12");
    EXPECT_EQ(game.dailyBestMoves, 2);
    loadDailyBest("2026-12-14");
    EXPECT_EQ(game.dailyBestMoves, 0);
}

// Endless patterns follow one another: the count solved picks the pattern, each solve adds one to the
// settings file's count, the level being played stays the level the progress file names.
TEST_F(Generated, EndlessPatternsFollowOneAnotherAndAreCounted)
{
    writeFile(settingsFile, "[endless]\nsolved=3\n");
    std::ofstream("media/data.txt") << "861 3\n";
    startAtLevel(7);
    ASSERT_EQ(game.endlessSolved, 3);
    for (int n = 3; n < 5; ++n) {
        SCOPED_TRACE(n);
        if (n == 3) chosenFromTheList(beginEndless);
        openBoard();
        EXPECT_EQ(game.playKind, PlayKind::Endless);
        EXPECT_EQ(game.target, gridOf(generatedPattern(endlessSeed(n))));
        solveWithOneDrag("an endless pattern solved and Enter on its level-complete screen");
        EXPECT_EQ(game.endlessSolved, n + 1);
        EXPECT_NE(fileContents(settingsFile).find("solved=" + std::to_string(n + 1)), std::string::npos);
    }
    EXPECT_EQ(game.level, 7);
    EXPECT_EQ(fileContents("media/data.txt"), "861 3\n");
}

// Damaged or hand-edited values of the new sections read as none, never as a crash.
TEST_F(Generated, DamagedDailyBestsAndEndlessCountsGiveDefaults)
{
    const struct {
        const char* name;
        const char* content;
        int moves, tenths, solved;
    } cases[] = {
        {"kept", "[daily]\nbest_2026-12-13=12\nbest_time_2026-12-13=345\n[endless]\nsolved=9\n", 12, 345, 9},
        {"a time without its moves", "[daily]\nbest_time_2026-12-13=345\n", 0, 0, 0},
        {"text and negatives", "[daily]\nbest_2026-12-13=many\n[endless]\nsolved=-4\n", 0, 0, 0},
        {"too large", "[daily]\nbest_2026-12-13=9999999\n[endless]\nsolved=99999999999999\n", 0, 0, 0},
        {"a date written another way", "[daily]\nbest_13.12.2026=5\n[endless]\nsolved= 7x\n", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(settingsFile, c.content);
        loadSettings();
        loadDailyBest("2026-12-13");
        EXPECT_EQ(game.dailyBestMoves, c.moves);
        EXPECT_EQ(game.dailyBestTenths, c.tenths);
        EXPECT_EQ(game.endlessSolved, c.solved);
    }
}

// Enter in the finale once Escape would be heard: the curtain closes as after Escape, then the first
// endless pattern opens on the play screen with all 25 levels done, while the progress file would
// still name the game as finished.
TEST_F(Generated, EnterInTheFinaleLeadsOnToEndlessPatterns)
{
    startUp();
    game.level = levelCount;
    buildPlayScreen();
    captureScreen();
    game.level = afterLastLevel;
    // One 10-ms tick a pass, so a walk step every 17 passes: the Escape line shows from step 141, a few
    // steps before Enter is pressed here (the fold before the walk is 768 passes at most).
    scriptSetPresentCost(0.02);
    int passes = 0;
    scriptOnPresent([&](int) {
        if (++passes != revealSteps + 145 * 17) return;
        scriptKeysFrom(scriptClock(), {ALLEGRO_KEY_ENTER});
        scriptKeysFrom(scriptClock() + 1.0, {});
    });
    endsWithin(revealSteps + 200 * 17 + sweepSteps, "the finale ended by Enter", [] { finaleAndAfter(); });
    scriptOnPresent(nullptr);
    EXPECT_EQ(game.playKind, PlayKind::Endless);
    EXPECT_FALSE(endlessAsked);
    EXPECT_EQ(game.level, levelCount);
    EXPECT_EQ(progressFloor, afterLastLevel);
    EXPECT_EQ(screenPixel(512, 384), 0u) << "the curtain was not closed";
    scriptKeysFrom(scriptClock(), {});
    openBoard();
    EXPECT_EQ(game.target, gridOf(generatedPattern(endlessSeed(0))));
    EXPECT_GT(game.matchCount, 0);
    EXPECT_LT(game.matchCount, boardCells);
}

// The key list names the board in play and measures it against its own best: a level's, the daily's of
// its date, none for an endless pattern (the English edition's words).
TEST_F(Generated, TheKeyListNamesTheBoardInPlay)
{
    game.words = PanelWords{};
    game.history.moves.assign(2, Move{MoveKind::RowLeft, 0, {}});
    game.history.done = 2;
    game.level = 3;
    game.bestMoves[2] = 5;
    game.dailyDate = "2026-12-13";
    game.dailyBestMoves = 4;
    game.endlessSolved = 6;
    const struct {
        PlayKind kind;
        const char* line;
    } cases[] = {
        {PlayKind::Level, "Level 3: 2 moves, best 5"},
        {PlayKind::Daily, "Daily puzzle 2026-12-13: 2 moves, best 4"},
        {PlayKind::Endless, "Endless pattern 7: 2 moves, not solved before"},
    };
    for (const auto& c : cases) {
        game.playKind = c.kind;
        EXPECT_EQ(levelFigures(), c.line);
    }
}
