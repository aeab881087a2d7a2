// Tests of the pointer and its buttons: hot zones, the poll, the drag recogniser, the speed button.
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/music.h"
#include "core/records.h"
#include "harness.h"
#include "input/pointer.h"
#include "screens/buttons.h"
#include "shell/game.h"

TEST(Zones, EdgesAndOverlaps)
{
    struct Case {
        int x, y;
        HotZone zone;
    };
    const Case cases[] = {
        {52, 300, ZoneNone},  {53, 300, ZoneBoard},  {972, 300, ZoneBoard}, {973, 300, ZoneNone},
        {500, 205, ZoneNone}, {500, 206, ZoneBoard}, {500, 716, ZoneBoard}, {500, 717, ZoneNone},
        {400, 560, ZoneOk},   {353, 547, ZoneOk},    {466, 579, ZoneOk},    {352, 547, ZoneBoard},
        {467, 579, ZoneBoard}, {969, 21, ZoneExit},  {1003, 55, ZoneExit},  {968, 21, ZoneNone},
        {1004, 55, ZoneNone}, {28, 85, ZoneNone},    {29, 86, ZoneSpeed},   {63, 120, ZoneSpeed},
        {64, 120, ZoneNone},  {-5, -5, ZoneNone},
    };
    for (const Case& c : cases) EXPECT_EQ(zoneAt(c.x, c.y), c.zone) << c.x << "," << c.y;
}

using Poll = GameTest;

// The poll reports the snapshot the previous poll took and classifies that point, never the fresh one.
TEST_F(Poll, ReportsTheSnapshotBeforeTheNewest)
{
    auto expectReported = [](int x, int y, int buttons, HotZone zone) {
        EXPECT_EQ(game.mouseX, x);
        EXPECT_EQ(game.mouseY, y);
        EXPECT_EQ(game.mouseButtons, buttons);
        EXPECT_EQ(game.hotZone, zone);
    };
    game.mouseState.x = 400;
    game.mouseState.y = 560;
    game.mouseState.buttons = 1;
    scriptQueueMouse(MouseSample{980, 30, 0});
    pollPointer();
    expectReported(400, 560, 1, ZoneOk);
    // The fresh snapshot waits in mouseState for the next poll.
    EXPECT_EQ(game.mouseState.x, 980);
    EXPECT_EQ(game.mouseState.buttons, 0);
    scriptQueueMouse(MouseSample{40, 100, 1});
    pollPointer();
    expectReported(980, 30, 0, ZoneExit);
}

// One pass of the recogniser with the pointer reported at (x, y) and the given buttons.
static void pass(int x, int y, int buttons)
{
    game.mouseX = x;
    game.mouseY = y;
    game.mouseButtons = buttons;
    game.hotZone = zoneAt(x, y);
    updateDrag();
}

struct DragCase {
    int dx, dy;
    bool left, right, up, down;
};

TEST(Drag, ThresholdsFromThePressPoint)
{
    const DragCase cases[] = {
        {15, 0, false, false, false, false},  {16, 0, false, true, false, false},
        {-16, 0, true, false, false, false},  {0, -16, false, false, true, false},
        {0, 16, false, false, false, true},   {30, 25, false, false, false, false},
        {30, 24, false, true, false, false},  {20, 20, false, true, false, true},
        {-24, -24, true, false, true, false}, {24, -16, false, true, true, false},
        {-15, 15, false, false, false, false},
    };
    for (const DragCase& c : cases) {
        resetDrag();
        pass(450, 350, 1);
        ASSERT_TRUE(dragState.tracking);
        pass(450 + c.dx, 350 + c.dy, 1);
        EXPECT_EQ(dragState.moveLeft, c.left) << c.dx << "," << c.dy;
        EXPECT_EQ(dragState.moveRight, c.right) << c.dx << "," << c.dy;
        EXPECT_EQ(dragState.moveUp, c.up) << c.dx << "," << c.dy;
        EXPECT_EQ(dragState.moveDown, c.down) << c.dx << "," << c.dy;
    }
}

TEST(Drag, TrackingFollowsThePrimaryButtonAloneOverTheBoard)
{
    resetDrag();
    pass(450, 350, 3);  // two buttons: no tracking
    EXPECT_FALSE(dragState.tracking);
    pass(400, 560, 1);  // over the OK zone inside the board: no tracking
    EXPECT_FALSE(dragState.tracking);
    pass(450, 350, 1);
    EXPECT_TRUE(dragState.tracking);
    pass(480, 350, 3);  // another mask neither stops tracking nor moves the press point
    EXPECT_TRUE(dragState.tracking);
    EXPECT_EQ(dragState.startX, 450);
    EXPECT_TRUE(dragState.moveRight);  // the comparison runs in every pass
    pass(480, 350, 0);
    EXPECT_FALSE(dragState.tracking);
    EXPECT_TRUE(dragState.moveRight);  // left as it was until tracking starts again
    pass(300, 300, 1);
    EXPECT_EQ(dragState.startX, 300);
    EXPECT_FALSE(dragState.moveRight);
}

using SpeedButton = GameTest;

