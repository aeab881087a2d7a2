// Solving a board: cells fixed one at a time, row by row, each brought in by free lines or a three-cell
// exchange (a commutator of a row and a column) that leaves every fixed cell as it was.
#include "solver.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>

namespace {

// A line turned by any number of cells: columns downwards, rows to the right, negative the other way.
struct Turn {
    bool row;
    int line;
    int amount;
};
using Turns = std::vector<Turn>;

struct Cell {
    int c, r;
};

// Onto the line, for a value within one length of it (the hot path of the search: no division).
int wrap(int value, int length)
{
    if (value >= length) return value - length;
    if (value < 0) return value + length;
    return value;
}
int lineLength(bool row) { return row ? boardColumns : boardRows; }
Cell cellOf(int index) { return {index / boardRows, index % boardRows}; }
int indexOf(Cell cell) { return cellIndex(wrap(cell.c, boardColumns), wrap(cell.r, boardRows)); }

// The player turns a line the shorter way round.
int turnCost(const Turn& turn)
{
    const int n = lineLength(turn.row), a = wrap(turn.amount, n);
    return std::min(a, n - a);
}

Turn inverse(Turn turn) { return {turn.row, turn.line, -turn.amount}; }

// Where the tile at `index` goes when the line turns.
int movedBy(int index, const Turn& turn)
{
    Cell cell = cellOf(index);
    if (turn.row && cell.r == turn.line) cell.c += turn.amount;
    if (!turn.row && cell.c == turn.line) cell.r += turn.amount;
    return indexOf(cell);
}

void applyTurn(Grid& grid, const Turn& turn)
{
    const Grid old = grid;
    for (int i = 0; i < boardCells; ++i) grid[movedBy(i, turn)] = old[i];
}

// The commutator column, row, column back, row back (or row first) exchanges three cells: the
// crossing I, a cell C of the column and a cell R of the row. The cycle runs I to C to R (forward) or
// I to R to C (backward). Indexed by C's row and R's column counted from the crossing, and the way round,
// the cheapest commutator that makes it.
struct Commutator {
    int columnTurn = 0, rowTurn = 0;
    bool rowFirst = false;
    int cost = INT_MAX;
};
enum Way { Forward, Backward };
// A column and a row each turned by one cell and back.
constexpr int cheapestExchange = 4;
using CommutatorTable = Commutator[boardRows][boardColumns][2];

void fillCommutators(CommutatorTable& table)
{
    for (int a = 1; a < boardRows; ++a)
        for (int b = 1; b < boardColumns; ++b)
            for (bool rowFirst : {false, true}) {
                Grid grid;
                for (int i = 0; i < boardCells; ++i) grid[i] = i;
                const Turn column{false, 0, a}, row{true, 0, b};
                const Turn order[] = {rowFirst ? row : column, rowFirst ? column : row};
                for (const Turn& t : {order[0], order[1], inverse(order[0]), inverse(order[1])}) applyTurn(grid, t);
                // The tile of the crossing lands on a cell of the column or of the row.
                int landing = 0, dr = 0, dc = 0;
                for (int i = 0; i < boardCells; ++i) {
                    if (grid[i] == cellIndex(0, 0)) landing = i;
                    if (grid[i] == i || i == cellIndex(0, 0)) continue;
                    if (cellOf(i).c == 0) dr = cellOf(i).r;
                    if (cellOf(i).r == 0) dc = cellOf(i).c;
                }
                const Way way = cellOf(landing).c == 0 ? Forward : Backward;
                const int cost = 2 * (turnCost(column) + turnCost(row));
                Commutator& best = table[dr][dc][way];
                if (cost < best.cost) best = {a, b, rowFirst, cost};
            }
}

const CommutatorTable& commutators()
{
    static CommutatorTable table;
    static const bool filled = (fillCommutators(table), true);
    (void)filled;
    return table;
}

Turns commutatorTurns(Cell crossing, const Commutator& k)
{
    const Turn column{false, crossing.c, k.columnTurn}, row{true, crossing.r, k.rowTurn};
    const Turn first = k.rowFirst ? row : column, second = k.rowFirst ? column : row;
    return {first, second, inverse(first), inverse(second)};
}

// One three-cell exchange that takes the tile at `from` to `to`: where the lines cross, how far they
// turn, and the third cell.
struct Exchange {
    Cell crossing;
    const Commutator& turns;
    Cell third;
    int cost() const { return turns.cost; }
    void appendTo(Turns& to) const
    {
        const Turns own = commutatorTurns(crossing, turns);
        to.insert(to.end(), own.begin(), own.end());
    }
};

// Calls `use` with every exchange, one per third cell, that moves the tile at `from` to `to`.
template <typename Use>
void forEachExchange(Cell from, Cell to, Use use)
{
    const CommutatorTable& table = commutators();
    auto offer = [&](Cell crossing, int dr, int dc, Way way, Cell third) {
        const Commutator& k = table[wrap(dr, boardRows)][wrap(dc, boardColumns)][way];
        if (k.cost != INT_MAX) use(Exchange{crossing, k, third});
    };
    if (from.c == to.c) {
        for (int dc = 1; dc < boardColumns; ++dc) {
            offer(from, to.r - from.r, dc, Forward, {from.c + dc, from.r});
            offer(to, from.r - to.r, dc, Backward, {to.c + dc, to.r});
        }
    } else if (from.r == to.r) {
        for (int dr = 1; dr < boardRows; ++dr) {
            offer(from, dr, to.c - from.c, Backward, {from.c, from.r + dr});
            offer(to, dr, from.c - to.c, Forward, {to.c, to.r + dr});
        }
    } else {
        offer({from.c, to.r}, from.r - to.r, to.c - from.c, Forward, {from.c, to.r});
        offer({to.c, from.r}, to.r - from.r, from.c - to.c, Backward, {to.c, from.r});
    }
}

// Setups for a conjugated exchange: nothing, or one line turned by any amount.
std::vector<Turns> singleSetups()
{
    std::vector<Turns> setups{{}};
    for (bool row : {false, true})
        for (int line = 0; line < lineLength(!row); ++line)
            for (int a = 1; a < lineLength(row); ++a) setups.push_back({Turn{row, line, a}});
    return setups;
}

std::vector<Turns> doubleSetups()
{
    const std::vector<Turns> singles = singleSetups();
    std::vector<Turns> setups;
    for (std::size_t i = 1; i < singles.size(); ++i)
        for (std::size_t j = 1; j < singles.size(); ++j)
            if (singles[i][0].row != singles[j][0].row) setups.push_back({singles[i][0], singles[j][0]});
    return setups;
}

int costOf(const Turns& turns)
{
    int cost = 0;
    for (const Turn& t : turns) cost += turnCost(t);
    return cost;
}

int mappedBy(int index, const Turns& turns)
{
    for (const Turn& t : turns) index = movedBy(index, t);
    return index;
}

int unmappedBy(int index, const Turns& turns)
{
    for (auto t = turns.rbegin(); t != turns.rend(); ++t) index = movedBy(index, inverse(*t));
    return index;
}

// Shortest paths of a tile along lines with no fixed cell, from every cell: the last turn into each.
struct Paths {
    int distance[boardCells][boardCells];
    int previous[boardCells][boardCells];
    Turn last[boardCells][boardCells];
};

class Solver {
public:
    Solver(const Grid& board, const Grid& goal) : grid(board), goal(goal) {}

