// Undo, redo and restart on the play screen: what the level's history says, slid or put on the board.
#pragma once

#include "../core/moves.h"

// A fresh history for the board on screen, as the scramble left it.
void beginHistory();
// The shifts that make the position on the board.
int movesMade();

// Each steps the history and plays the step on the game's board: a shift with a drag's animation,
// click and counter, a restart redrawn at once. Each ends with the counter presented, as after a drag;
// with nothing to step, nothing happens.
void undoMove();
void redoMove();
void restartLevel();
// Shifts the line as a drag would, notes it and recounts.
void shiftAndRecord(MoveKind kind, int line);
// Notes a shift a drag has just made.
void recordShift(MoveKind kind, int line);
