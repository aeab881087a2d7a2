// libFuzzer target: any bytes as a sequence of line shifts, checked cell by cell against each move's definition.
#include <cstdint>
#include <cstdlib>

#include "puzzle/grid.h"

// Each byte is one move: the low two bits the kind (column down, column up, row right, row left),
// the rest the line, taken modulo the number of columns or rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Grid grid{}, model{};
    for (int i = 0; i < boardColumns * boardRows; ++i) grid[i] = model[i] = i;
    for (size_t n = 0; n < size; ++n) {
        const int kind = data[n] % 4, line = data[n] / 4;
        const Grid old = model;
        if (kind < 2) {
            const int c = line % boardColumns;
            for (int r = 0; r < boardRows; ++r)
                model[cellIndex(c, r)] = old[cellIndex(c, (r + (kind == 0 ? boardRows - 1 : 1)) % boardRows)];
            kind == 0 ? rotateColumnDown(grid, c) : rotateColumnUp(grid, c);
        } else {
            const int r = line % boardRows;
            for (int c = 0; c < boardColumns; ++c)
                model[cellIndex(c, r)] = old[cellIndex((c + (kind == 2 ? boardColumns - 1 : 1)) % boardColumns, r)];
            kind == 2 ? rotateRowRight(grid, r) : rotateRowLeft(grid, r);
        }
        if (grid != model) std::abort();
    }
    return 0;
}