    bool solve()
    {
        // Enough for any board: each step fixes a cell, or (at most once a tile kind) lets a fixed cell go.
        for (int step = 0; step < 4 * boardCells; ++step) {
            const std::vector<int> window = nextCells();
            if (window.empty()) return true;
            if (!fixOneOf(window)) return false;
        }
        return false;
    }

    Turns turns;

private:
    Grid grid;
    const Grid& goal;
    std::array<bool, boardCells> fixed{};
    Paths paths;

    // The unfixed cells of the first row that has any: the next cell is the cheapest of them.
    std::vector<int> nextCells() const
    {
        for (int r = 0; r < boardRows; ++r) {
            std::vector<int> cells;
            for (int c = 0; c < boardColumns; ++c)
                if (!fixed[cellIndex(c, r)]) cells.push_back(cellIndex(c, r));
            if (!cells.empty()) return cells;
        }
        return {};
    }

    struct Plan {
        Turns turns;
        int cost = INT_MAX;
        int cell = -1;
        int released = -1;  // a fixed cell the plan leaves wrong, to be fixed again
    };

    bool lineFree(bool row, int line) const
    {
        for (int k = 0; k < lineLength(row); ++k)
            if (fixed[row ? cellIndex(k, line) : cellIndex(line, k)]) return false;
        return true;
    }

