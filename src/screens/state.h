// Every global the screens keep, with what it holds and who writes it; resetScreenState puts them back.
#pragma once

#include <cstdint>
#include <optional>

#include "../core/records.h"
#include "../input/state.h"
#include "../puzzle/solver.h"

// True when Enter or Space ended the last OK wait (waitForOk, buttons.h): that key, still down when the
// next wait first looks, ends it too, as a click still held does. Written by waitForOk alone.
extern bool okByKey;

// What a full pass of the play loop drew from (playpass.h).
struct PlayPassPicture {
    int speed = 0;
    bool speedLit = false, exitLit = false, cursorShown = false;
    int cursorColumn = 0, cursorRow = 0;
    bool hintShown = false;
};
struct PlayPassState {
    bool known = false;    // a full pass has drawn since the level opened
    bool quiet = false;    // nothing the player did acted in it
    bool settled = false;  // its drawing left the speed value's pixels on canvas as they were
    PlayPassPicture drawn;
    unsigned long long speedBefore = 0;
    int pointerX = 0, pointerY = 0;  // the pointer of the last pass, to see it move under the cursor
};
// The last full pass of the play loop, for the next to compare with. Written by playpass.cpp alone;
// forgetPlayPass clears it at every level start.
extern PlayPassState playPass;

// The hint of the level being played (hint.cpp, begun by resetHint at every level start): the solution
// the hints follow, the move shown with the board it was shown over, and whether a hint was shown or
// made since the level began, which keeps this solve from the level's best (wins.cpp reads it).
extern SolutionGuide hintGuide;
extern std::optional<LineShift> hintShown;
extern Grid hintBoard;
extern bool hintTaken;

// The time of the level being played, from the platform's clock: when its first pass of play ran
// (negative before; set by the play loop, cleared at every level start), and the time the solve took,
// in tenths of a second (set by the play loop when the board is solved; 0 before).
extern double playStartClock;
extern int solveTenths;
// The time the level has taken so far, or took to solve, in tenths of a second.
int levelTenths();

// The seed the generated pattern in play is scrambled from (the daily puzzle's date, or the endless
// pattern's number). Set by generated.cpp when such a board begins; read by the scramble.
extern std::uint64_t generatedSeed;

// Where the player was when the daily puzzle began: the board, its goal and moves, the time it had
// taken and the cursor, to come back to once the daily is solved. Kept by beginDaily (generated.cpp),
// used and cleared by resumePausedPlay; cleared by another choice in the level list.
struct PausedPlay {
    PlayKind kind = PlayKind::Level;
    LevelPattern pattern{};  // the generated goal of an endless board (a level's stays in levelPatterns)
    std::uint64_t seed = 0;
    Grid board{}, target{};
    MoveHistory history;
    double secondsPlayed = 0;
    bool hintTaken = false;
    BoardCursor cursor;
    bool due = false;  // the daily is solved: this is the next board
};
extern std::optional<PausedPlay> pausedPlay;

// True when Enter or Space in the finale asked for endless patterns after it (endscreens.cpp writes it,
// the level cycle reads and clears it).
extern bool endlessAsked;

// Every global above back at its process-start value.
void resetScreenState();
