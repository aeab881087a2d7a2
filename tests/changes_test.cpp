// What a show sends: the areas the game drew on the screen since the last show, and the copy of the
// window's picture that a show under software rendering is compared with.
#include <gtest/gtest.h>

#include <vector>

#include "platform/changes.h"

namespace {
constexpr int width = 1024, height = 768;
const ScreenRect whole{0, 0, width, height};
const ScreenRect row{60, 400, 900, 100}, counter{180, 160, 60, 38};

bool same(const ScreenRect& a, const ScreenRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The areas taken, as one list for comparing.
std::vector<ScreenRect> list(const ScreenAreas& areas) { return {areas.rects, areas.rects + areas.count}; }

::testing::AssertionResult takes(ScreenChanges& changes, bool screenIsTarget, std::vector<ScreenRect> expected)
{
    const std::vector<ScreenRect> taken = list(changes.take(screenIsTarget));
    bool equal = taken.size() == expected.size();
    for (size_t i = 0; equal && i < taken.size(); ++i) equal = same(taken[i], expected[i]);
    if (equal) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "took";
    for (const ScreenRect& r : taken) failure << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    return failure << ", expected " << expected.size() << " area(s)";
}
}  // namespace

// A screen nobody drew on sends nothing; while the screen stays the target every show counts what was
// selected (a loop that selects once and draws a hundred frames); a screen made the target again
// behind the layer's back counts whole.
TEST(ScreenChanges, EachShowSendsWhatMayHaveBeenDrawnSinceTheLast)
{
    ScreenChanges changes(width, height);
    EXPECT_TRUE(takes(changes, false, {})) << "nothing drawn yet";

    changes.selectWhole();
    EXPECT_TRUE(takes(changes, true, {whole}));
    EXPECT_TRUE(takes(changes, true, {whole})) << "still the target: it may have been drawn on again";
    EXPECT_TRUE(takes(changes, false, {whole})) << "drawn on, perhaps, until the target moved elsewhere";
    EXPECT_TRUE(takes(changes, false, {})) << "elsewhere since, and nothing selected";

    changes.selectArea(counter);
    changes.note(true);
    EXPECT_TRUE(takes(changes, true, {counter}));
    changes.selectArea({});  // nothing to be drawn from now on
    EXPECT_TRUE(takes(changes, true, {counter})) << "the counter, drawn on perhaps before the new selection";
    EXPECT_TRUE(takes(changes, true, {}));

    changes.selectArea(row);
    EXPECT_TRUE(takes(changes, true, {row}));
    EXPECT_TRUE(takes(changes, true, {row})) << "the shift's frames draw on without selecting again";
    changes.note(false);
    EXPECT_TRUE(takes(changes, true, {whole})) << "the screen came back as target unselected (a restored state)";

    changes.selectArea(counter);
    changes.note(true);  // presented with the screen the target, shown later when it no longer is
    EXPECT_TRUE(takes(changes, false, {counter}));

    changes.touchWhole();  // the screen bitmap handed out
    EXPECT_TRUE(takes(changes, false, {whole}));

    changes.selectArea({-20, 700, 100, 100});
    EXPECT_TRUE(takes(changes, true, {{0, 700, 80, 68}})) << "clipped to the screen";
}

// Areas add up to at most a few; more are merged into their bounds, never into less than was drawn.
TEST(ScreenChanges, ManyAreasMergeIntoOneThatHoldsThemAll)
{
    ScreenChanges changes(width, height);
    const ScreenRect speed{28, 85, 36, 36}, exit{968, 20, 38, 38}, cursor{560, 300, 100, 100}, inside{600, 320, 10, 10};
    for (const ScreenRect& r : {speed, exit, cursor, inside}) changes.selectArea(r);
    changes.note(false);
    EXPECT_TRUE(takes(changes, false, {speed, exit, cursor})) << "an area inside another adds nothing";

    std::vector<ScreenRect> many;
    for (int i = 0; i <= ScreenAreas::most; ++i) many.push_back({20 + 100 * i, 30 + 50 * i, 10, 10});
    for (const ScreenRect& r : many) changes.selectArea(r);
    const ScreenAreas merged = changes.take(false);
    ASSERT_EQ(merged.count, 1);
    for (const ScreenRect& r : many) EXPECT_TRUE(holds(merged.rects[0], r));
    const ScreenRect& last = many.back();
    EXPECT_TRUE(same(merged.rects[0], {20, 30, last.right() - 20, last.bottom() - 30}));
}

namespace {
// A small picture the copy reads from, one byte a channel as the GL read gives it.
struct Picture {
    int w, h;
    std::vector<unsigned char> pixels;
    int reads = 0;
    Picture(int w, int h) : w(w), h(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    void set(int x, int y, unsigned char v) { pixels[(static_cast<size_t>(y) * w + x) * 4 + 1] = v; }
    RowReader reader()
    {
        return [this](const ScreenRect& r, unsigned char* into) {
            ++reads;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width * 4; ++x)
                    into[(static_cast<size_t>(y) * r.width * 4) + x] = pixels[((static_cast<size_t>(r.y + y) * w + r.x) * 4) + x];
        };
    }
};
}  // namespace

// The copy gives back what the window lacks: everything at first, then only the pixels that differ,
// read band by band however tall the area.
TEST(ShownCopy, GivesBackOnlyWhatDiffersFromThePictureSent)
{
    Picture picture(80, 3 * ShownCopy::bandRows);
    ShownCopy copy(80, 3 * ShownCopy::bandRows);
    const ScreenRect area{10, 5, 60, 3 * ShownCopy::bandRows - 10};
    EXPECT_TRUE(same(copy.compare(area, picture.reader()), area)) << "nothing was sent yet";
    EXPECT_TRUE(copy.compare(area, picture.reader()).empty());
    EXPECT_EQ(picture.reads, 2 * 3);

    const int below = ShownCopy::bandRows + 70;  // in the second band
    picture.set(40, below, 9);
    picture.set(12, 50, 9);
    EXPECT_TRUE(same(copy.compare(area, picture.reader()), {12, 50, 29, below - 50 + 1}));
    EXPECT_TRUE(copy.compare(area, picture.reader()).empty()) << "kept once compared";

    picture.set(75, 2, 9);  // outside the area: not drawn, so not compared or sent
    EXPECT_TRUE(copy.compare(area, picture.reader()).empty());
}

// A pulse that returns to a picture compared before: the shows in between went out uncompared, so
// the window holds one of them, not the copy. The area must go out again, or the window keeps a stale
// picture (the comparison of the whole screen had this fault).
TEST(ShownCopy, AnAreaSentUncomparedCountsAsChangedWhereShownAgain)
{
    Picture picture(64, 40);
    ShownCopy copy(64, 40);
    const ScreenRect frame{8, 8, 40, 20};
    copy.compare(frame, picture.reader());
    picture.set(20, 10, 200);
    copy.sentUnread(frame);  // the animation's shows, sent without comparing
    picture.set(20, 10, 0);  // back to the picture compared before
    EXPECT_TRUE(same(copy.compare(frame, picture.reader()), frame));
    EXPECT_TRUE(copy.compare(frame, picture.reader()).empty());

    // Stale outside the area shown now: read afresh, but not sent (the window has it already).
    copy.sentUnread({0, 30, 64, 10});
    EXPECT_TRUE(same(copy.compare({0, 0, 8, 8}, picture.reader()), {}));
    EXPECT_TRUE(copy.compare({0, 30, 64, 10}, picture.reader()).empty()) << "the stale part was read and kept";
}
