// The real display-and-input layer: Allegro's window, flip, rest, clock and polled keyboard and mouse.
#include <allegro5/allegro_opengl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "display.h"
#include "pacing.h"
#include "window_watch.h"

static ALLEGRO_DISPLAY* window = nullptr;
static ALLEGRO_BITMAP* screen = nullptr;
static ALLEGRO_MOUSE_CURSOR* cursor = nullptr;
static PresentModel presentModel = PresentModel::Window;
static WindowWatch watch;

static void copyAndFlip()
{
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    // A straight copy: the screen bitmap is opaque and replaces whatever the back buffer held.
    ALLEGRO_STATE blend;
    al_store_state(&blend, ALLEGRO_STATE_BLENDER);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap(screen, 0, 0, 0);
    al_restore_state(&blend);
    al_flip_display();
    al_set_target_bitmap(previous);
}

// Under software rendering a show costs a full-screen copy and a flip, about as much as the game's
// own drawing of a frame: there the repeats filter spares the window pictures it already shows.
static bool compareBeforeShowing = false;
static RepeatFilter repeats;
static constexpr double repaintRoom = 0.008;  // a copy and flip take 3 to 6 ms here
static std::vector<unsigned char> shownPicture, readPicture;
static void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
static void (*flushDrawing)() = nullptr;
static void (*finishDrawing)() = nullptr;

static bool softwareRenderer()
{
    if (!(al_get_display_flags(window) & ALLEGRO_OPENGL)) return false;
    // Looked up at run time, so the game needs no link to the GL library itself.
    auto getString = reinterpret_cast<const GLubyte* (*)(GLenum)>(al_get_opengl_proc_address("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Keeps the screen's pixels as the picture shown; says whether they were already that. The pixels
// are read straight into a buffer kept from show to show: a bitmap lock would allocate, fault in and
// free three megabytes every time.
static bool unchangedSinceShown()
{
    if (!readPixels) return false;
    const int width = al_get_bitmap_width(screen), height = al_get_bitmap_height(screen);
    readPicture.resize(static_cast<size_t>(width) * height * 4);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(screen);  // binds the screen's framebuffer for reading
    readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readPicture.data());
    al_set_target_bitmap(previous);
    const bool same = readPicture == shownPicture;
    if (!same) shownPicture.swap(readPicture);
    return same;
}

static void flipNow()
{
    copyAndFlip();
    repeats.sent(al_get_time());
}

static void sendToWindow()
{
    if (compareBeforeShowing && repeats.compareFirst() && !repeats.send(unchangedSinceShown(), al_get_time()))
        return;
    flipNow();
}

// Called where the screen still holds the picture last shown and the game waits anyway.
static void repaintIfOwed()
{
    if (repeats.repaintOwed()) flipNow();
}

static void sleepUntil(double moment)
{
    if (moment <= al_get_time()) return;
    // The renderer may still hold drawing it was given; it is done now, while the game waits, so
    // the show after the wait goes out on time instead of doing it first.
    if (finishDrawing) finishDrawing();
    if (moment - al_get_time() > repaintRoom) repaintIfOwed();
    const double left = moment - al_get_time();
    if (left > 0) al_rest(left);
}

static void showScreen()
{
    if (presentModel == PresentModel::Window) sendToWindow();
    // Nothing is shown, but the frame's drawing is still done, as a flip would have it done.
    if (presentModel == PresentModel::Instant && flushDrawing) flushDrawing();
    if (presentModel == PresentModel::Retrace)
        sleepUntil((std::floor(al_get_time() / refreshSeconds) + 1) * refreshSeconds);
    if (watch.onShow) watch.onShow();
}

static Pacer newPacer() { return Pacer({al_get_time, sleepUntil, showScreen}); }
static Pacer pacer = newPacer();

void watchWindow(WindowWatch newWatch) { watch = std::move(newWatch); }

void modelPresents(PresentModel model)
{
    presentModel = model;
    pacer = newPacer();
}

void installInput()
{
    al_install_keyboard();
    al_install_mouse();
}

static constexpr int windowAttempts = 3;
static constexpr double windowRetryPause = 0.25;

ALLEGRO_DISPLAY* openWindow(int width, int height)
{
    // An X server that has only just come up can refuse the first GLX context; a few short tries
    // tell a passing refusal from a display that is not there.
    for (int attempt = 1; attempt <= windowAttempts && !window; ++attempt) {
        window = al_create_display(width, height);
        if (!window && attempt < windowAttempts) al_rest(windowRetryPause);
    }
    if (!window) return nullptr;
    // Created after the display, so it is a video bitmap: copying it to the back buffer is cheap.
    screen = al_create_bitmap(width, height);
    if (!screen) {
        al_destroy_display(window);
        window = nullptr;
        return nullptr;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_target_bitmap(previous);
    compareBeforeShowing = softwareRenderer();
    if (al_get_display_flags(window) & ALLEGRO_OPENGL) {
        flushDrawing = reinterpret_cast<void (*)()>(al_get_opengl_proc_address("glFlush"));
        finishDrawing = reinterpret_cast<void (*)()>(al_get_opengl_proc_address("glFinish"));
        readPixels = reinterpret_cast<decltype(readPixels)>(al_get_opengl_proc_address("glReadPixels"));
    }
    return window;
}

void setWindowTitle(const char* title) { al_set_window_title(window, title); }

void setWindowCursor(ALLEGRO_BITMAP* picture, int focusX, int focusY)
{
    if (!picture) return;
    cursor = al_create_mouse_cursor(picture, focusX, focusY);
    if (cursor) al_set_mouse_cursor(window, cursor);
}

void hideWindowCursor() { al_hide_mouse_cursor(window); }

ALLEGRO_BITMAP* screenBitmap() { return screen; }

void selectScreen() { al_set_target_bitmap(screen); }

// A repaint owed when the game gets control back waits for a later show: the game may draw next.
void presentScreen()
{
    pacer.present();
    repeats.forgetRepaint();
    if (watch.onPresent) watch.onPresent();
}

void restFor(double seconds)
{
    pacer.rest(seconds);
    repeats.forgetRepaint();
    if (watch.onRested) watch.onRested(seconds);
}

double clockSeconds() { return al_get_time(); }

std::time_t calendarTime() { return std::time(nullptr); }

void readKeyboard(ALLEGRO_KEYBOARD_STATE* state)
{
    pacer.beforeInput();
    al_get_keyboard_state(state);
    if (watch.onKeyboard) watch.onKeyboard(state);
    repaintIfOwed();
}

void peekKeyboard(ALLEGRO_KEYBOARD_STATE* state) { al_get_keyboard_state(state); }

void readMouse(ALLEGRO_MOUSE_STATE* state)
{
    pacer.beforeInput();
    al_get_mouse_state(state);
    if (watch.onMouse) watch.onMouse(state);
    repaintIfOwed();
}
