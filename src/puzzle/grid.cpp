// Grid arithmetic of the board: the scramble's exchanges, counting matches and the four line rotations.
#include "grid.h"

#include <algorithm>
#include <utility>

// Calls random twice per exchange, i before j, so the same generator state gives the same
// scramble; drawing modulo 44 never reaches index 44, the last cell.
void scramblePattern(LevelPattern& pattern, int (*random)())
{
    for (int n = 0; n < scrambleExchanges; ++n) {
        const int i = random() % scrambleModulus;
        const int j = random() % scrambleModulus;
        std::swap(pattern[i], pattern[j]);
    }
}

// Copies across the two layouts: for c 1, r 2 the grid index is 5·1+2 = 7 and the pattern position
// is 9·2+1 = 19.
void patternToGrid(const LevelPattern& pattern, Grid& grid)
{
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) grid[cellIndex(c, r)] = pattern[patternPosition(c, r)];
}

int countEqual(const Grid& a, const Grid& b)
{
    int equal = 0;
    // Compares index by index, so both grids must share one layout; each bool adds 0 or 1.
    for (std::size_t i = 0; i < a.size(); ++i) equal += a[i] == b[i];
    return equal;
}

// A column is five consecutive indices; a row is nine indices five apart.
static int* columnStart(Grid& grid, int column) { return grid.data() + cellIndex(column, 0); }

void rotateColumnDown(Grid& grid, int column)
{
    int* first = columnStart(grid, column);
    // Making the last cell come first moves each tile down one: a,b,c,d,e becomes e,a,b,c,d.
    std::rotate(first, first + boardRows - 1, first + boardRows);
}

void rotateColumnUp(Grid& grid, int column)
{
    int* first = columnStart(grid, column);
    // a,b,c,d,e becomes b,c,d,e,a.
    std::rotate(first, first + 1, first + boardRows);
}

void rotateRowRight(Grid& grid, int row)
{
    // Saved before the right-to-left loop overwrites it; that order lets each copy read its source
    // before the source is overwritten.
    const int last = grid[cellIndex(boardColumns - 1, row)];
    for (int c = boardColumns - 1; c > 0; --c) grid[cellIndex(c, row)] = grid[cellIndex(c - 1, row)];
    grid[cellIndex(0, row)] = last;
}

void rotateRowLeft(Grid& grid, int row)
{
    const int first = grid[cellIndex(0, row)];
    for (int c = 0; c < boardColumns - 1; ++c) grid[cellIndex(c, row)] = grid[cellIndex(c + 1, row)];
    grid[cellIndex(boardColumns - 1, row)] = first;
}

void rotateLine(Grid& grid, MoveKind kind, int line)
{
    switch (kind) {
    case MoveKind::RowLeft: rotateRowLeft(grid, line); break;
    case MoveKind::RowRight: rotateRowRight(grid, line); break;
    case MoveKind::ColumnUp: rotateColumnUp(grid, line); break;
    case MoveKind::ColumnDown: rotateColumnDown(grid, line); break;
    case MoveKind::Restart: break;
    }
}
