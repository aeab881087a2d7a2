// The display-and-input layer: the only door to the window, the present, rests, clocks, the calendar and the input devices.
//
// Everything the game draws "on the screen" goes to one persistent 1024 x 768 bitmap that keeps its
// contents across presents on every platform (a flipped back buffer promises nothing); a present shows
// it in the window. Two implementations link against this header: the real one on Allegro's display
// (display_allegro.cpp) and a scripted one for tests (display_scripted.cpp) with no window, scripted
// input and a virtual clock.
#pragma once

#include <allegro5/allegro.h>

#include <bitset>
#include <ctime>

// The game's view of the keyboard at one snapshot: which keys, by Allegro key code, are down. Filled by
// readKeyboard and peekKeyboard from the library's own state (or the script), never written field by field
// into the library's structure.
struct KeyboardSnapshot {
    std::bitset<ALLEGRO_KEY_MAX> keys;
    bool down(int key) const { return key > 0 && key < ALLEGRO_KEY_MAX && keys.test(key); }
    // A key code outside the library's range is no key and is let go.
    void press(int key)
    {
        if (key > 0 && key < ALLEGRO_KEY_MAX) keys.set(key);
    }
    bool anyDown() const { return keys.any(); }
};

// Starts the library. A display server that does not answer yet is waited for a few seconds first,
// with a line saying so; false when the library does not start.
bool startLibrary();
// Installs the keyboard and the mouse.
void installInput();
// Opens the game window and the persistent screen bitmap of the given size, which starts opaque black.
// The window starts at that size where it fits the desktop, larger or smaller where the desktop is
// much larger or too small; whatever its size, the picture is scaled into it (scaling.h) and the
// pointer is reported in the picture's pixels. Returns null when no window can be opened.
ALLEGRO_DISPLAY* openWindow(int width, int height);
void setWindowTitle(const char* title);
// Makes a cursor from the picture, hot spot at (focusX, focusY), and shows it over the window.
void setWindowCursor(ALLEGRO_BITMAP* picture, int focusX, int focusY);
void hideWindowCursor();

// Fullscreen or a window: before openWindow, how it opens; afterwards the switch itself. F11 and
// Alt+Enter switch it too, on any screen.
void showFullscreen(bool fullscreen);
bool fullscreenShown();
// What the game does when the player closes the window (its close control, or Ctrl+Q): the action
// runs, then the process ends with status 0. Heard at every present, rest and input snapshot.
void whenWindowClosed(void (*action)());
// What the game does after the player switched fullscreen with F11 or Alt+Enter.
void whenFullscreenSwitched(void (*action)());

// The persistent screen bitmap; what a present shows and what a screen capture saves.
ALLEGRO_BITMAP* screenBitmap();
// Makes the screen bitmap the drawing target (the game's "back buffer"). Until the target moves
// elsewhere, anything on it may change: each present then counts the whole screen as drawn.
void selectScreen();
// The same, with a promise: until the screen is selected again, the game draws on it only inside this
// rectangle, and a present sends only what changed there. A present with nothing drawn since the last
// one sends nothing at all; handing out screenBitmap() counts as drawing anywhere.
void selectScreenArea(int x, int y, int width, int height);
// Presents the frame drawn on the screen bitmap: it goes out in the window at once, or at the next
// due refresh (pacing.h). The drawing target is left as it was.
void presentScreen();

// Rests the given time, kept to a timeline so that drawing and showing are absorbed (pacing.h).
void restFor(double seconds);
// Seconds since start-up, from a monotonic clock.
double clockSeconds();
// The calendar time that seeds the random numbers.
std::time_t calendarTime();

// Input snapshots; a picture still waiting goes out first, when due.
void readKeyboard(KeyboardSnapshot* state);
void readMouse(ALLEGRO_MOUSE_STATE* state);
// A keyboard snapshot for the keys looked at where a screen takes no snapshot of its own (the start
// pages, the key list): it neither waits for the refresh nor counts among the snapshots above, so the
// pace of those screens and the snapshots the pacer counts stay what they were before the keys came.
void peekKeyboard(KeyboardSnapshot* state);
