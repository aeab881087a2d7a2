// Patterns from a seed: a map of regions in one of the levels' shapes, each region given a kind of tile.
#include "patterns.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "grid.h"
#include "random.h"

namespace {

constexpr int tileKinds = 6;
constexpr int middleColumn = boardColumns / 2;
constexpr int middleRow = boardRows / 2;
// Seeds of the two kinds of puzzle kept apart, so day n and endless pattern n never coincide.
constexpr std::uint64_t dailySalt = 0x506C657861726F44ull;    // "PlexaroD"
constexpr std::uint64_t endlessSalt = 0x506C657861726F45ull;  // "PlexaroE"

// Region of each cell, row-major like the patterns, with the number of regions.
struct Regions {
    std::array<int, boardCells> of{};
    int count = 0;
};

template <typename Shape>
Regions regionsOf(Shape shape)
{
    Regions regions;
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) {
            const int region = shape(c, r);
            regions.of[patternPosition(c, r)] = region;
            regions.count = std::max(regions.count, region + 1);
        }
    return regions;
}

int across(int c) { return std::abs(c - middleColumn); }
int down(int r) { return std::abs(r - middleRow); }

Regions frames(GameRandom&)
{
    return regionsOf([](int c, int r) { return std::min({c, boardColumns - 1 - c, r, boardRows - 1 - r}); });
}

Regions rowBands(GameRandom& random)
{
    const bool mirrored = random.below(2) == 0;
    return regionsOf([mirrored](int, int r) { return mirrored ? middleRow - down(r) : r; });
}

// Three bands of three columns, as level 7, or bands mirrored about the middle column.
Regions columnBands(GameRandom& random)
{
    if (random.below(2) == 0) return regionsOf([](int c, int) { return c / 3; });
    const int width = 1 + random.below(2);
    return regionsOf([=](int c, int) { return (middleColumn - across(c)) / width; });
}

// The middle row and column (one or three columns wide) over a ground that may be quartered like a flag.
Regions crosses(GameRandom& random)
{
    const int arm = random.below(2);
    const bool quartered = random.below(2) == 0;
    return regionsOf([=](int c, int r) {
        if (across(c) <= arm || down(r) == 0) return 0;
        return quartered ? 1 + ((c > middleColumn) != (r > middleRow)) : 1;
    });
}

Regions diamonds(GameRandom& random)
{
    const int step = 1 + random.below(2);
    return regionsOf([=](int c, int r) { return std::min((across(c) + down(r)) / step, 3); });
}

// Checks of single cells or of three-cell blocks, in two colours or three (three make diagonal stripes).
Regions checks(GameRandom& random)
{
    const int width = random.below(2) == 0 ? 1 : 3;
    const int colours = 2 + random.below(2);
    return regionsOf([=](int c, int r) { return (c / width + r) % colours; });
}

// A figure drawn at random on the left half and mirrored onto the right, top half mirrored down too.
Regions mirroredFigure(GameRandom& random)
{
    const int colours = 2 + random.below(3);
    int half[middleColumn + 1][middleRow + 1];
    for (auto& column : half)
        for (int& cell : column) cell = random.below(colours);
    return regionsOf([&](int c, int r) { return half[middleColumn - across(c)][middleRow - down(r)]; });
}

Regions shapeFrom(GameRandom& random)
{
    using Shape = Regions (*)(GameRandom&);
    static constexpr Shape shapes[] = {frames, rowBands, columnBands, crosses, diamonds, checks, mirroredFigure};
    Regions regions = shapes[random.below(static_cast<int>(std::size(shapes)))](random);
    // Sometimes a border of its own round the shape, as levels 9 and 14 have.
    if (random.below(4) == 0) {
        for (int r = 0; r < boardRows; ++r)
            for (int c = 0; c < boardColumns; ++c)
                if (c == 0 || r == 0 || c == boardColumns - 1 || r == boardRows - 1)
                    regions.of[patternPosition(c, r)] = regions.count;
        ++regions.count;
    }
    return regions;
}

// The regions coloured: the first ones each a kind of their own, the rest a kind already used.
LevelPattern colour(const Regions& regions, GameRandom& random)
{
    int palette[tileKinds];
    for (int k = 0; k < tileKinds; ++k) palette[k] = k;
    for (int k = tileKinds - 1; k > 0; --k) std::swap(palette[k], palette[random.below(k + 1)]);
    const int kinds = std::min(regions.count, 2 + random.below(tileKinds - 1));
    int kindOf[boardCells];
    for (int region = 0; region < regions.count; ++region)
        kindOf[region] = palette[region < kinds ? region : random.below(kinds)];
    LevelPattern pattern;
    for (int i = 0; i < boardCells; ++i) pattern[i] = kindOf[regions.of[i]];
    return pattern;
}

int kindsIn(const LevelPattern& pattern)
{
    bool seen[tileKinds] = {};
    for (int v : pattern) seen[v] = true;
    return static_cast<int>(std::count(std::begin(seen), std::end(seen), true));
}

std::uint64_t mixed(std::uint64_t value, std::uint64_t salt) { return GameRandom(value ^ salt).next(); }

}  // namespace

std::uint64_t dailySeed(CalendarDate date)
{
    const std::uint64_t day = static_cast<std::uint64_t>(date.year) * 10000 + date.month * 100 + date.day;
    return mixed(day, dailySalt);
}

std::uint64_t endlessSeed(int count) { return mixed(static_cast<std::uint64_t>(count), endlessSalt); }

LevelPattern generatedPattern(std::uint64_t seed)
{
    GameRandom random(seed);
    for (;;) {
        const LevelPattern pattern = colour(shapeFrom(random), random);
        if (kindsIn(pattern) >= 2) return pattern;
    }
}

LevelPattern scrambledPattern(const LevelPattern& pattern, std::uint64_t seed)
{
    GameRandom random(seed);
    LevelPattern scrambled = pattern;
    while (scrambled == pattern) {
        for (int n = 0; n < scrambleExchanges; ++n) {
            const int i = random.below(scrambleModulus), j = random.below(scrambleModulus);
            std::swap(scrambled[i], scrambled[j]);
        }
    }
    return scrambled;
}

CalendarDate localDate(std::time_t seconds)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string dateText(CalendarDate date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}
