// The pace of the screen: the pacer on a virtual clock, and the game's own sequences played paced.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "harness.h"
#include "platform/pacing.h"
#include "screens/scramble.h"
#include "screens/shifts.h"
#include "draw/capture.h"
#include "screens/levelstart.h"
#include "screens/playscreen.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
// A display on a virtual clock: each show costs `cost`, and with `retrace` it then blocks until the
// next 1/60 s boundary.
struct VirtualDisplay {
    double clock = 0, cost = 0;
    bool retrace = false;
    // A copy to the window that says it cannot wait for the retrace, as a part sent to the window does.
    bool copyOnly = false;
    std::vector<double> shows, showStarts;
    Pacer pacer{PaceDevice{[this] { return clock; }, [this](double until) { clock = std::max(clock, until); },
                           [this] {
                               showStarts.push_back(clock);
                               clock += cost;
                               if (retrace) clock = nextRetrace(clock);
                               shows.push_back(clock);
                           },
                           [this] { return !copyOnly; }}};
    // One animation frame: drawing, a present, a rest (or the rest first, as the reveal does).
    void frame(double rest, bool restFirst = false)
    {
        clock += drawing;
        if (restFirst) pacer.rest(rest);
        pacer.present();
        if (!restFirst) pacer.rest(rest);
    }
    double drawing = 0.0002;
};

struct Model {
    const char* name;
    double cost;
    bool retrace;
};
const Model models[] = {{"instant", 0, false}, {"software copy", 0.006, false}, {"retrace", 0.001, true}};

double timeOf(const Model& model, int frames, double rest, bool restFirst)
{
    VirtualDisplay display;
    display.cost = model.cost;
    display.retrace = model.retrace;
    // A pass of the play loop before: its picture goes out at the next snapshot, where the sequence
    // starts (as a shift starts within a pass).
    display.pacer.present();
    display.clock += 0.003;
    display.pacer.present();
    display.pacer.beforeInput();
    const double start = display.clock;
    for (int i = 0; i < frames; ++i) display.frame(rest, restFirst);
    // Shows never come closer than a refresh (a little less where the grid moved to a retrace).
    for (size_t i = 1; i < display.shows.size(); ++i)
        EXPECT_GT(display.shows[i] - display.shows[i - 1], refreshSeconds - flipLead - 1e-9) << model.name;
    return display.clock - start;
}
}  // namespace

// The designed rest totals hold within 10% whatever a show costs: the typing (1 ms), a shift at speed
// 1 and 5, the reveal (rest before the present), the level-complete frames and the fade-in.
TEST(Pacer, SequencesKeepTheirDesignedLength)
{
    struct Sequence {
        const char* name;
        int frames;
        double rest;
        bool restFirst;
    } sequences[] = {{"typing", 4550, 0.001, false},     {"shift speed 1", 100, 0.001, false},
                     {"shift speed 5", 100, 0.005, false}, {"reveal", 768, 0.005, true},
                     {"level complete", 800, 0.01, false}, {"fade-in", 45, 0.05, true}};
    for (const Model& model : models)
        for (const Sequence& s : sequences) {
            const double designed = s.frames * s.rest;
            const double took = timeOf(model, s.frames, s.rest, s.restFirst);
            EXPECT_LE(took, 1.10 * designed) << s.name << " with " << model.name;
            EXPECT_GE(took, 0.99 * designed) << s.name << " with " << model.name;
        }
}

// A loop with no rest of its own (the play loop: snapshot, draw, present) runs once per refresh, and
// every pass's picture has gone out before the next snapshot.
TEST(Pacer, RestlessLoopRunsOncePerRefresh)
{
    for (const Model& model : models) {
        VirtualDisplay display;
        display.cost = model.cost;
        display.retrace = model.retrace;
        const int passes = 600;
        for (int i = 0; i < passes; ++i) {
            display.pacer.beforeInput();
            EXPECT_FALSE(display.pacer.pictureWaiting()) << model.name;
            display.clock += 0.005;  // the pass's drawing
            display.pacer.present();
        }
        const double rate = passes / display.clock;
        EXPECT_GT(rate, 59.0) << model.name;
        EXPECT_LT(rate, 61.0) << model.name;
    }
}

