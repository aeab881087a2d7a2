// libFuzzer target: any bytes as a board and a goal of the same tiles; the solver's shifts must reach the goal.
#include <cstdint>
#include <cstdlib>

#include "puzzle/solver.h"

// The first 45 bytes are the goal's tiles (kinds modulo 6, as the game has); the rest exchange cells of a
// copy of it (two bytes an exchange), which becomes the board. Some kind always repeats, so every
// such board must be solved.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < boardCells) return 0;
    Grid goal;
    for (int i = 0; i < boardCells; ++i) goal[i] = data[i] % 6;
    Grid board = goal;
    for (size_t n = boardCells; n + 1 < size; n += 2) std::swap(board[data[n] % boardCells], board[data[n + 1] % boardCells]);
    const auto way = solveBoard(board, goal);
    if (!way) std::abort();
    for (const LineShift& s : *way) applyShift(board, s);
    if (board != goal) std::abort();
    return 0;
}
