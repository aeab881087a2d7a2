// The picture in a window of any size: where it lies, the pointer mapped back into it, the start size,
// and the game played through a scaled window with the same pictures as in its own 1024 x 768.
#include <allegro5/allegro.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/records.h"
#include "harness.h"
#include "input/pointer.h"
#include "platform/scaling.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {
constexpr PictureSize picture{screenWidth, screenHeight};

struct WindowShape {
    const char* name;
    int width, height;
    PictureFrame frame;  // worked out by hand
    bool crisp;
    int lastX, lastY;    // the picture pixel under the frame's bottom-right window pixel
};

// 1366 x 705: a laptop's screen less its panel and title bar; 1920 x 1080 fullscreen, s = 1.40625.
const WindowShape shapes[] = {
    {"1024 x 768, the picture's own size", 1024, 768, {0, 0, 1024, 768}, true, 1023, 767},
    {"1366 x 705, bars left and right, s < 1", 1366, 705, {213, 0, 940, 705}, false, 1023, 767},
    {"2048 x 1536, twice the size", 2048, 1536, {0, 0, 2048, 1536}, true, 1023, 767},
    {"1920 x 1080 fullscreen", 1920, 1080, {240, 0, 1440, 1080}, false, 1023, 767},
    {"800 x 800, bars above and below", 800, 800, {0, 100, 800, 600}, false, 1023, 767},
};

// The window pixel over the middle of a picture pixel.
void pictureToWindow(const PictureFrame& frame, int x, int y, int& windowX, int& windowY)
{
    windowX = frame.x + static_cast<int>((x + 0.5) * frame.width / picture.width);
    windowY = frame.y + static_cast<int>((y + 0.5) * frame.height / picture.height);
}

// At picture scales below 1 one window pixel covers more than one picture pixel, so the window pixel
// over a picture pixel's middle may stand for its neighbour.
int slack(const PictureFrame& frame) { return frame.width < picture.width ? 1 : 0; }

struct Probe {
    const char* name;
    int x, y;  // in the picture
    HotZone zone;
};
const Probe zoneMiddles[] = {
    {"board", 512, 461, ZoneBoard},
    {"exit button", 986, 38, ZoneExit},
    {"speed button", 46, 103, ZoneSpeed},
    {"OK button", 409, 563, ZoneOk},
    {"between the buttons", 700, 100, ZoneNone},
};

bool outsidePicture(int x, int y) { return x < 0 || y < 0 || x >= picture.width || y >= picture.height; }

// Window points in the bars, beside each zone's height or width, for the shapes that have bars.
std::vector<std::pair<int, int>> barPoints(const WindowShape& shape)
{
    std::vector<std::pair<int, int>> points;
    const PictureFrame& f = shape.frame;
    for (const Probe& probe : zoneMiddles) {
        int wx = 0, wy = 0;
        pictureToWindow(f, probe.x, probe.y, wx, wy);
        if (f.x > 0) {
            points.push_back({f.x - 1, wy});
            points.push_back({0, wy});
            points.push_back({f.x + f.width, wy});
            points.push_back({shape.width - 1, wy});
        }
        if (f.y > 0) {
            points.push_back({wx, f.y - 1});
            points.push_back({wx, 0});
            points.push_back({wx, f.y + f.height});
            points.push_back({wx, shape.height - 1});
        }
    }
    return points;
}

std::vector<unsigned long long> presentedFrames;

// A hash of the whole presented picture, read in one lock, two pixels at a time (a level has about a
// thousand frames).
unsigned long long pictureHash(ALLEGRO_BITMAP* bitmap)
{
    ALLEGRO_LOCKED_REGION* pixels = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    unsigned long long hash = 1469598103934665603ull;
    const int words = al_get_bitmap_width(bitmap) * pixels->pixel_size / 8;
    for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
        const char* row = static_cast<const char*>(pixels->data) + y * pixels->pitch;
        for (int i = 0; i < words; ++i) {
            unsigned long long word;
            std::memcpy(&word, row + 8 * i, sizeof word);
            hash = (hash ^ word) * 1099511628211ull;
        }
    }
    al_unlock_bitmap(bitmap);
    return hash;
}

MouseSample inWindow(const PictureFrame& frame, MouseSample sample)
{
    pictureToWindow(frame, sample.x, sample.y, sample.x, sample.y);
    return sample;
}

// Level 1 from its start to the end of its level-complete screen: one drag solves it, a click ends
// the screen once its hint shows. Every presented picture is kept as a hash.
void playLevelOneThrough(const WindowShape& shape)
{
    resetEverything();
    scriptWindowSize(shape.width, shape.height);
    presentedFrames.clear();
    scriptOnPresent([](int) { presentedFrames.push_back(pictureHash(screenBitmap())); });
    // The level takes about a thousand frames; a click that misses would keep the last screen going.
    scriptSetLimits(3000, 20000);
    startAtLevel(1);
    game.board = game.target;
    rotateRowLeft(game.board, 1);
    redrawBoard();
    for (MouseSample s : {pressAt(450, 350), pressAt(460, 352), pressAt(470, 355)})
        scriptQueueMouse(inWindow(shape.frame, s));
    const double now = scriptClock();
    scriptMouseFrom(now + 2.0, inWindow(shape.frame, releaseAt(700, 100)));
    scriptMouseFrom(now + 9.0, inWindow(shape.frame, pressAt(700, 100)));
    scriptMouseFrom(now + 9.2, inWindow(shape.frame, releaseAt(700, 100)));
    try {
        EXPECT_FALSE(playLevel());
    } catch (const ScriptStop& stop) {
        ADD_FAILURE() << "the level did not end: " << stop.why;
    }
}
}  // namespace