    void findFreePaths(Paths& paths) const
    {
        bool freeRow[boardRows], freeColumn[boardColumns];
        for (int r = 0; r < boardRows; ++r) freeRow[r] = lineFree(true, r);
        for (int c = 0; c < boardColumns; ++c) freeColumn[c] = lineFree(false, c);
        for (int from = 0; from < boardCells; ++from) {
            int* distance = paths.distance[from];
            std::fill(distance, distance + boardCells, INT_MAX);
            distance[from] = 0;
            int queue[boardCells], head = 0, tail = 0;
            queue[tail++] = from;
            while (head < tail) {
                const int at = queue[head++];
                const Cell cell = cellOf(at);
                Turn steps[4];
                int count = 0;
                if (freeRow[cell.r]) steps[count++] = {true, cell.r, 1}, steps[count++] = {true, cell.r, -1};
                if (freeColumn[cell.c]) steps[count++] = {false, cell.c, 1}, steps[count++] = {false, cell.c, -1};
                for (int s = 0; s < count; ++s) {
                    const int to = movedBy(at, steps[s]);
                    if (distance[to] != INT_MAX) continue;
                    distance[to] = distance[at] + 1;
                    paths.previous[from][to] = at;
                    paths.last[from][to] = steps[s];
                    queue[tail++] = to;
                }
            }
        }
    }

    Turns freePath(const Paths& paths, int from, int to) const
    {
        Turns path;
        for (int at = to; at != from; at = paths.previous[from][at]) path.push_back(paths.last[from][at]);
        std::reverse(path.begin(), path.end());
        return path;
    }

    // After the exchange: the cell gets the tile it wants, and every fixed cell still holds its own.
    bool keepsFixed(int from, int to, int third) const
    {
        const bool thirdKept = !fixed[third] || grid[to] == goal[third];
        const bool fromKept = !fixed[from] || grid[third] == goal[from];
        return thirdKept && fromKept;
    }

    // The fixed cell an exchange may spoil when nothing else works: one whose kind is repeated, so
    // that the two cells left wrong can be put right by an exchange through a twin.
    bool releasable(int cell) const
    {
        return fixed[cell] && std::count(goal.begin(), goal.end(), goal[cell]) > 1;
    }

    void consider(Plan& best, Turns turns, int cost, int cell, int released = -1) const
    {
        if (cost < best.cost) best = {std::move(turns), cost, cell, released};
    }

    void planFree(Plan& best, const Paths& paths, int cell, int tile) const
    {
        if (paths.distance[tile][cell] != INT_MAX)
            consider(best, freePath(paths, tile, cell), paths.distance[tile][cell], cell);
        // A tile moved along free lines, then exchanged in with a third unfixed cell.
        for (int q = 0; q < boardCells; ++q) {
            const int distance = paths.distance[tile][q];
            if (q == cell || distance == INT_MAX || distance == 0 || distance + cheapestExchange >= best.cost) continue;
            forEachExchange(cellOf(q), cellOf(cell), [&](const Exchange& e) {
                if (fixed[indexOf(e.third)] || distance + e.cost() >= best.cost) return;
                Turns path = freePath(paths, tile, q);
                e.appendTo(path);
                consider(best, path, distance + e.cost(), cell);
            });
        }
    }