// A picture left waiting by a quick present goes out during a longer rest, at its due moment, and is
// not shown again for nothing afterwards.
TEST(Pacer, WaitingPictureGoesOutDuringLongerRest)
{
    VirtualDisplay display;
    display.pacer.present();  // shown at once: the first
    display.clock += 0.002;
    display.pacer.present();  // within the same refresh: waits
    EXPECT_TRUE(display.pacer.pictureWaiting());
    EXPECT_EQ(display.shows.size(), 1u);
    display.pacer.rest(1.0);
    ASSERT_EQ(display.shows.size(), 2u);
    EXPECT_NEAR(display.shows[1], refreshSeconds, 1e-9);
    EXPECT_NEAR(display.clock, 1.002, 1e-9);
    EXPECT_FALSE(display.pacer.pictureWaiting());
    EXPECT_EQ(display.pacer.framesPresented(), 2);
    EXPECT_EQ(display.pacer.picturesShown(), 2);
}

// After a long stall (a file loaded, a screen changed) the rests start a new timeline: the next rests
// are slept in full instead of being skipped to catch up. A short lag is caught up.
TEST(Pacer, TimelineResetsAfterStallButAbsorbsShortLag)
{
    VirtualDisplay display;
    display.pacer.rest(0.01);
    display.clock += 0.5;  // stall
    const double before = display.clock;
    display.pacer.rest(0.01);
    EXPECT_NEAR(display.clock - before, 0.01, 1e-9);

    display.clock += 0.02;  // a show or a drawing that took longer than the rest
    const double late = display.clock;
    display.pacer.rest(0.01);
    EXPECT_NEAR(display.clock, late, 1e-9);  // no sleep: behind the timeline
    display.pacer.rest(0.01);
    display.pacer.rest(0.01);
    EXPECT_NEAR(display.clock, before + 0.04, 1e-9);  // back on it
}

// A flip that waits for the retrace, started out of phase: the pacer moves its grid to lead the
// retrace by a little, so the loop keeps 60 passes a second and a flip does not eat the refresh.
TEST(Pacer, LocksOntoRetraceWithoutHalvingTheRate)
{
    VirtualDisplay display;
    display.retrace = true;
    display.clock = 0.0172;  // just after a retrace: an unmoved grid would wait almost a refresh in every flip
    for (int i = 0; i < 120; ++i) {
        display.pacer.beforeInput();
        display.clock += 0.004;
        display.pacer.present();
    }
    const double last = display.shows.back(), first = display.shows[10];
    EXPECT_NEAR((last - first) / (display.shows.size() - 11), refreshSeconds, 1e-6);
    // Once locked on, a flip waits no more than the lead, leaving the rest of the refresh to the game.
    for (size_t i = 10; i < display.shows.size(); ++i)
        EXPECT_LE(display.shows[i] - display.showStarts[i], flipLead + 1e-6);
}

// A copy to the window that takes most of a refresh (a large scaled picture, a busy machine) leaves
// the grid where it is: a shift or a reveal still shows a picture every refresh, where moving the grid
// after each slow copy, as after a flip, loses about one picture in three.
TEST(Pacer, SlowCopiesKeepTheGrid)
{
    struct Sequence {
        const char* name;
        int frames;
        double rest;
        bool restFirst;
    } sequences[] = {{"shift speed 3", 100, 0.003, false}, {"reveal", 768, 0.005, true}};
    for (const double cost : {0.009, 0.012, 0.015})
        for (const Sequence& s : sequences) {
            VirtualDisplay display;
            display.cost = cost;
            display.copyOnly = true;
            for (int i = 0; i < s.frames; ++i) display.frame(s.rest, s.restFirst);
            const double designed = s.frames * s.rest;
            EXPECT_LE(display.clock, 1.10 * designed) << s.name << ", copy of " << cost;
            EXPECT_GE(display.shows.size() / display.clock, 58.0) << s.name << ", copy of " << cost;
            // Never two shows in one refresh of the grid the first show began.
            for (size_t i = 1; i < display.showStarts.size(); ++i)
                EXPECT_GT(std::floor((display.showStarts[i] - display.showStarts[0]) / refreshSeconds + 1e-6),
                          std::floor((display.showStarts[i - 1] - display.showStarts[0]) / refreshSeconds + 1e-6))
                    << s.name << ", copy of " << cost << ", show " << i;
        }
}

