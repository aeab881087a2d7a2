// The time of a level: from its first pass of play to the solved board on the platform's clock, shown in
// the key list beside the moves, its shortest kept beside the best moves (never for a hinted solve).
#include <vector>

#include "core/records.h"
#include "files/settings.h"
#include "harness.h"
#include "platform/display.h"
#include "puzzle/grid.h"
#include "puzzle/history.h"
#include "screens/keyactions.h"
#include "screens/panels.h"
#include "screens/scramble.h"
#include "screens/shifts.h"
#include "screens/state.h"
#include "screens/undo.h"
#include "shell/game.h"

using LevelTime = GameTest;

TEST_F(LevelTime, TheTimesLineCountsTheClockAndTheSolveOnScreen)
{
    struct Case {
        const char* name;
        int level, stored;
        double running;  // seconds since the first pass of play
        int solved;      // tenths the solve took, 0 while playing
        bool hinted;
        const char* line;
    };
    const Case cases[] = {
        {"in play, never solved", 3, 0, 65.34, 0, false, "Time 1:05.3"},
        {"in play, a best kept", 3, 599, 2.0, 0, false, "Time 0:02.0, best 0:59.9"},
        {"solved faster", 3, 599, 0, 421, false, "Time 0:42.1, best 0:42.1"},
        {"solved slower", 3, 300, 0, 421, false, "Time 0:42.1, best 0:30.0"},
        {"solved with a hint", 3, 0, 0, 421, true, "Time 0:42.1"},
        {"the start pages", 0, 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEverything();
        restFor(100);  // the clock well past 0
        game.level = c.level;
        if (c.level >= 1) game.bestTenths[c.level - 1] = c.stored;
        recordShift(MoveKind::RowLeft, 0);
        playStartClock = scriptClock() - c.running;
        solveTenths = c.solved;
        hintTaken = c.hinted;
        game.matchCount = c.solved ? boardCells : boardCells - 3;
        EXPECT_EQ(levelTimes(), c.line);
    }
}

// A level one move from solved, at speed 5 (each slide rests half a second): a move away from the
// goal and two back; the time kept is what the clock says, and saved beside the best moves.
TEST_F(LevelTime, ASolveKeepsItsTimeBesideTheBestMoves)
{
    startAtLevel(1);
    game.speed = 5;
    game.board = game.target;
    rotateRowLeft(game.board, 1);
    redrawBoard();
    countMatches();
    resetPlayKeys();
    for (const std::vector<int>& chord : std::vector<std::vector<int>>{{ALLEGRO_KEY_RIGHT}, {ALLEGRO_KEY_DOWN},
             {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_LEFT}, {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_RIGHT},
             {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_RIGHT}}) {
        scriptQueueKeys(chord);
        scriptQueueKeys({});
    }
    double solvedAt = -1, startedAt = -1;
    scriptOnPresent([&](int) {
        if (startedAt < 0 && game.level == 1) startedAt = playStartClock;
        if (solvedAt < 0 && game.level == 1 && game.matchCount == boardCells) solvedAt = scriptClock();
    });
    scriptKeysFrom(scriptClock() + 14, {ALLEGRO_KEY_ENTER});
    EXPECT_FALSE(playLevel());
    scriptOnPresent(nullptr);
    ASSERT_GE(startedAt, 0);
    const int tenths = game.bestTenths[0];
    EXPECT_GE(tenths, 15) << "three slides at speed 5 take 1.5 s";
    EXPECT_NEAR(tenths, 10 * (solvedAt - startedAt), 1);
    EXPECT_EQ(game.bestMoves[0], 3);
    EXPECT_NE(fileContents(settingsFile).find("best_time_1=" + std::to_string(tenths)), std::string::npos)
        << fileContents(settingsFile);
}