    // The exchange done after a setup and the setup undone: the setup moves the three cells into the
    // shape of a row and a column crossing.
    void planExchanges(Plan& best, const std::vector<Turns>& setups, int cell, int tile, bool release) const
    {
        // A setup that moves neither the tile nor the cell only offers other third cells, needed when
        // the exchange without a setup has none that keeps the fixed cells.
        bool plainFound = false;
        for (const Turns& setup : setups) {
            const int setupCost = 2 * costOf(setup);
            if (setupCost + cheapestExchange >= best.cost) continue;
            const int from = mappedBy(tile, setup), to = mappedBy(cell, setup);
            if (plainFound && from == tile && to == cell) continue;
            forEachExchange(cellOf(from), cellOf(to), [&](const Exchange& e) {
                const int cost = setupCost + e.cost();
                if (cost >= best.cost) return;
                const int third = unmappedBy(indexOf(e.third), setup);
                int released = -1;
                if (!keepsFixed(tile, cell, third)) {
                    if (!release || fixed[tile] || !releasable(third)) return;
                    released = third;
                }
                Turns turns = setup;
                e.appendTo(turns);
                for (auto t = setup.rbegin(); t != setup.rend(); ++t) turns.push_back(inverse(*t));
                plainFound = plainFound || setup.empty();
                consider(best, std::move(turns), cost, cell, released);
            });
        }
    }

    Plan plan(const std::vector<int>& window, bool release, bool wide, const Paths& paths) const
    {
        static const std::vector<Turns> singles = singleSetups(), doubles = doubleSetups();
        Plan best;
        for (int cell : window) {
            if (grid[cell] == goal[cell]) return {{}, 0, cell, -1};
            for (int tile = 0; tile < boardCells; ++tile) {
                if (tile == cell || grid[tile] != goal[cell]) continue;
                if (!fixed[tile] && !release) planFree(best, paths, cell, tile);
                planExchanges(best, wide ? doubles : singles, cell, tile, release);
            }
        }
        return best;
    }

