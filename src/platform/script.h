// Control of the scripted display-and-input layer: no window, scripted input, a virtual clock.
//
// Tests play the real game code through it frame-exact: input comes from queues (one entry per
// snapshot) or from timelines (by virtual time), every rest advances the clock, every present is
// counted and can be inspected through screenBitmap().
#pragma once

#include <ctime>
#include <functional>
#include <vector>

struct MouseSample {
    int x = 0, y = 0, buttons = 0;
};

// Thrown by the layer to stop a run that went past its limits; a scripted test ends a game this way.
struct ScriptStop {
    const char* why;
};

// Back to time 0, no input, no counters, calendar time 0, present cost 0, default limits.
void scriptReset();
void scriptSetCalendar(std::time_t seconds);
// Virtual seconds each present costs (the real flip is not free).
void scriptSetPresentCost(double seconds);
// Makes the next window fail to open.
void scriptFailWindow(bool fail);
// Stops the run (throws ScriptStop) once this many presents or input reads have happened.
void scriptSetLimits(int presents, int reads);

// Mouse: each snapshot takes the next queued sample; with the queue empty, the timeline's latest
// sample at or before the virtual time; with neither, the last sample given.
void scriptQueueMouse(MouseSample sample);
void scriptMouseFrom(double time, MouseSample sample);
// Keyboard: the same for the set of keys held down (Allegro key codes).
void scriptQueueKeys(std::vector<int> keys);
void scriptKeysFrom(double time, std::vector<int> keys);

// The modelled window's inside size; the picture's own by default and after scriptReset. Mouse samples
// are then given in the window's pixels and reach the game mapped into the picture (scaling.h), as the
// real window maps them.
void scriptWindowSize(int width, int height);
// The player closes the window (its close control, or Ctrl+Q) at this virtual time. It is heard at the
// first present, rest or input snapshot from then on: the game's close action runs and the run ends
// with ScriptStop "window closed", where the real window ends the process with status 0.
void scriptCloseWindowAt(double time);
// The player presses F11 at this virtual time, heard the same way: fullscreen switches.
void scriptSwitchFullscreenAt(double time);
bool scriptWindowClosed();

// Opt-in pacing, the same as the real window's: rests kept to a timeline and presents shown at most
// once per refresh. Off (Unpaced) by default and after scriptReset: every present is then a shown
// frame and every rest advances the clock by its length. When paced, each show costs `showCost`
// virtual seconds, and with Retrace it then blocks until the next 1/60 s boundary, as a vsync'd flip.
enum class ScriptPacing { Unpaced, Paced, Retrace };
void scriptPace(ScriptPacing pacing, double showCost = 0);
// Pictures really shown when paced (equal to scriptPresents() when unpaced); the hook is called after
// each, with the number shown so far, while screenBitmap() still holds the picture.
int scriptShows();
void scriptOnShow(std::function<void(int)> hook);

// The window as the real layer keeps it: off by default and after scriptReset. On, a picture of its
// own, starting as the screen is now, to which each show copies only the areas the game drew since
// the last show (selectScreen, selectScreenArea, screenBitmap); a show after which it differs from
// the screen is counted, as a drawing the window would never have been sent.
void scriptModelWindow(bool on);
int scriptWindowMismatches();
// Pixels of the picture sent to the window so far: the areas drawn since each show (a test that
// counts them reads pixels in its hooks through its own copy, as screenBitmap() counts as drawing).
long scriptPixelsSent();

// Called after every present with the number of presents so far.
void scriptOnPresent(std::function<void(int)> hook);
// Called at every mouse snapshot, before the sample is chosen; lets a test steer input by state.
void scriptOnMouseRead(std::function<void(int)> hook);

int scriptPresents();
int scriptMouseReads();
int scriptKeyboardReads();
// Keyboard snapshots taken by peekKeyboard, which read the timeline (or the last keys) and leave the queue.
int scriptKeyboardPeeks();
double scriptClock();
const std::vector<double>& scriptRests();
bool scriptCursorSet();
bool scriptCursorHidden();
const char* scriptWindowTitle();
