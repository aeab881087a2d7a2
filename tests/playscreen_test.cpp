// Scripted tests of the play screen: its words and marks at their places, the speed value and exit button.
#include <allegro5/allegro_font.h>

#include <string>
#include <vector>

#include "core/atlas.h"
#include "core/records.h"
#include "harness.h"
#include "screens/scramble.h"
#include "screens/playscreen.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {
// The ink a number leaves when drawn with the bold 18 font at (x, y).
Ink numberInk(int number, unsigned rgb, int x, int y, int align)
{
    return textInk(resources.fontBold18, std::to_string(number).c_str(), rgb, x, y, align);
}

constexpr unsigned composedSpeedColour = 0x3CA0A0;  // (60, 160, 160)
constexpr unsigned redrawnSpeedColour = 0x42A6A6;   // (66, 166, 166)
constexpr unsigned litSpeedColour = 0x58BCBC;       // (88, 188, 188)
constexpr unsigned levelNumberColour = 0x42A6A6;    // (66, 166, 166)

// The speed value's ink in the three colours, over the speed button.
struct SpeedInk {
    Ink composed, redrawn, lit;
};
SpeedInk speedInk(ALLEGRO_BITMAP* picture)
{
    return {inkIn(picture, composedSpeedColour, 28, 85, 40, 36), inkIn(picture, redrawnSpeedColour, 28, 85, 40, 36),
            inkIn(picture, litSpeedColour, 28, 85, 40, 36)};
}

// The level-mark row and the level number of level L: L - 1 done marks, the current mark at index
// L - 1 (at currentX), open marks after it, and the number centred at numberX. The marks come in groups
// of five, 21 pixels apart with 6 more between groups; open marks sit one pixel up and left.
void expectMarkRow(ALLEGRO_BITMAP* picture, int level, int currentX, int numberX)
{
    SCOPED_TRACE("level " + std::to_string(level));
    for (int i = 0; i < 25; ++i) {
        const int x = 405 + 21 * i + 6 * (i / 5);
        if (i < level - 1) {
            EXPECT_EQ(spriteMisfits(picture, levelMarkDone, x, 148), 0) << "done mark " << i;
        } else if (i >= level) {
            EXPECT_EQ(spriteMisfits(picture, levelMarkOpen, x - 1, 147), 0) << "open mark " << i;
        }
    }
    EXPECT_EQ(spriteMisfits(picture, levelMarkCurrent, currentX, 148), 0) << "current mark";
    EXPECT_EQ(inkIn(picture, levelNumberColour, 370, 118, 620, 29),
              numberInk(level, levelNumberColour, numberX, 122, ALLEGRO_ALIGN_CENTRE))
        << "level number";
}
}  // namespace

using PlayScreen = GameTest;

TEST_F(PlayScreen, MarkRowAndLevelNumberByLevel)
{
    startUp();
    struct Case {
        int level, currentX, numberX;
    };
    // Level 0 is the composition made before the first level, never shown.
    const Case cases[] = {{0, 384, 393}, {1, 405, 414}, {5, 489, 504}, {6, 516, 525}, {25, 933, 948}};
    for (const Case& c : cases) {
        game.level = c.level;
        buildPlayScreen();
        expectMarkRow(resources.canvas, c.level, c.currentX, c.numberX);
        // The composition draws the speed value in (60, 160, 160), left-aligned at (39, 90).
        const SpeedInk ink = speedInk(resources.canvas);
        EXPECT_EQ(ink.composed, numberInk(game.speed, composedSpeedColour, 39, 90, ALLEGRO_ALIGN_LEFT));
        EXPECT_EQ(ink.redrawn.count + ink.lit.count, 0);
    }
}