TEST(WindowScaling, ThePictureItsBarsAndThePointerInEveryWindowShape)
{
    for (const WindowShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const PictureFrame f = frameInWindow(picture, shape.width, shape.height);
        EXPECT_EQ(f.x, shape.frame.x);
        EXPECT_EQ(f.y, shape.frame.y);
        EXPECT_EQ(f.width, shape.frame.width);
        EXPECT_EQ(f.height, shape.frame.height);
        EXPECT_EQ(crispFrame(picture, f), shape.crisp);
        EXPECT_DOUBLE_EQ(cursorScale(picture, f), std::max(1.0, shape.frame.width / 1024.0));
        int x = -9, y = -9;
        windowToPicture(picture, f, f.x, f.y, x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        windowToPicture(picture, f, f.x + f.width - 1, f.y + f.height - 1, x, y);
        EXPECT_EQ(x, shape.lastX);
        EXPECT_EQ(y, shape.lastY);
        for (const Probe& probe : zoneMiddles) {
            SCOPED_TRACE(probe.name);
            int wx = 0, wy = 0;
            pictureToWindow(f, probe.x, probe.y, wx, wy);
            windowToPicture(picture, f, wx, wy, x, y);
            EXPECT_LE(std::abs(probe.x - x), slack(f));
            EXPECT_LE(std::abs(probe.y - y), slack(f));
            EXPECT_EQ(zoneAt(x, y), probe.zone);
        }
        for (auto [wx, wy] : barPoints(shape)) {
            windowToPicture(picture, f, wx, wy, x, y);
            EXPECT_TRUE(outsidePicture(x, y)) << "window (" << wx << ", " << wy << ") gives (" << x << ", " << y << ")";
            EXPECT_EQ(zoneAt(x, y), ZoneNone);
        }
    }
}

TEST(WindowScaling, TheWindowStartsAtASizeTheDesktopHasRoomFor)
{
    const struct {
        const char* name;
        int roomWidth, roomHeight;  // the work area less the window's frame
        int width, height;
    } cases[] = {
        {"a bare 1024 x 768 screen, no window manager", 1024, 768, 1024, 768},
        {"1366 x 768 less a 25-pixel title bar", 1364, 743, 888, 666},
        {"1280 x 720", 1280, 720, 864, 648},
        {"800 x 600", 800, 600, 720, 540},
        {"1920 x 1080: 2x would not leave a tenth free", 1918, 1054, 1024, 768},
        {"2560 x 1600: nor here", 2558, 1574, 1024, 768},
        {"3840 x 2160 with its frame", 3838, 2134, 2048, 1536},
        {"5120 x 2880", 5118, 2854, 3072, 2304},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureSize size = startWindowSize(picture, c.roomWidth, c.roomHeight);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(size.width * 3, size.height * 4);
    }
}

using ScaledWindow = GameTest;

TEST_F(ScaledWindow, PointerZonesReachTheGameInItsOwnPixels)
{
    for (const WindowShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        resetEverything();
        scriptWindowSize(shape.width, shape.height);
        startUp();
        std::vector<std::pair<int, int>> points;
        std::vector<HotZone> zones;
        for (const Probe& probe : zoneMiddles) {
            int wx = 0, wy = 0;
            pictureToWindow(shape.frame, probe.x, probe.y, wx, wy);
            points.push_back({wx, wy});
            zones.push_back(probe.zone);
        }
        for (auto point : barPoints(shape)) {
            points.push_back(point);
            zones.push_back(ZoneNone);
        }
        for (auto [wx, wy] : points) scriptQueueMouse(pressAt(wx, wy));
        pollPointer();  // the first poll reports the snapshot from before
        for (size_t i = 0; i < points.size(); ++i) {
            pollPointer();
            EXPECT_EQ(game.hotZone, zones[i]) << "window (" << points[i].first << ", " << points[i].second << ")";
        }
    }
}

TEST_F(ScaledWindow, ALevelPlayedThroughAScaledWindowShowsTheSamePictures)
{
    playLevelOneThrough(shapes[0]);
    const std::vector<unsigned long long> designed = presentedFrames;
    ASSERT_GT(designed.size(), 500u);
    EXPECT_EQ(game.level, 2);
    // The shapes with bars or a scale other than a whole number; 2x is drawn the same way.
    for (const WindowShape& shape : shapes) {
        if (crispFrame(picture, shape.frame)) continue;
        SCOPED_TRACE(shape.name);
        playLevelOneThrough(shape);
        EXPECT_EQ(game.level, 2) << "the level was not solved";
        EXPECT_TRUE(presentedFrames == designed) << presentedFrames.size() << " frames against " << designed.size();
    }
}
