// The moves of the level being played, for undo, redo and going back to the scramble, and the count of moves.
#pragma once

#include <vector>

#include "grid.h"

enum class MoveKind { RowLeft, RowRight, ColumnUp, ColumnDown, Restart };

// One step the player took. A restart keeps the board it left, so that undoing it can bring it back.
struct Move {
    MoveKind kind;
    int line;
    Grid left;
};

// The steps of this level in order; the first `done` make the position on the board, the rest can be
// redone. `scramble` is the board the level started with.
struct MoveHistory {
    std::vector<Move> moves;
    std::size_t done = 0;
    Grid scramble{};
};

extern MoveHistory moveHistory;

// A fresh history for the level just scrambled.
void beginHistory();
// Notes a shift just made; what could be redone is dropped.
void recordShift(MoveKind kind, int line);
// The shifts that make the position on the board: those since the last restart, up to `done`.
int movesMade();

// The same steps played on the game's board, with the shift's animation, click and counter; a restart
// is redrawn at once. Each ends with the counter presented, as after a drag.
void undoMove();
void redoMove();
void restartLevel();
// Shifts the line as a drag would, notes it and recounts.
void shiftAndRecord(MoveKind kind, int line);

// A level solved: its best kept when this solve took fewer moves, the next level counted as reached,
// and both written to the settings file. A board the scramble left solved took no move and sets no best.
void noteSolved();
// The level about to be played counts as reached (the progress file may name one the settings do not).
void noteLevelReached();
