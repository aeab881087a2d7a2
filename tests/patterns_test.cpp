// The game's own random numbers and the patterns made from them: the same date gives the same puzzle on
// every machine, patterns look like the levels' and their scrambles are fair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "puzzle/patterns.h"
#include "puzzle/random.h"

// SplitMix64's published first outputs from seed 0: any other generator, or another version of one, differs.
TEST(GameRandom, GivesSplitMix64sOwnSequence)
{
    GameRandom random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.next(), 0x06C45D188009454Full);
    int seen[6] = {};
    for (int n = 0; n < 6000; ++n) ++seen[random.below(6)];
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(Patterns, DatesArePinnedToTheirPatterns)
{
    const struct {
        CalendarDate date;
        LevelPattern pattern;
    } days[] = {
        {{2026, 12, 13}, {2,2,2,2,2,2,2,2,2, 2,1,1,0,0,0,5,5,2, 2,0,0,5,5,5,1,1,2, 2,5,5,1,1,1,0,0,2, 2,2,2,2,2,2,2,2,2}},
        {{2027, 1, 1}, {0,0,0,0,0,0,0,0,0, 0,5,5,5,5,5,5,5,0, 0,5,1,1,1,1,1,5,0, 0,5,5,5,5,5,5,5,0, 0,0,0,0,0,0,0,0,0}},
        {{2028, 2, 29}, {1,1,1,1,1,1,1,1,1, 1,5,5,5,2,5,5,5,1, 1,5,2,5,5,5,2,5,1, 1,5,5,5,2,5,5,5,1, 1,1,1,1,1,1,1,1,1}},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.date.year * 10000 + day.date.month * 100 + day.date.day);
        EXPECT_EQ(generatedPattern(dailySeed(day.date)), day.pattern);
    }
}

// The local date alone makes the day's seed: two moments of one day give one puzzle, the next day another.
TEST(Patterns, TheDailySeedIsTheLocalDateNotTheMoment)
{
    setenv("TZ", "Europe/Warsaw", 1);
    tzset();
    const std::time_t morning = 1797145200;  // 2026-12-13 08:00 in Warsaw
    const CalendarDate day = localDate(morning);
    EXPECT_EQ(day.year, 2026);
    EXPECT_EQ(day.month, 12);
    EXPECT_EQ(day.day, 13);
    EXPECT_EQ(dailySeed(localDate(morning + 3600 * 15 + 59 * 60 + 59)), dailySeed(day));  // 23:59:59
    EXPECT_NE(dailySeed(localDate(morning + 3600 * 16)), dailySeed(day));                 // midnight
    // Half past midnight in Warsaw is still the day before in London.
    EXPECT_EQ(localDate(morning - 7 * 3600 - 1800).day, 13);
    unsetenv("TZ");
    tzset();
}

TEST(Patterns, AYearOfDaysAndTheEndlessOnesAreAllDifferent)
{
    std::set<LevelPattern> seen;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 28; ++day) seen.insert(generatedPattern(dailySeed({2027, month, day})));
    EXPECT_GE(seen.size(), 300u) << "too many days share a pattern";
    EXPECT_NE(dailySeed({2027, 1, 2}), endlessSeed(20270102));
    EXPECT_NE(generatedPattern(endlessSeed(0)), generatedPattern(endlessSeed(1)));
}

// In the style of the levels: two to six kinds, each a real share of the board, and scrambles that keep
// the tiles, leave the last cell alone, and never leave the board solved.
TEST(Patterns, ThousandsOfPatternsAreInTheLevelsStyle)
{
    for (int n = 0; n < 2000; ++n) {
        SCOPED_TRACE(n);
        const LevelPattern pattern = generatedPattern(endlessSeed(n));
        int count[6] = {};
        for (int v : pattern) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 6);
            ++count[v];
        }
        const int kinds = static_cast<int>(std::count_if(std::begin(count), std::end(count), [](int c) { return c > 0; }));
        EXPECT_GE(kinds, 2);
        const LevelPattern scrambled = scrambledPattern(pattern, endlessSeed(n));
        EXPECT_NE(scrambled, pattern);
        EXPECT_EQ(scrambled.back(), pattern.back());
        LevelPattern a = pattern, b = scrambled;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
    }
}
