// Scripted tests of the scramble and the counter: every tile placed with a click, the count drawn clean.
#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstdlib>

#include "audio/music.h"
#include "core/records.h"
#include "draw/capture.h"
#include "harness.h"
#include "puzzle/grid.h"
#include "screens/scramble.h"
#include "screens/playscreen.h"
#include "shell/startup.h"

using Scramble = GameTest;

TEST_F(Scramble, PlacesEveryTileWithAClickAndCapturesTheResult)
{
    scriptSetCalendar(777);
    startUp();
    buildPlayScreen();
    game.level = 12;
    captureScreen();
    std::srand(777);
    LevelPattern expected = game.levelPatterns[11];
    scramblePattern(expected, std::rand);
    std::srand(777);
    const int presents = scriptPresents(), clicks = clickRequests();
    const auto rests = scriptRests().size();
    std::vector<unsigned> tileCorner;  // the newest tile's top-left pixel at each present
    int placed = 0;
    scriptOnPresent([&](int) {
        const int c = placed % 9, r = placed / 9;
        tileCorner.push_back(screenPixel(60 + 100 * c + 50, 200 + 100 * r + 50));
        ++placed;
    });
    const LevelPattern goal = game.levelPatterns[11];
    Grid target{};
    patternToGrid(goal, target);
    game.target = target;
    scrambleBoard();
    scriptOnPresent(nullptr);
    Grid board{};
    patternToGrid(expected, board);
    EXPECT_EQ(game.board, board);
    EXPECT_EQ(game.board[44], target[44]);  // the bottom-right cell never takes part
    Grid sortedBoard = game.board, sortedGoal = target;
    std::sort(sortedBoard.begin(), sortedBoard.end());
    std::sort(sortedGoal.begin(), sortedGoal.end());
    EXPECT_EQ(sortedBoard, sortedGoal);
    EXPECT_EQ(scriptPresents() - presents, 45);
    EXPECT_EQ(clickRequests() - clicks, 45);
    const auto& r = scriptRests();
    ASSERT_EQ(r.size() - rests, 46u);
    EXPECT_DOUBLE_EQ(r[rests], 1.0);
    EXPECT_DOUBLE_EQ(r[rests + 45], 0.01);
    // The captured canvas is the last presented frame.
    EXPECT_EQ(regionHash(resources.canvas, 0, 0, 1024, 768), regionHash(screenBitmap(), 0, 0, 1024, 768));
    EXPECT_NE(resources.canvas, resources.pageB);
    // The reveal's incoming page is not kept through play.
    EXPECT_EQ(resources.pageA, nullptr);
    // Each frame shows the tile just placed: same pixel as the atlas picture of its value.
    for (int i = 0; i < 45; ++i) {
        const int v = board[cellIndex(i % 9, i / 9)];
        EXPECT_EQ(tileCorner[i], bitmapPixel(resources.atlas, 100 * v + 50, 30 + 50)) << i;
    }
}

TEST_F(Scramble, CounterLeavesNoTraceOfTheOldDigits)
{
    startAtLevel(1);
    const Grid goal = game.target;
    auto boardWithMatches = [&](int matches) {
        Grid b = goal;
        for (int i = matches; i < 45; ++i) b[i] = (goal[i] + 1) % 6;
        return b;
    };
    game.board = boardWithMatches(35);
    countMatches();
    EXPECT_EQ(game.matchCount, 35);
    game.board = boardWithMatches(36);
    countMatches();
    // What "9" looks like on a clean patch of the background.
    ALLEGRO_BITMAP* clean = pictureCopy(resources.backdrop);
    al_set_target_bitmap(clean);
    al_draw_text(resources.fontRegular24, al_map_rgb(200, 200, 200), 210, 165, ALLEGRO_ALIGN_CENTRE, "9");
    EXPECT_EQ(regionHash(resources.canvas, 180, 160, 60, 38), regionHash(clean, 180, 160, 60, 38));
    EXPECT_EQ(regionHash(screenBitmap(), 180, 160, 60, 38), regionHash(clean, 180, 160, 60, 38));
    al_destroy_bitmap(clean);
    game.board = goal;
    countMatches();
    EXPECT_EQ(game.matchCount, 45);
}
