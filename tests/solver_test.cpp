// The solver: every position of the table reaches its goal in few shifts, boards out of reach are refused,
// and hints taken one after another finish every level, also after the player leaves the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "puzzle/patterns.h"
#include "puzzle/solver.h"

namespace {

Grid goalOf(int level)
{
    Grid goal;
    patternToGrid(levelPatternTable[level - 1], goal);
    return goal;
}

// The level's pattern scrambled as the game scrambles it, by its own generator.
Grid scrambleOf(int level, std::uint64_t seed)
{
    Grid board;
    patternToGrid(scrambledPattern(levelPatternTable[level - 1], seed), board);
    return board;
}

Grid after(Grid grid, const std::vector<LineShift>& shifts)
{
    for (const LineShift& s : shifts) applyShift(grid, s);
    return grid;
}

const LineShift everyShift[] = {
    {ShiftKind::ColumnDown, 0}, {ShiftKind::ColumnUp, 4},  {ShiftKind::ColumnDown, 8}, {ShiftKind::ColumnUp, 8},
    {ShiftKind::RowRight, 0},   {ShiftKind::RowLeft, 2},   {ShiftKind::RowRight, 4},   {ShiftKind::RowLeft, 4},
};

// Level 25 in distinct numbers: every cell its own tile, as far from repeated kinds as a board goes.
Grid distinctGoal()
{
    Grid goal;
    std::iota(goal.begin(), goal.end(), 0);
    return goal;
}

struct Position {
    std::string name;
    Grid board, goal;
    std::size_t most;  // the longest solution taken as short enough
};

std::vector<Position> positions()
{
    std::vector<Position> table;
    for (int level : {1, 16, 25}) table.push_back({"solved level " + std::to_string(level), goalOf(level), goalOf(level), 0});
    for (const LineShift& s : everyShift) {
        table.push_back({"one shift from level 25", after(goalOf(25), {s}), goalOf(25), 1});
        table.push_back({"one shift from distinct tiles", after(distinctGoal(), {s}), distinctGoal(), 1});
    }
    table.push_back({"two shifts from level 24", after(goalOf(24), {everyShift[1], everyShift[5]}), goalOf(24), 2});
    table.push_back({"three shifts from level 22", after(goalOf(22), {everyShift[0], everyShift[4], everyShift[3]}),
                     goalOf(22), 3});
    for (int level = 1; level <= levelCount; ++level)
        for (std::uint64_t seed : {1u, 2u})
            table.push_back({"scramble of level " + std::to_string(level), scrambleOf(level, seed), goalOf(level), 160});
    // Every tile different: an even arrangement (two exchanges) is in reach.
    Grid distinct = distinctGoal();
    std::swap(distinct[0], distinct[44]);
    std::swap(distinct[12], distinct[30]);
    table.push_back({"two exchanges of distinct tiles", distinct, distinctGoal(), 160});
    Grid shuffled = distinctGoal();
    std::reverse(shuffled.begin(), shuffled.end());  // 22 exchanges: even
    table.push_back({"distinct tiles reversed", shuffled, distinctGoal(), 200});
    // The last two cells wrong and each the only tile of its kind: only a twin elsewhere lets them swap.
    Grid lone;
    lone.fill(3);
    lone[cellIndex(2, 4)] = 0;
    lone[cellIndex(7, 4)] = 1;
    Grid swapped = lone;
    std::swap(swapped[cellIndex(2, 4)], swapped[cellIndex(7, 4)]);
    table.push_back({"two lone tiles swapped", swapped, lone, 40});
    // The longest the benchmark met in 1000 scrambles of each level (level 18, 143 shifts), as it was found.
    table.push_back({"longest scramble found", {4, 2, 1, 0, 1, 2, 1, 4, 3, 0, 3, 4, 2, 0, 4, 3, 3, 1, 0, 0, 3, 0, 3,
                                                0, 2, 1, 0, 2, 4, 3, 2, 3, 2, 0, 1, 2, 4, 2, 1, 1, 2, 2, 2, 1, 3},
                     goalOf(18), 160});
    return table;
}

}  // namespace

TEST(Solver, EveryPositionOfTheTableReachesItsGoal)
{
    for (const Position& p : positions()) {
        SCOPED_TRACE(p.name);
        const auto way = solveBoard(p.board, p.goal);
        ASSERT_TRUE(way);
        EXPECT_EQ(after(p.board, *way), p.goal);
        EXPECT_LE(way->size(), p.most);
    }
}

TEST(Solver, BoardsOutOfReachAreRefused)
{
    Grid odd = distinctGoal();
    std::swap(odd[3], odd[40]);  // one exchange: no row or column shift makes an odd arrangement
    EXPECT_FALSE(solveBoard(odd, distinctGoal()));
    Grid otherTiles = goalOf(1);
    otherTiles[0] = 5;
    EXPECT_FALSE(solveBoard(otherTiles, goalOf(1)));
}

TEST(Solver, AShiftAndItsReverseCancel)
{
    for (const LineShift& s : everyShift) {
        Grid grid = distinctGoal();
        applyShift(grid, s);
        applyShift(grid, reversed(s));
        EXPECT_EQ(grid, distinctGoal());
    }
}

// What the hint key does over and over: each hint taken, the board follows the way to the goal.
TEST(SolutionGuide, HintsTakenOneAfterAnotherFinishEveryLevel)
{
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE(level);
        const Grid goal = goalOf(level);
        Grid board = scrambleOf(level, 7);
        const std::size_t first = solveBoard(board, goal)->size();
        SolutionGuide guide;
        std::size_t hints = 0;
        for (; hints <= first; ++hints) {
            const auto hint = guide.next(board, goal);
            if (!hint) break;
            applyShift(board, *hint);
        }
        EXPECT_EQ(board, goal);
        EXPECT_EQ(hints, first) << "the hints did not follow one solution";
    }
}

TEST(SolutionGuide, ABoardOffTheWayGetsAFreshWay)
{
    const Grid goal = goalOf(25);
    Grid board = scrambleOf(25, 3);
    SolutionGuide guide;
    for (int n = 0; n < 5; ++n) applyShift(board, *guide.next(board, goal));
    // The player's own move, then a new level's goal: the hints still finish.
    applyShift(board, {ShiftKind::ColumnDown, 6});
    for (int n = 0; n < 300 && guide.next(board, goal); ++n) applyShift(board, *guide.next(board, goal));
    EXPECT_EQ(board, goal);
    const Grid otherGoal = goalOf(24);
    Grid other = scrambleOf(24, 3);
    for (int n = 0; n < 300 && guide.next(other, otherGoal); ++n) applyShift(other, *guide.next(other, otherGoal));
    EXPECT_EQ(other, otherGoal);
    EXPECT_FALSE(guide.next(otherGoal, otherGoal));
}