TEST_F(SpeedButton, CyclesAndRests)
{
    startAtLevel(1);
    struct Case {
        int speed;
        HotZone zone;
        int buttons;
        bool sKey;
        int after;
        std::vector<double> rests;
    };
    const Case cases[] = {
        {3, ZoneSpeed, 1, false, 4, {0.1}},      {5, ZoneSpeed, 1, false, 1, {0.1}},
        {2, ZoneSpeed, 1, true, 3, {0.1, 0.2}},  {2, ZoneBoard, 0, true, 3, {0.1, 0.2}},
        {2, ZoneSpeed, 3, false, 2, {}},         {4, ZoneSpeed, 0, false, 4, {}},
        {9, ZoneNone, 0, true, 1, {0.1, 0.2}},
    };
    for (const Case& c : cases) {
        game.speed = c.speed;
        game.hotZone = c.zone;
        game.mouseButtons = c.buttons;
        game.keyboardState = KeyboardSnapshot{};
        if (c.sKey) scriptQueueKeys({ALLEGRO_KEY_S});
        else scriptQueueKeys({});
        readKeyboard(&game.keyboardState);
        // The wait for the release polls until a snapshot with every button up is reported.
        game.mouseState = ALLEGRO_MOUSE_STATE{};
        game.mouseState.buttons = c.buttons;
        scriptQueueMouse(MouseSample{40, 100, c.buttons});
        scriptQueueMouse(releaseAt(40, 100));
        const auto before = scriptRests().size();
        const int clicks = clickRequests();
        handleSpeedButton();
        EXPECT_EQ(game.speed, c.after) << c.speed;
        const std::vector<double> rests(scriptRests().begin() + before, scriptRests().end());
        EXPECT_EQ(rests, c.rests) << c.speed;
        EXPECT_EQ(clickRequests() - clicks, c.rests.empty() ? 0 : 1);
        if (!c.rests.empty() && c.buttons) {
            EXPECT_EQ(game.mouseButtons, 0);
        }
        EXPECT_EQ(al_get_target_bitmap(), screenBitmap());
        // The value on screen is the new one: canvas was copied to the screen.
        EXPECT_EQ(regionHash(screenBitmap(), 28, 85, 36, 36), regionHash(resources.canvas, 28, 85, 36, 36));
        scriptReset();
    }
}

namespace {
constexpr unsigned redrawnSpeedColour = 0x42A6A6;  // (66, 166, 166)
constexpr unsigned litSpeedColour = 0x58BCBC;      // (88, 188, 188)

// The value's ink in one colour over the speed button, and the ink the value should leave there.
Ink speedValueInk(ALLEGRO_BITMAP* picture, unsigned rgb) { return inkIn(picture, rgb, 28, 85, 40, 36); }
Ink speedValueDrawn(int speed, unsigned rgb)
{
    return textInk(resources.fontBold18, std::to_string(speed).c_str(), rgb, 39, 90, ALLEGRO_ALIGN_LEFT);
}
}  // namespace

// Five activations in five passes of the play loop, by the S key (the pointer away from the button) and
// by clicks on the button: 4, 5, 1, 2, 3, 4. The frame each pass presents shows the new value lit.
TEST_F(SpeedButton, FiveActivationsGoRoundAndEachFrameShowsTheNewValueLit)
{
    startAtLevel(1);
    const int expected[] = {5, 1, 2, 3, 4};
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the S key" : "clicks on the button");
        game.speed = 4;
        game.keyboardState = KeyboardSnapshot{};
        // Pass 1 reports the level start's snapshot; passes 2 to 6 activate; pass 7 reads Escape.
        scriptQueueKeys({});
        for (int n = 0; n < 5; ++n) {
            if (byKey) {
                scriptQueueKeys({ALLEGRO_KEY_S});
                scriptQueueMouse(releaseAt(700, 100));
            } else {
                scriptQueueKeys({});
                // Each click: down in the pass's snapshot, up at the wait for the release.
                scriptQueueMouse(pressAt(40, 100));
                scriptQueueMouse(releaseAt(40, 100));
            }
        }
        scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
        struct Frame {
            int speed;
            Ink lit, redrawn;
        };
        std::vector<Frame> frames;
        scriptOnPresent([&](int) {
            frames.push_back({game.speed, speedValueInk(screenBitmap(), litSpeedColour),
                              speedValueInk(screenBitmap(), redrawnSpeedColour)});
        });
        const int clicks = clickRequests();
        EXPECT_FALSE(playLevel());
        scriptOnPresent(nullptr);
        EXPECT_EQ(clickRequests() - clicks, 5);
        ASSERT_EQ(frames.size(), 7u) << "one present per pass";
        for (int n = 0; n < 5; ++n) {
            const Frame& f = frames[n + 1];
            SCOPED_TRACE("activation " + std::to_string(n + 1));
            EXPECT_EQ(f.speed, expected[n]);
            EXPECT_EQ(f.lit, speedValueDrawn(expected[n], litSpeedColour));
            EXPECT_EQ(f.redrawn.count, 0);
        }
        EXPECT_EQ(game.speed, 4);
    }
}
