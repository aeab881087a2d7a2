// Scripted plays of the play loop's still passes: a pass that would draw the picture already on the
// screen draws nothing and sends nothing, and every picture presented stays what a full pass draws.
#include <allegro5/allegro.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/atlas.h"
#include "core/records.h"
#include "harness.h"
#include "screens/playpass.h"
#include "shell/game.h"

namespace {
constexpr double pass = 1.0 / 60;

// When the stretches of the play below begin, after the level opened at `t`.
struct Course {
    double t;
    double idleFrom() const { return t + 0.2; }
    double pointerFrom() const { return t + 0.5; }
    double dragFrom() const { return t + 1.1; }
    double exitHoverAt() const { return t + 4.0; }
    double speedClickAt() const { return t + 5.3; }
    double speedKeyAt() const { return t + 6.5; }
    double cursorKeyAt() const { return t + 7.2; }
    double cursorHiddenAt() const { return t + 8.2; }
    double escapeAt() const { return t + 9.0; }
};

// Level 3 opened, then, on the clock (a present costs a refresh, as one pass of the loop takes): the
// player idle, the pointer moving over the board without a button, a drag of row 2, idle again, the
// pointer over the exit button and over the speed button, a click on it, S, an arrow that shows the
// cell cursor, idle with it, the pointer moving over the board (which hides it), and Escape.
Course playTheCourse(bool everyPassFull, const std::function<void(int)>& onPresent,
                     const std::function<void()>& watch = nullptr)
{
    resetEverything();
    if (watch) watch();
    scriptSetCalendar(1234567);
    startAtLevel(3);
    scriptSetPresentCost(pass);
    const Course c{scriptClock()};
    const MouseSample away{700, 150, 0};
    scriptMouseFrom(c.t, away);
    for (int i = 0; i < 30; ++i) scriptMouseFrom(c.pointerFrom() + i * 0.02, {120 + 25 * i, 260 + 11 * i, 0});
    scriptMouseFrom(c.dragFrom(), {150, 450, 1});
    scriptMouseFrom(c.dragFrom() + 0.1, {175, 452, 1});
    scriptMouseFrom(c.dragFrom() + 0.3, {175, 452, 0});
    scriptMouseFrom(c.dragFrom() + 0.4, away);
    scriptMouseFrom(c.exitHoverAt(), {980, 35, 0});
    scriptMouseFrom(c.exitHoverAt() + 0.4, away);
    scriptMouseFrom(c.speedClickAt() - 0.3, {40, 100, 0});
    scriptMouseFrom(c.speedClickAt() + 0.3, away);
    scriptKeysFrom(c.speedKeyAt(), {ALLEGRO_KEY_S});
    scriptKeysFrom(c.speedKeyAt() + 0.05, {});
    scriptKeysFrom(c.cursorKeyAt(), {ALLEGRO_KEY_RIGHT});
    scriptKeysFrom(c.cursorKeyAt() + 0.05, {});
    for (int i = 0; i < 10; ++i) scriptMouseFrom(c.cursorHiddenAt() + i * 0.02, {400 + 7 * i, 400, 0});
    scriptKeysFrom(c.escapeAt(), {ALLEGRO_KEY_ESCAPE});
    // The click on the speed button by snapshots: the button waits for its release without a rest.
    scriptOnMouseRead([c, everyPassFull, clicked = false](int) mutable {
        if (everyPassFull) forgetPlayPass();
        if (clicked || scriptClock() < c.speedClickAt()) return;
        clicked = true;
        for (int buttons : {1, 1, 0}) scriptQueueMouse({40, 100, buttons});
    });
    scriptOnPresent(onPresent);
    playLevel();
    scriptOnPresent(nullptr);
    scriptOnMouseRead(nullptr);
    return c;
}
}  // namespace

using PlayPass = GameTest;

// The same play with every pass drawn in full, as the loop always drew, and with still passes: the
// same pictures at the same presents, idle stretches, the drag, the keys and the clicks included.
TEST_F(PlayPass, StillPassesPresentThePicturesOfFullPasses)
{
    std::vector<std::pair<double, unsigned long long>> full, still;
    playTheCourse(true, [&](int) { full.push_back({scriptClock(), pictureHash(screenBitmap())}); });
    const Course c = playTheCourse(false, [&](int) { still.push_back({scriptClock(), pictureHash(screenBitmap())}); });
    ASSERT_EQ(still.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(still[i].first, full[i].first) << "present " << i;
        ASSERT_EQ(still[i].second, full[i].second) << "present " << i << " at " << still[i].first - c.t << " s";
    }
    int changes = 0;
    for (size_t i = 1; i < full.size(); ++i) changes += full[i].second != full[i - 1].second;
    EXPECT_GE(changes, 100) << "the drag's frames, the cursor, the speed and the exit button's light";
}

// What the window is sent: nothing while the player is idle or only moves the pointer over the board,
// with the cell cursor shown or not; and the window, kept only from what each show sends, always holds
// the screen's picture.
TEST_F(PlayPass, IdlePassesSendNothingAndTheWindowAlwaysHoldsThePicture)
{
    std::vector<std::pair<double, long>> sent;
    const Course c = playTheCourse(false, nullptr, [&] {
        scriptModelWindow(true);
        scriptOnShow([&](int) { sent.push_back({scriptClock(), scriptPixelsSent()}); });
    });
    scriptOnShow(nullptr);
    EXPECT_EQ(scriptWindowMismatches(), 0);
    auto sentBetween = [&](double from, double to) {
        long first = -1, last = -1;
        for (const auto& [time, pixels] : sent) {
            if (time < from || time > to) continue;
            if (first < 0) first = pixels;
            last = pixels;
        }
        return last - first;
    };
    EXPECT_EQ(sentBetween(c.idleFrom(), c.pointerFrom()), 0) << "idle";
    EXPECT_EQ(sentBetween(c.pointerFrom(), c.dragFrom()), 0) << "the pointer moving over the board";
    EXPECT_GT(sentBetween(c.dragFrom(), c.dragFrom() + 2.5), 0) << "the drag";
    EXPECT_EQ(sentBetween(c.dragFrom() + 2.5, c.exitHoverAt()), 0) << "idle after the drag";
    EXPECT_GT(sentBetween(c.exitHoverAt(), c.speedKeyAt() + 0.5), 0) << "the buttons' lights and the speed";
    EXPECT_EQ(sentBetween(c.cursorKeyAt() + 0.3, c.cursorHiddenAt()), 0) << "idle with the cursor shown";
    EXPECT_EQ(sentBetween(c.cursorHiddenAt() + 0.1, c.escapeAt()), 0) << "the pointer moving again, the cursor hidden";
}