namespace {
// A software-rendered window behind the repeats filter, one show per refresh: pictures are numbers,
// comparing reads the screen back as the real layer does (not during a pause).
struct FilteredWindow {
    RepeatFilter filter;
    double clock = 0;
    int inWindow = -1, lastRead = -1;
    int compares = 0, sends = 0, repaints = 0;
    void show(int picture)
    {
        clock += refreshSeconds;
        bool send = true;
        if (filter.compareFirst()) {
            ++compares;
            const bool unchanged = picture == lastRead;
            lastRead = picture;
            send = filter.send(unchanged, clock);
        }
        if (send) {
            inWindow = picture;
            ++sends;
            filter.sent(clock);
        }
    }
    void snapshot()
    {
        if (!filter.repaintOwed()) return;
        ++repaints;
        filter.sent(clock);
    }
};
}  // namespace

// Whatever the pictures do, the window holds the latest after every show; what differs is how many
// shows it took. An idle screen is sent once, an animation is sent whole with few comparisons, the
// finale's walk (a change every sixteen passes) is compared every time and sent only when it moves.
TEST(RepeatFilter, WindowAlwaysHoldsTheLatestPictureWithFewSends)
{
    struct Case {
        const char* name;
        int (*pictureAt)(int show);
        int shows, fewestSends, mostSends, mostCompares;
    } cases[] = {
        {"idle", [](int) { return 7; }, 120, 1, 1, 120},
        {"animation", [](int i) { return i; }, 100, 100, 100, 100 / (RepeatFilter::showsWithoutComparing + 2) * 2 + 2},
        {"walk", [](int i) { return i / 16; }, 160, 10, 10, 160},
        // Once still, a pause's worth of repeats at most, then nothing.
        {"animation, then still", [](int i) { return i < 50 ? i : 50; }, 100, 51,
         51 + RepeatFilter::showsWithoutComparing + 1, 100},
    };
    for (const Case& c : cases) {
        FilteredWindow window;
        for (int i = 0; i < c.shows; ++i) {
            window.show(c.pictureAt(i));
            ASSERT_EQ(window.inWindow, c.pictureAt(i)) << c.name << ", show " << i;
        }
        EXPECT_GE(window.sends, c.fewestSends) << c.name;
        EXPECT_LE(window.sends, c.mostSends) << c.name;
        EXPECT_LE(window.compares, c.mostCompares) << c.name;
    }
    FilteredWindow walk;
    for (int i = 0; i < 160; ++i) walk.show(i / 16);
    EXPECT_EQ(walk.compares, 160);
}

// An unchanged picture is still repainted twice a second, but only where the display says the screen
// holds it (after the snapshot that follows the show); once the game may draw again, the repaint waits.
TEST(RepeatFilter, RepaintIsOwedTwiceASecondAndForgottenWhenTheGameDraws)
{
    FilteredWindow window;
    for (int i = 0; i < 120; ++i) {
        window.show(3);
        window.snapshot();
    }
    EXPECT_EQ(window.sends, 1);
    EXPECT_GE(window.repaints, 3);  // two seconds: at 0.5, 1.0 and 1.5 s after the first, give or take a refresh
    EXPECT_LE(window.repaints, 4);

    FilteredWindow drawnOver;
    for (int i = 0; i < 120; ++i) {
        drawnOver.show(3);
        drawnOver.filter.forgetRepaint();
        drawnOver.snapshot();
    }
    EXPECT_EQ(drawnOver.repaints, 0);
    EXPECT_FALSE(drawnOver.filter.repaintOwed());
    drawnOver.show(3);  // owed again at the next unchanged show, since none went out
    EXPECT_TRUE(drawnOver.filter.repaintOwed());
}

namespace {
unsigned long long screenHash() { return pictureHash(screenBitmap()); }

// Every frame the game presents and every picture the layer shows, as hashes in order.
struct PictureLog {
    std::vector<unsigned long long> drawn, shown;
    std::vector<double> shownAt;
    std::vector<size_t> shownBeforePresent;
    void start()
    {
        scriptOnPresent([this](int) {
            drawn.push_back(screenHash());
            shownBeforePresent.push_back(shown.size());
        });
        scriptOnShow([this](int) {
            shown.push_back(screenHash());
            shownAt.push_back(scriptClock());
        });
    }
    void expectShownWereDrawn(const char* model) const
    {
        const std::set<unsigned long long> frames(drawn.begin(), drawn.end());
        for (unsigned long long picture : shown) EXPECT_TRUE(frames.count(picture)) << model;
    }
};

struct PacedModel {
    const char* name;
    ScriptPacing pacing;
    double cost;
};
const PacedModel pacedModels[] = {{"software copy", ScriptPacing::Paced, 0.005}, {"retrace", ScriptPacing::Retrace, 0.001}};
}  // namespace