    bool fixOneOf(const std::vector<int>& window)
    {
        findFreePaths(paths);
        Plan best;
        // Cheap plans first; a wider search, then spoiling a twin, only where they find nothing.
        for (bool release : {false, true})
            for (bool wide : {false, true})
                if (best.cell < 0) best = plan(window, release, wide, paths);
        if (best.cell < 0) return false;
        for (const Turn& t : best.turns) applyTurn(grid, t);
        turns.insert(turns.end(), best.turns.begin(), best.turns.end());
        fixed[best.cell] = true;
        if (best.released >= 0) fixed[best.released] = false;
        return true;
    }
};

// Turns of different rows commute, as do turns of different columns: each run of row turns (or of
// column turns) becomes one turn a line, the shorter way round, and lines turned full circle vanish.
Turns shortened(Turns turns)
{
    for (bool changed = true; changed;) {
        Turns out;
        for (std::size_t i = 0; i < turns.size();) {
            const bool row = turns[i].row;
            const int n = lineLength(row);
            int sum[boardColumns] = {};
            std::size_t j = i;
            for (; j < turns.size() && turns[j].row == row; ++j) sum[turns[j].line] = (sum[turns[j].line] + turns[j].amount) % n;
            for (int line = 0; line < lineLength(!row); ++line) {
                int a = wrap(sum[line], n);
                if (a > n / 2) a -= n;
                if (a != 0) out.push_back({row, line, a});
            }
            i = j;
        }
        changed = out.size() != turns.size();
        turns = std::move(out);
    }
    return turns;
}

Turn asTurn(LineShift shift)
{
    switch (shift.kind) {
    case ShiftKind::ColumnDown: return {false, shift.line, 1};
    case ShiftKind::ColumnUp: return {false, shift.line, -1};
    case ShiftKind::RowRight: return {true, shift.line, 1};
    case ShiftKind::RowLeft: break;
    }
    return {true, shift.line, -1};
}

std::vector<LineShift> asShifts(const Turns& turns)
{
    std::vector<LineShift> shifts;
    for (const Turn& t : turns) {
        const ShiftKind kind = t.row ? (t.amount > 0 ? ShiftKind::RowRight : ShiftKind::RowLeft)
                                     : (t.amount > 0 ? ShiftKind::ColumnDown : ShiftKind::ColumnUp);
        shifts.insert(shifts.end(), std::abs(t.amount), LineShift{kind, t.line});
    }
    return shifts;
}

bool sameTiles(Grid a, Grid b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool kindRepeated(Grid tiles)
{
    std::sort(tiles.begin(), tiles.end());
    return std::adjacent_find(tiles.begin(), tiles.end()) != tiles.end();
}

// With every tile different the board is a permutation of the goal; an odd one is out of reach.
bool evenArrangement(const Grid& board, const Grid& goal)
{
    std::array<int, boardCells> where{};
    for (int i = 0; i < boardCells; ++i)
        for (int j = 0; j < boardCells; ++j)
            if (goal[j] == board[i]) where[i] = j;
    std::array<bool, boardCells> seen{};
    int swaps = 0;
    for (int i = 0; i < boardCells; ++i)
        for (int j = i; !seen[j]; j = where[j]) {
            seen[j] = true;
            swaps += where[j] != i;
        }
    return swaps % 2 == 0;
}

}  // namespace

LineShift reversed(LineShift shift)
{
    static constexpr ShiftKind opposite[] = {ShiftKind::ColumnUp, ShiftKind::ColumnDown, ShiftKind::RowLeft,
                                             ShiftKind::RowRight};
    return {opposite[static_cast<int>(shift.kind)], shift.line};
}

void applyShift(Grid& grid, LineShift shift)
{
    switch (shift.kind) {
    case ShiftKind::ColumnDown: rotateColumnDown(grid, shift.line); break;
    case ShiftKind::ColumnUp: rotateColumnUp(grid, shift.line); break;
    case ShiftKind::RowRight: rotateRowRight(grid, shift.line); break;
    case ShiftKind::RowLeft: rotateRowLeft(grid, shift.line); break;
    }
}

// Every board within two single shifts of the goal, with its way there: a way that passes one shift
// from any of them has an end of at most three shifts.
class GoalNeighbourhood {
public:
    explicit GoalNeighbourhood(const Grid& goal)
    {
        ways.emplace(goal, Turns{});
        for (const Turn& first : unitTurns()) {
            Grid near = goal;
            applyTurn(near, first);
            ways.emplace(near, Turns{inverse(first)});
            for (const Turn& second : unitTurns()) {
                Grid further = near;
                applyTurn(further, second);
                ways.emplace(further, Turns{inverse(second), inverse(first)});
            }
        }
    }

    // The shortest known way from the board, at most three shifts, if there is one.
    std::optional<Turns> wayFrom(const Grid& board) const
    {
        std::optional<Turns> best;
        if (auto found = ways.find(board); found != ways.end()) best = found->second;
        for (const Turn& first : unitTurns()) {
            if (best && best->size() <= 1) break;
            Grid next = board;
            applyTurn(next, first);
            auto found = ways.find(next);
            if (found == ways.end() || (best && found->second.size() + 1 >= best->size())) continue;
            best = Turns{first};
            best->insert(best->end(), found->second.begin(), found->second.end());
        }
        return best;
    }

private:
    struct GridHash {
        std::size_t operator()(const Grid& grid) const
        {
            std::size_t hash = 14695981039346656037ull;
            for (int v : grid) hash = (hash ^ static_cast<std::size_t>(v)) * 1099511628211ull;
            return hash;
        }
    };
    std::unordered_map<Grid, Turns, GridHash> ways;

