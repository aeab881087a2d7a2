// Scripted tests of the row and column shifts: the presented frames, the click, the board and canvas after.
#include <vector>

#include "audio/music.h"
#include "core/records.h"
#include "harness.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "shell/startup.h"

namespace {
// The playing field is 900 by 500 pixels from (60, 200): nine columns and five rows, each cell 100
// pixels.
unsigned long long fieldHash(ALLEGRO_BITMAP* bitmap) { return regionHash(bitmap, 60, 200, 900, 500); }

// True when the screen's rectangle at (x, y) shows the picture's rectangle at (px, py).
bool screenShows(int x, int y, ALLEGRO_BITMAP* picture, int px, int py, int w, int h)
{
    return regionHash(screenBitmap(), x, y, w, h) == regionHash(picture, px, py, w, h);
}
}  // namespace

using Shifts = GameTest;

// A screen shift is paired with the grid rotation that should give the same board. clickFrame is
// the present, counted from the shift's start, at which the click request is first seen.
struct ShiftCase {
    void (*shift)();
    void (*rotate)(Grid&, int);
    int line;
    bool column;
    int clickFrame;
};

TEST_F(Shifts, FramesOneAndHundredOnThePresentedPicture)
{
    startAtLevel(22);
    const ShiftCase cases[] = {
        {shiftRowRight, rotateRowRight, 1, false, 50}, {shiftRowLeft, rotateRowLeft, 4, false, 50},
        {shiftColumnDown, rotateColumnDown, 0, true, 40}, {shiftColumnUp, rotateColumnUp, 8, true, 40},
    };
    for (const ShiftCase& k : cases) {
        ALLEGRO_BITMAP* before = pictureCopy(resources.canvas);
        const unsigned long long outsideBefore = regionHash(screenBitmap(), 0, 0, 1024, 200);
        const int start = scriptPresents(), clicks = clickRequests();
        // The line index gives both row k's y and column k's x; only the one matching `column` is
        // used.
        const int x = 60 + 100 * k.line, y = 200 + 100 * k.line;
        std::vector<bool> ok;
        int clickAt = -1;
        scriptOnPresent([&](int n) {
            const int frame = n - start;
            // clickAt records the first frame at which the count of click requests rises above the
            // count taken before the shift.
            if (clickAt < 0 && clickRequests() > clicks) clickAt = frame;
            // The line moves one pixel a frame, so d is also the offset in pixels, and frame 100
            // shows a whole cell moved.
            if (frame != 1 && frame != 100) return;
            const int d = frame;
            // For a right shift at d = 1, old pixels x 60..958 appear at 61..959, and old x 959
            // wraps to the left edge at x 60.
            if (!k.column && k.shift == shiftRowRight) {
                ok.push_back(screenShows(60 + d, y, before, 60, y, 900 - d, 100) &&
                             screenShows(60, y, before, 960 - d, y, d, 100));
            } else if (!k.column) {
                ok.push_back(screenShows(60, y, before, 60 + d, y, 900 - d, 100) &&
                             screenShows(960 - d, y, before, 60, y, d, 100));
            } else if (k.shift == shiftColumnDown) {
                ok.push_back(screenShows(x, 200 + d, before, x, 200, 100, 500 - d) &&
                             screenShows(x, 200, before, x, 700 - d, 100, d));
            } else {
                ok.push_back(screenShows(x, 200, before, x, 200 + d, 100, 500 - d) &&
                             screenShows(x, 700 - d, before, x, 200, 100, d));
            }
        });
        game.selectedLine = k.line;
        Grid expected = game.board;
        // The expected board is rotated on a copy before the shift runs, so game.board is compared
        // against an independent result.
        k.rotate(expected, k.line);
        k.shift();
        scriptOnPresent(nullptr);
        EXPECT_EQ(scriptPresents() - start, 100);
        EXPECT_EQ(clickAt, k.clickFrame);
        EXPECT_EQ(clickRequests() - clicks, 1);
        // ASSERT stops the case before ok[0] and ok[1] are read.
        ASSERT_EQ(ok.size(), 2u);
        EXPECT_TRUE(ok[0]) << "frame 1, line " << k.line;
        EXPECT_TRUE(ok[1]) << "frame 100, line " << k.line;
        EXPECT_EQ(game.board, expected);
        // Only the line moved; canvas now shows the rotated line exactly as frame 100 did.
        EXPECT_EQ(regionHash(screenBitmap(), 0, 0, 1024, 200), outsideBefore);
        EXPECT_EQ(fieldHash(resources.canvas), fieldHash(screenBitmap()));
        // The shift must leave drawing directed at the screen bitmap.
        EXPECT_EQ(al_get_target_bitmap(), screenBitmap());
        al_destroy_bitmap(before);
    }
}

TEST_F(Shifts, ComposeBackToTheSameBoardAndPicture)
{
    startAtLevel(25);
    const Grid start = game.board;
    const unsigned long long picture = fieldHash(resources.canvas);
    struct Round {
        void (*shift)();
        int times, line;
    };
    const Round rounds[] = {{shiftColumnDown, 5, 3}, {shiftColumnUp, 5, 8}, {shiftRowRight, 9, 0}, {shiftRowLeft, 9, 4}};
    for (const Round& round : rounds) {
        game.selectedLine = round.line;
        for (int n = 0; n < round.times; ++n) round.shift();
        EXPECT_EQ(game.board, start);
        EXPECT_EQ(fieldHash(resources.canvas), picture);
    }
    const std::pair<void (*)(), void (*)()> opposites[] = {
        {shiftRowRight, shiftRowLeft}, {shiftColumnDown, shiftColumnUp}};
    for (const auto& pair : opposites) {
        game.selectedLine = 2;
        pair.first();
        EXPECT_NE(fieldHash(resources.canvas), picture);
        pair.second();  // no present in between: the second works on what the first left
        EXPECT_EQ(game.board, start);
        EXPECT_EQ(fieldHash(resources.canvas), picture);
    }
}
