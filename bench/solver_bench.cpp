// The solver over 1000 scrambles of each level, scrambled as the game scrambles: the mean and longest
// solution and the mean and longest time to find one, per level and over all; the longest board found
// is printed for the tests to keep. On a shared virtual machine a solve now and then takes ten times its
// due even in thread time (the host takes the core in the middle of it); the slowest board of each
// level is timed again five times, and the least of those is its own time ("worst again").
#include <time.h>

#include <algorithm>
#include <cstdio>

#include "puzzle/patterns.h"
#include "puzzle/solver.h"

namespace {

constexpr int scramblesPerLevel = 1000;

// The time the solver itself spends, not the time others on a shared machine take from it.
double threadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

double solveSeconds(const Grid& board, const Grid& goal)
{
    const double start = threadSeconds();
    const auto way = solveBoard(board, goal);
    return threadSeconds() - start;
}

struct Tally {
    std::size_t shifts = 0, longest = 0, count = 0, failed = 0;
    double seconds = 0, slowest = 0, slowestAgain = 0;
    Grid longestBoard{}, slowestBoard{}, slowestGoal{};

    void add(std::size_t length, double time, const Grid& board, const Grid& goal)
    {
        shifts += length;
        ++count;
        seconds += time;
        if (time > slowest) slowest = time, slowestBoard = board, slowestGoal = goal;
        if (length > longest) longest = length, longestBoard = board;
    }
    void timeSlowestAgain()
    {
        slowestAgain = solveSeconds(slowestBoard, slowestGoal);
        for (int n = 1; n < 5; ++n) slowestAgain = std::min(slowestAgain, solveSeconds(slowestBoard, slowestGoal));
    }
    void print(const char* name) const
    {
        std::printf("%-10s %7.1f %7zu %9.2f %9.2f %11.2f %6zu\n", name, double(shifts) / count, longest,
                    1000 * seconds / count, 1000 * slowest, 1000 * slowestAgain, failed);
    }
};

}  // namespace

int main()
{
    std::printf("%-10s %7s %7s %9s %9s %11s %6s\n", "level", "mean", "longest", "mean ms", "worst ms", "worst again",
                "failed");
    Tally all;
    for (int level = 1; level <= levelCount; ++level) {
        Tally tally;
        Grid goal;
        patternToGrid(levelPatternTable[level - 1], goal);
        for (int seed = 1; seed <= scramblesPerLevel; ++seed) {
            Grid board;
            patternToGrid(scrambledPattern(levelPatternTable[level - 1], static_cast<std::uint64_t>(seed)), board);
            const double start = threadSeconds();
            const auto way = solveBoard(board, goal);
            const double time = threadSeconds() - start;
            Grid end = board;
            if (way)
                for (const LineShift& s : *way) applyShift(end, s);
            if (!way || end != goal) {
                ++tally.failed, ++all.failed;
                continue;
            }
            tally.add(way->size(), time, board, goal);
        }
        tally.timeSlowestAgain();
        all.shifts += tally.shifts, all.count += tally.count, all.seconds += tally.seconds;
        if (tally.longest > all.longest) all.longest = tally.longest, all.longestBoard = tally.longestBoard;
        all.slowest = std::max(all.slowest, tally.slowest);
        all.slowestAgain = std::max(all.slowestAgain, tally.slowestAgain);
        char name[16];
        std::snprintf(name, sizeof name, "%d", level);
        tally.print(name);
    }
    all.print("all");
    std::printf("longest board, column-major:");
    for (int v : all.longestBoard) std::printf(" %d", v);
    std::printf("\n");
    return all.failed == 0 ? 0 : 1;
}