class PacedGame : public GameTest {};

// A level start played paced: the reveal's last frame goes out during the scramble's one-second rest,
// every picture shown is one the game drew, fewer are shown than drawn, and the sequence keeps its
// designed length (768 x 5 ms and the fade steps, 1 s, 45 x 10 ms, with the capture free here).
TEST_F(PacedGame, LevelStartShowsOnlyDrawnFramesAndItsLastRevealFrame)
{
    for (const PacedModel& model : pacedModels) {
        resetEverything();
        startUp();
        buildPlayScreen();
        game.level = 4;
        captureScreen();
        scriptPace(model.pacing, model.cost);
        PictureLog log;
        log.start();
        startLevel();
        const unsigned long long lastRevealFrame = log.drawn.back();
        const double revealEnd = scriptClock();
        const size_t revealFrames = log.drawn.size();
        scrambleBoard();
        log.expectShownWereDrawn(model.name);
        // The last picture out before the first tile is placed is the reveal's last frame, in time.
        const size_t shownBeforeTiles = log.shownBeforePresent[revealFrames];
        ASSERT_GT(shownBeforeTiles, 0u);
        EXPECT_EQ(log.shown[shownBeforeTiles - 1], lastRevealFrame) << model.name;
        EXPECT_LT(log.shownAt[shownBeforeTiles - 1], revealEnd + refreshSeconds + model.cost + 1e-9) << model.name;
        EXPECT_LT(log.shown.size(), log.drawn.size() / 2) << model.name;
        const double designed = 768 * 0.005 + 39 * 0.001 + 1.0 + 45 * 0.01;  // divisor 20: 39 fade steps
        EXPECT_LE(scriptClock(), 1.10 * designed) << model.name;
        EXPECT_GE(scriptClock(), designed) << model.name;
    }
}

// Shifts at speeds 1, 3 and 5, one after the other as the play loop runs them, keep their designed
// length (no shift is cut short to make up for the one before); the loop's present after a shift and
// its next snapshot put the finished board on the screen before input is looked at again.
TEST_F(PacedGame, ShiftsKeepPaceAndTheirResultIsShownBeforeTheNextSnapshot)
{
    for (const PacedModel& model : pacedModels) {
        resetEverything();
        startAtLevel(2);
        scriptPace(model.pacing, model.cost);
        PictureLog log;
        log.start();
        KeyboardSnapshot keys;
        readKeyboard(&keys);  // the play loop's pass begins
        for (int speed : {1, 3, 5}) {
            game.speed = speed;
            game.selectedLine = speed % 5;
            const size_t drawnBefore = log.drawn.size();
            const double start = scriptClock();
            shiftRowRight();
            const double took = scriptClock() - start;
            EXPECT_LE(took, 1.10 * 0.1 * speed) << model.name << " speed " << speed;
            EXPECT_GE(took, 0.1 * speed - 1e-9) << model.name << " speed " << speed;
            countMatches();
            presentScreen();
            readKeyboard(&keys);
            ASSERT_FALSE(log.shown.empty());
            EXPECT_EQ(log.shown.back(), log.drawn.back()) << model.name << " speed " << speed;
            EXPECT_LT(log.shown.size(), log.drawn.size() - drawnBefore) << model.name << " speed " << speed;
        }
        log.expectShownWereDrawn(model.name);
    }
}

// Unpaced (the default), every present is a shown picture and the clock moves by the rests alone.
TEST_F(PacedGame, UnpacedShowsEveryPresent)
{
    startAtLevel(1);
    const int shownBefore = scriptShows(), presentsBefore = scriptPresents();
    const double before = scriptClock();
    game.speed = 2;
    game.selectedLine = 0;
    shiftColumnDown();
    EXPECT_EQ(scriptShows() - shownBefore, 100);
    EXPECT_EQ(scriptPresents() - presentsBefore, 100);
    EXPECT_NEAR(scriptClock() - before, 0.2, 1e-9);
}
