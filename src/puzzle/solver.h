// A way from any board to its goal: the one-cell shifts, line by line, that a player could make to solve it.
#pragma once

#include <optional>
#include <vector>

#include "grid.h"

enum class ShiftKind { ColumnDown, ColumnUp, RowRight, RowLeft };

// One move of the game: a column (0..8) down or up, or a row (0..4) right or left, by one cell.
struct LineShift {
    ShiftKind kind;
    int line;
    bool operator==(const LineShift& other) const { return kind == other.kind && line == other.line; }
};

// The shift the player would make to take the move back.
LineShift reversed(LineShift shift);
void applyShift(Grid& grid, LineShift shift);

// Shifts that turn `board` into `goal`, none when they are equal already. Nothing when the two hold
// different tiles, or when every tile is different and the arrangement is out of reach: each move is an
// even permutation of the cells (a cycle of 5 or of 9), so only a repeated kind of tile lets the last
// two cells change places. Every board the game makes has a repeated kind (six kinds on 45 cells).
std::optional<std::vector<LineShift>> solveBoard(const Grid& board, const Grid& goal);

// The hint's memory: one solution, walked along while the board follows it, so that hints taken one
// after another always finish the board (a fresh solution from each board might turn back and forth).
// A board off the way, or a new goal, gets a fresh solution.
class SolutionGuide {
public:
    // The next shift towards the goal; nothing when the board is solved or cannot be.
    std::optional<LineShift> next(const Grid& board, const Grid& goal);
    void forget() { way.clear(); }

private:
    Grid goal{}, expected{};  // the goal, and the board the shift way[taken] applies to
    std::vector<LineShift> way;
    std::size_t taken = 0;
};
