// The board and the player's moves as plain values, shared by the rules, the play screen and the records.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "board.h"

// A board or a goal, column-major: cell (c, r) at 5 * c + r.
using Grid = std::array<int, boardCells>;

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