// The level opens showing the composed play screen; from the first pass on, the speed button redraws
// the value in (66, 166, 166), or (88, 188, 188) while hovered, and the exit button is drawn on the
// screen in every pass, lit while hovered, and never on canvas.
TEST_F(PlayScreen, PassesRedrawSpeedValueAndExitButtonOnTheScreenOnly)
{
    startAtLevel(25);
    expectMarkRow(screenBitmap(), 25, 933, 948);
    EXPECT_GT(speedInk(screenBitmap()).composed.count, 0);

    struct Pass {
        MouseSample reported;
        bool exitLit, speedLit;
    };
    // The level start's snapshot had no sample: the first pass reports the pointer at (0, 0).
    const Pass passes[] = {
        {{0, 0, 0}, false, false},     {{980, 30, 0}, true, false},   {{1003, 55, 0}, true, false},
        {{40, 100, 0}, false, true},   {{700, 100, 0}, false, false}, {{968, 20, 0}, false, false},
    };
    const int count = sizeof passes / sizeof passes[0];
    for (int n = 1; n < count; ++n) scriptQueueMouse(passes[n].reported);
    for (int n = 1; n < count; ++n) scriptQueueKeys({});
    scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
    struct Seen {
        int normalMisfits, litMisfits, canvasNormalMisfits, canvasLitMisfits;
        SpeedInk screen;
    };
    std::vector<Seen> seen;
    scriptOnPresent([&](int) {
        seen.push_back({spriteMisfits(screenBitmap(), exitButtonNormal, 968, 20),
                        spriteMisfits(screenBitmap(), exitButtonHover, 968, 20),
                        spriteMisfits(resources.canvas, exitButtonNormal, 968, 20),
                        spriteMisfits(resources.canvas, exitButtonHover, 968, 20), speedInk(screenBitmap())});
    });
    EXPECT_FALSE(playLevel());
    ASSERT_EQ(seen.size(), std::size_t(count)) << "one present per pass";
    const Ink value = numberInk(game.speed, redrawnSpeedColour, 39, 90, ALLEGRO_ALIGN_LEFT);
    const Ink litValue = numberInk(game.speed, litSpeedColour, 39, 90, ALLEGRO_ALIGN_LEFT);
    for (int n = 0; n < count; ++n) {
        SCOPED_TRACE("pass " + std::to_string(n + 1));
        const Seen& s = seen[n];
        EXPECT_EQ(passes[n].exitLit ? s.litMisfits : s.normalMisfits, 0);
        EXPECT_GT(passes[n].exitLit ? s.normalMisfits : s.litMisfits, 0);
        EXPECT_EQ(s.canvasNormalMisfits, 0);
        EXPECT_GT(s.canvasLitMisfits, 0);
        EXPECT_EQ(s.screen.composed.count, 0);
        if (passes[n].speedLit) {
            EXPECT_EQ(s.screen.lit, litValue);
            EXPECT_EQ(s.screen.redrawn.count, 0);
        } else {
            EXPECT_EQ(s.screen.redrawn, value);
            EXPECT_EQ(s.screen.lit.count, 0);
        }
    }
}

// The labels at their places on the composed screen and on the screen the level opens with: the fully
// covered pixels of each, in its colour, exactly where the text drawn alone at its place puts them.
TEST_F(PlayScreen, WordsAtTheirPlaces)
{
    startAtLevel(7);
    game.board = game.target;
    for (int i = 0; i < 12; ++i) game.board[i] = (game.target[i] + 1) % 6;
    countMatches();
    struct Word {
        const char* text;
        ALLEGRO_FONT* font;
        unsigned rgb;
        int x, y, align;
        int searchX, searchY, searchW, searchH;  // around the place, the text's colour nowhere else
    };
    const Word words[] = {
        {"Wzór", resources.fontBold18, 0xA0A032, 350, 70, ALLEGRO_ALIGN_LEFT, 320, 44, 130, 80},
        {"SPEED", resources.fontBold18, 0xA0A032, 14, 50, ALLEGRO_ALIGN_LEFT, 0, 30, 100, 55},
        {"12", resources.fontRegular24, 0xC8C8C8, 210, 165, ALLEGRO_ALIGN_CENTRE, 180, 160, 60, 38},
    };
    for (ALLEGRO_BITMAP* picture : {resources.canvas, screenBitmap()}) {
        SCOPED_TRACE(picture == resources.canvas ? "canvas" : "screen");
        for (const Word& w : words) {
            const Ink drawn = textInk(w.font, w.text, w.rgb, w.x, w.y, w.align);
            ASSERT_GT(drawn.count, 10) << w.text;
            EXPECT_EQ(inkIn(picture, w.rgb, w.searchX, w.searchY, w.searchW, w.searchH), drawn) << w.text;
        }
    }
}
