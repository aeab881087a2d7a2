// The moves of a level as steps on values: undo, redo and going back to the scramble, the count of moves, bests.
#pragma once

#include "../core/moves.h"

// A fresh history for a level whose board the scramble left.
MoveHistory freshHistory(const Grid& scramble);
// The history with a shift just made noted; what could be redone is dropped.
MoveHistory withShift(MoveHistory history, MoveKind kind, int line);
// The shifts that make the position on the board: those since the last restart, up to `done`.
int movesMade(const MoveHistory& history);
// The shift that takes a shift back.
MoveKind oppositeOf(MoveKind kind);

// What a step through the history asks of the board: nothing, one line slid as a drag slides it, or a
// whole board put at once (a restart and its undo).
enum class StepKind { Nothing, Slide, Put };
struct Step {
    StepKind kind = StepKind::Nothing;
    MoveKind shift = MoveKind::RowLeft;  // the slide's direction
    int line = 0;                        // the slide's row or column
    Grid board{};                        // the board to put
};
// A step with the history it leaves.
struct Stepped {
    Step step;
    MoveHistory history;
};

Stepped undoStep(MoveHistory history);
Stepped redoStep(MoveHistory history);
// Back to the scramble from `board`; nothing when the board is the scramble with no move made since.
Stepped restartStep(MoveHistory history, const Grid& board);

// The fewest moves of a level after a solve in `moves` (0 = never solved). A board the scramble left
// solved took no move and sets no best.
int bestAfter(int best, int moves);
// The shortest time of a level, in tenths of a second, after a solve in `moves` that took `tenths`
// (0 = never solved); a board the scramble left solved sets none.
int bestTimeAfter(int best, int tenths, int moves);
// The highest level reached once `level` is being played or has been reached, within 1..25.
int levelReachedWith(int reached, int level);
