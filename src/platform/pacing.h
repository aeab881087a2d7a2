// The pace of the screen: rests that keep to a timeline and presents shown at most once per refresh.
//
// The game presents after every frame it draws and rests the time each animation is meant to take.
// Showing a frame costs time (a software copy, or a flip that waits for the retrace), and a loop
// with no rest of its own would otherwise spin. The pacer absorbs both, for any display:
//
// - A rest sleeps until a deadline that advances by the rest's length, so the drawing and showing
//   done in between is taken out of the rest instead of added to it. When the game has fallen more
//   than `catchUpLimit` behind (a file was loaded, another screen began), the timeline starts anew
//   rather than racing to catch up.
// - A present shows the screen at once when a refresh is due; otherwise it only marks the picture
//   as waiting. A waiting picture goes out at its due moment during a rest, or at the next input
//   snapshot. So every picture shown is a whole frame the game drew, and the last one is on the
//   screen before a longer rest has gone by and before input is looked at.
// - An input snapshot taken with no rest since the last present belongs to a loop without rests
//   of its own (the play loop, the finale): it waits for the refresh like a vsync'd flip, which
//   keeps such a loop at one pass per refresh instead of spinning; the next rest after it begins a
//   timeline of its own (a shift started from the play loop keeps its whole length).
// - Due moments lie on a grid of `refreshSeconds`. A show that itself waited more than half a
//   refresh (a flip locked to the retrace) moves the grid to just before the retrace. A show that
//   cannot wait (a copy to the window) leaves the grid where it is, however long it took: moving
//   the grid after a slow copy would only push the next show later.
#pragma once

#include <cmath>

#include <functional>

constexpr double refreshSeconds = 1.0 / 60;
// The first 60 Hz retrace after the moment t (a moment on a boundary, to within rounding, counts as
// before it, so a flip made at a retrace waits for the next one).
inline double nextRetrace(double t) { return (std::floor(t / refreshSeconds + 1e-6) + 1) * refreshSeconds; }
constexpr double catchUpLimit = 0.05;
// How long before the next retrace a flip that waits for it is started.
constexpr double flipLead = 0.003;

// What the pacer needs of a display: its clock, a sleep until a moment, and the real showing; and
// whether a show may wait for the retrace (a flip), which the pacer takes for granted if not told.
struct PaceDevice {
    std::function<double()> now;
    std::function<void(double until)> sleepUntil;
    std::function<void()> show;
    std::function<bool()> showMayWait;
};

class Pacer {
public:
    explicit Pacer(PaceDevice device) : device(std::move(device)) {}

    // The game has drawn a frame and presents it.
    void present();
    // The game rests this long after or before a frame.
    void rest(double seconds);
    // The game is about to take a keyboard or mouse snapshot.
    void beforeInput();
    // The display waited on its own (for input, with nothing to show): the next rest begins a new timeline.
    void restartTimeline() { timeline = false; }

    bool pictureWaiting() const { return waiting; }
    // Frames presented by the game, and pictures really shown.
    long framesPresented() const { return presented; }
    long picturesShown() const { return shown; }

private:
    void showNow();
    void showWhenDue();

    PaceDevice device;
    bool waiting = false;
    bool restSincePresent = false;
    bool everShown = false;
    double nextDue = 0;
    bool timeline = false;
    double deadline = 0;
    long presented = 0, shown = 0;
};

// Which shows really go out, where sending a picture costs as much as drawing one (software
// rendering). A picture the same as the one last shown is not sent again; while pictures keep
// changing (two changes in a row: an animation) the comparing pauses for a few shows, where it would
// only add its cost. A picture that changes now and then (the finale's walk moves once in sixteen
// passes) keeps being compared. The window is still repainted every `repaintSeconds` in case part of
// it was covered; such a repaint shows nothing new, so it is only owed, and the display sends it where
// its cost delays nothing (after the next input snapshot, or in a sleep with room for it).
class RepeatFilter {
public:
    static constexpr double repaintSeconds = 0.5;
    static constexpr int showsWithoutComparing = 8;

    // Before a show: whether the picture is to be compared with the one last sent.
    bool compareFirst();
    // After comparing, or with `unchanged` false when no comparison was made: whether to send it now.
    bool send(bool unchanged, double now);
    // The picture went out (a show, or an owed repaint).
    void sent(double now);
    bool repaintOwed() const { return owed; }
    // The game draws next: the screen may no longer hold the picture last sent.
    void forgetRepaint() { owed = false; }

private:
    int pause = 0;
    bool lastChanged = false;
    bool owed = false;
    double lastSent = -1;
};