    static const std::vector<Turn>& unitTurns()
    {
        static const std::vector<Turn> turns = [] {
            std::vector<Turn> all;
            for (bool row : {false, true})
                for (int line = 0; line < lineLength(!row); ++line)
                    for (int amount : {1, -1}) all.push_back({row, line, amount});
            return all;
        }();
        return turns;
    }
};

// The way cut short where it passes near the goal: from the first board with a shorter end.
Turns withShorterEnd(const Grid& board, const GoalNeighbourhood& near, const Turns& turns)
{
    const std::vector<LineShift> unit = asShifts(turns);
    Grid grid = board;
    for (std::size_t k = 0; k < unit.size(); applyShift(grid, unit[k++])) {
        const std::optional<Turns> end = near.wayFrom(grid);
        if (!end || end->size() >= unit.size() - k) continue;
        Turns shorter;
        for (std::size_t i = 0; i < k; ++i) shorter.push_back(asTurn(unit[i]));
        shorter.insert(shorter.end(), end->begin(), end->end());
        return shortened(shorter);
    }
    return turns;
}

// The board seen upside down or left to right: the solver fixes cells from the top left, and a board
// mirrored often has a shorter way from there.
struct Mirror {
    bool flipRows, flipColumns;
    int cell(int index) const
    {
        const Cell at = cellOf(index);
        return cellIndex(flipColumns ? boardColumns - 1 - at.c : at.c, flipRows ? boardRows - 1 - at.r : at.r);
    }
    Grid grid(const Grid& from) const
    {
        Grid to;
        for (int i = 0; i < boardCells; ++i) to[cell(i)] = from[i];
        return to;
    }
    Turn turn(Turn t) const
    {
        const bool flipLine = t.row ? flipRows : flipColumns, flipWay = t.row ? flipColumns : flipRows;
        return {t.row, flipLine ? lineLength(!t.row) - 1 - t.line : t.line, flipWay ? -t.amount : t.amount};
    }
};

std::optional<std::vector<LineShift>> solveBoard(const Grid& board, const Grid& goal)
{
    if (!sameTiles(board, goal)) return std::nullopt;
    if (!kindRepeated(goal) && !evenArrangement(board, goal)) return std::nullopt;
    std::optional<Turns> best;
    for (const Mirror mirror : {Mirror{false, false}, Mirror{true, false}, Mirror{false, true}, Mirror{true, true}}) {
        const Grid mirroredGoal = mirror.grid(goal);
        Solver solver(mirror.grid(board), mirroredGoal);
        if (!solver.solve()) continue;
        Turns turns = shortened(solver.turns);
        if (best && costOf(turns) >= costOf(*best)) continue;
        for (Turn& t : turns) t = mirror.turn(t);
        best = std::move(turns);
    }
    if (!best) return std::nullopt;
    // A line of one kind of tile turns without changing anything: such a shift is left out.
    std::vector<LineShift> shifts;
    Grid grid = board;
    for (const LineShift& shift : asShifts(withShorterEnd(board, GoalNeighbourhood(goal), *best))) {
        const Grid before = grid;
        applyShift(grid, shift);
        if (grid != before) shifts.push_back(shift);
    }
    return shifts;
}

std::optional<LineShift> SolutionGuide::next(const Grid& board, const Grid& goalNow)
{
    if (board == goalNow) return std::nullopt;
    const bool onTheWay = goalNow == goal && taken < way.size();
    if (onTheWay && board != expected) {
        Grid after = expected;
        applyShift(after, way[taken]);
        if (board == after && ++taken < way.size()) expected = after;
    }
    if (!(goalNow == goal && taken < way.size() && board == expected)) {
        const std::optional<std::vector<LineShift>> fresh = solveBoard(board, goalNow);
        if (!fresh) return std::nullopt;
        goal = goalNow;
        expected = board;
        way = *fresh;
        taken = 0;
    }
    return way[taken];
}
