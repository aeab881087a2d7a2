// Scripted plays of the key list on every screen (the picture beneath comes back to the last pixel, and
// the key that closes it does nothing else) and of the level list (replaying keeps the progress).
#include <allegro5/allegro_image.h>

#include <cstdlib>
#include <string>

#include "audio/music.h"
#include "core/colours.h"
#include "core/records.h"
#include "draw/capture.h"
#include "files/progress.h"
#include "files/settings.h"
#include "harness.h"
#include "input/panels.h"
#include "puzzle/grid.h"
#include "puzzle/history.h"
#include "screens/endscreens.h"
#include "screens/playscreen.h"
#include "screens/startpages.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {
constexpr unsigned rgbOf(Rgb c) { return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b; }

bool panelOnScreen()
{
    const int y = panelArea.y + panelArea.h / 2;
    return screenPixel(panelArea.x, y) == rgbOf(panelFrameColour) &&
           screenPixel(panelArea.x + panelArea.w, y) == rgbOf(panelFrameColour);
}

// Pixels of the colour in the band of the panel's moves-and-best line.
int figurePixels()
{
    int count = 0;
    for (int y = panelArea.y + panelFiguresY; y < panelArea.y + panelFiguresY + 24; ++y)
        for (int x = panelArea.x; x < panelArea.x + panelArea.w; x += 2) count += screenPixel(x, y) == rgbOf(panelFigureColour);
    return count;
}

// Watches the presents between `from` and `to` on the clock: the last picture shown before a panel,
// the panel itself, and the first picture after it, which must be the one before.
struct PanelWatch {
    double from, to;
    ALLEGRO_BITMAP* lastPlain = nullptr;
    ALLEGRO_BITMAP* before = nullptr;
    bool panelShown = false;
    int opened = 0, closed = 0, differing = -1, figures = -1;
    std::string name;

    void present()
    {
        if (scriptClock() < from || scriptClock() > to) return;
        const bool panel = panelOnScreen();
        if (panel && !panelShown) {
            ++opened;
            std::swap(before, lastPlain);
            figures = figurePixels();
            if (const char* shots = std::getenv("PLEXARO_SHOTS"))
                al_save_bitmap((std::string(shots) + "/panel_" + name + ".png").c_str(), screenBitmap());
        } else if (!panel && panelShown) {
            ++closed;
            differing = before ? differingPixels(before, screenBitmap(), 0, 0, screenWidth, screenHeight, 0) : -1;
        }
        if (!panel) {
            if (lastPlain) al_destroy_bitmap(lastPlain);
            lastPlain = pictureCopy(screenBitmap());
        }
        panelShown = panel;
    }
    void watch()
    {
        scriptOnPresent([this](int) { present(); });
    }
    ~PanelWatch()
    {
        scriptOnPresent(nullptr);
        if (lastPlain) al_destroy_bitmap(lastPlain);
        if (before) al_destroy_bitmap(before);
    }
};

// F1 at `at`, let go, `closer` pressed and let go: the panel opens once and the picture comes back.
void keyListAt(double at, int closer)
{
    scriptKeysFrom(at, {ALLEGRO_KEY_F1});
    scriptKeysFrom(at + 0.1, {});
    scriptKeysFrom(at + 0.2, {closer});
    scriptKeysFrom(at + 0.3, {});
}

void expectOpenedAndRestored(const PanelWatch& watch)
{
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(watch.closed, 1);
    EXPECT_EQ(watch.differing, 0) << "the picture after the key list differs from the one before";
}
}  // namespace

using KeyList = GameTest;

TEST_F(KeyList, OnTheIntroPageEscapeClosesItAndTheWaitGoesOn)
{
    startUp();
    scriptMouseFrom(0, releaseAt(700, 100));
    keyListAt(8.0, ALLEGRO_KEY_ESCAPE);
    scriptMouseFrom(10.0, pressAt(400, 560));
    PanelWatch watch{7.0, 9.0};
    watch.name = "intro";
    watch.watch();
    introScreen();
    expectOpenedAndRestored(watch);
    EXPECT_EQ(watch.figures, 0) << "no level is being played: no moves line";
    EXPECT_GT(scriptClock(), 10.0);
}

TEST_F(KeyList, InPlayWithTheMovesAndEscapeThenDoesNothingElse)
{
    startAtLevel(4);
    scriptSetPresentCost(0.001);
    const double t = scriptClock();
    keyListAt(t + 0.1, ALLEGRO_KEY_ESCAPE);
    scriptKeysFrom(t + 1.0, {ALLEGRO_KEY_ESCAPE});
    PanelWatch watch{t, t + 0.9};
    watch.name = "play";
    watch.watch();
    EXPECT_FALSE(playLevel());
    expectOpenedAndRestored(watch);
    EXPECT_GT(watch.figures, 0) << "the moves and best of the level are missing";
    EXPECT_GE(scriptClock(), t + 1.0) << "Escape closing the list also ended play";
}

TEST_F(KeyList, OnTheLevelCompleteScreenEnterClosesItAndTheScreenWaitsForTheNextEnter)
{
    startAtLevel(2);
    const double t = queueOneDragSolve();
    keyListAt(t + 12.0, ALLEGRO_KEY_ENTER);
    scriptKeysFrom(t + 14.0, {ALLEGRO_KEY_ENTER});
    PanelWatch watch{t + 11.0, t + 13.0};
    watch.name = "levelcomplete";
    watch.watch();
    EXPECT_FALSE(playLevel());
    expectOpenedAndRestored(watch);
    EXPECT_EQ(game.level, 3);
    EXPECT_GE(scriptClock(), t + 14.0) << "the Enter that closed the list also ended the screen";
}

TEST_F(KeyList, InTheFinaleAnyKeyClosesIt)
{
    startUp();
    game.level = levelCount;
    buildPlayScreen();
    captureScreen();
    game.level = afterLastLevel;
    game.fadeStepDivisor = 13;
    scriptSetPresentCost(0.02);
    keyListAt(30.0, ALLEGRO_KEY_K);
    scriptKeysFrom(80.0, {ALLEGRO_KEY_ESCAPE});
    PanelWatch watch{29.5, 31.0};
    watch.name = "finale";
    watch.watch();
    finaleScreen();
    expectOpenedAndRestored(watch);
}
