// libFuzzer target: any bytes as a sequence of line shifts, checked cell by cell against each move's definition.
#include <cstdint>
#include <cstdlib>

#include "puzzle/grid.h"

// Each byte is one move: the low two bits the kind (column down, column up, row right, row left),
// the rest the line, taken modulo the number of columns or rows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Grid grid{}, model{};
    for (int i = 0; i < gridColumns * gridRows; ++i) grid[i] = model[i] = i;
    for (size_t n = 0; n < size; ++n) {
        const int kind = data[n] % 4, line = data[n] / 4;
        const Grid old = model;
        if (kind < 2) {
            const int c = line % gridColumns;
            for (int r = 0; r < gridRows; ++r)
                model[cellIndex(c, r)] = old[cellIndex(c, (r + (kind == 0 ? gridRows - 1 : 1)) % gridRows)];
            kind == 0 ? rotateColumnDown(grid, c) : rotateColumnUp(grid, c);
        } else {
            const int r = line % gridRows;
            for (int c = 0; c < gridColumns; ++c)
                model[cellIndex(c, r)] = old[cellIndex((c + (kind == 2 ? gridColumns - 1 : 1)) % gridColumns, r)];
            kind == 2 ? rotateRowRight(grid, r) : rotateRowLeft(grid, r);
        }
        if (grid != model) std::abort();
    }
    return 0;
}
