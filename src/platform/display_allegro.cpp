// The real display-and-input layer: Allegro's window, flip, rest, clock and polled keyboard and mouse.
#include <allegro5/allegro_opengl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop.h"
#include "display.h"
#include "pacing.h"
#include "scaling.h"
#include "window_watch.h"

static ALLEGRO_DISPLAY* window = nullptr;
static ALLEGRO_BITMAP* screen = nullptr;
static ALLEGRO_MOUSE_CURSOR* cursor = nullptr;
static PresentModel presentModel = PresentModel::Window;
static WindowWatch watch;

// The picture the game draws, and where it lies in the window as the window is now.
static PictureSize picture{0, 0};
static PictureFrame frame{0, 0, 0, 0};
// The close control, resizes, and the keys the window answers itself (F11, Alt+Enter, Ctrl+Q).
static ALLEGRO_EVENT_QUEUE* windowEvents = nullptr;
static bool fullscreen = false;
static void (*closeAction)() = nullptr;
static void (*fullscreenAction)() = nullptr;
// The cursor picture is kept so the cursor can be made again at the picture's scale.
static ALLEGRO_BITMAP* cursorPicture = nullptr;
static int cursorFocusX = 0, cursorFocusY = 0;
static bool resizedSinceShown = false;
static double cursorMadeAt = 0;
static bool cursorHidden = false;
// How long a resize asked for is given to arrive.
static constexpr double resizeAnswerWait = 0.5;
// The smallest window the player may make: the board's tiles are still told apart.
static constexpr int smallestWindowWidth = 320, smallestWindowHeight = 240;

static void (*bindTexture)(GLenum, GLuint) = nullptr;
static void (*textureParameter)(GLenum, GLenum, GLint) = nullptr;

// The picture as designed: the window is its size.
static bool unscaled() { return frame.x == 0 && frame.y == 0 && frame.width == picture.width && frame.height == picture.height; }

// The black bars beside or above and below the picture; clearing only them costs nothing where there are none.
static void clearBars()
{
    const int width = al_get_display_width(window), height = al_get_display_height(window);
    const PictureFrame bars[] = {{0, 0, width, frame.y},
                                 {0, frame.y + frame.height, width, height - frame.y - frame.height},
                                 {0, 0, frame.x, height},
                                 {frame.x + frame.width, 0, width - frame.x - frame.width, height}};
    for (const PictureFrame& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        al_set_clipping_rectangle(bar.x, bar.y, bar.width, bar.height);
        al_clear_to_color(al_map_rgb(0, 0, 0));
    }
    al_reset_clipping_rectangle();
}

static void copyAndFlip()
{
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    // A straight copy: the screen bitmap is opaque and replaces whatever the back buffer held.
    ALLEGRO_STATE blend;
    al_store_state(&blend, ALLEGRO_STATE_BLENDER);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    if (unscaled()) {
        al_draw_bitmap(screen, 0, 0, 0);
    } else {
        clearBars();
        al_draw_scaled_bitmap(screen, 0, 0, picture.width, picture.height, frame.x, frame.y, frame.width, frame.height, 0);
    }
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
    resizedSinceShown = false;
}

static void sendToWindow()
{
    if (compareBeforeShowing && repeats.compareFirst() && !repeats.send(unchangedSinceShown(), al_get_time()) &&
        !resizedSinceShown)
        return;
    flipNow();
}

// Called where the screen still holds the picture last shown and the game waits anyway.
static void repaintIfOwed()
{
    if (repeats.repaintOwed()) flipNow();
}

static void fitPictureToWindow();

// Crisp at a whole-number scale, smoothly filtered otherwise.
static void chooseFilter()
{
    if (!bindTexture || !textureParameter) return;
    const GLuint texture = al_get_opengl_texture(screen);
    if (!texture) return;
    const GLint filter = crispFrame(picture, frame) ? GL_NEAREST : GL_LINEAR;
    bindTexture(GL_TEXTURE_2D, texture);
    textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    textureParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// The cursor picture at the picture's scale, never below its own size; the hot spot scales with it.
static void makeCursor()
{
    const double scale = cursorScale(picture, frame);
    if (!cursorPicture || (cursor && scale == cursorMadeAt)) return;
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_BLENDER);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    ALLEGRO_BITMAP* source = al_clone_bitmap(cursorPicture);
    const int width = al_get_bitmap_width(cursorPicture), height = al_get_bitmap_height(cursorPicture);
    ALLEGRO_BITMAP* drawn = source ? al_create_bitmap(std::lround(width * scale), std::lround(height * scale)) : nullptr;
    ALLEGRO_MOUSE_CURSOR* made = nullptr;
    if (drawn) {
        al_set_target_bitmap(drawn);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
        al_draw_scaled_bitmap(source, 0, 0, width, height, 0, 0, al_get_bitmap_width(drawn), al_get_bitmap_height(drawn), 0);
        made = al_create_mouse_cursor(drawn, std::lround(cursorFocusX * scale), std::lround(cursorFocusY * scale));
    }
    al_restore_state(&state);
    if (drawn) al_destroy_bitmap(drawn);
    if (source) al_destroy_bitmap(source);
    if (!made) return;
    al_set_mouse_cursor(window, made);
    if (cursorHidden) al_hide_mouse_cursor(window);
    if (cursor) al_destroy_mouse_cursor(cursor);
    cursor = made;
    cursorMadeAt = scale;
}

// The window has a new size (the player's, or fullscreen): the picture's place, its filter and the
// cursor follow, and the next show goes out even if the picture itself did not change.
static void fitPictureToWindow()
{
    const PictureFrame before = frame;
    frame = frameInWindow(picture, al_get_display_width(window), al_get_display_height(window));
    if (frame.x == before.x && frame.y == before.y && frame.width == before.width && frame.height == before.height)
        return;
    chooseFilter();
    makeCursor();
    resizedSinceShown = true;
}

static void closeGame()
{
    if (closeAction) closeAction();
    std::exit(0);
}

static void switchFullscreen()
{
    fullscreen = !fullscreen;
    al_set_display_flag(window, ALLEGRO_FULLSCREEN_WINDOW, fullscreen);
    fitPictureToWindow();
    if (fullscreenAction) fullscreenAction();
}

static void keyTyped(const ALLEGRO_KEYBOARD_EVENT& key)
{
    if (key.repeat) return;
    const bool alt = key.modifiers & ALLEGRO_KEYMOD_ALT, ctrl = key.modifiers & ALLEGRO_KEYMOD_CTRL;
    if (ctrl && key.keycode == ALLEGRO_KEY_Q) closeGame();
    if (key.keycode == ALLEGRO_KEY_F11 || (alt && (key.keycode == ALLEGRO_KEY_ENTER || key.keycode == ALLEGRO_KEY_PAD_ENTER)))
        switchFullscreen();
}

static void handleWindowEvent(const ALLEGRO_EVENT& event)
{
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) closeGame();
    if (event.type == ALLEGRO_EVENT_KEY_CHAR) keyTyped(event.keyboard);
    if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE) {
        al_acknowledge_resize(window);
        fitPictureToWindow();
    }
}

static void handleWindowEvents()
{
    ALLEGRO_EVENT event;
    while (windowEvents && al_get_next_event(windowEvents, &event)) handleWindowEvent(event);
}

// Waits like a rest, but the window's events are heard the moment they come (the close control among them).
static void waitUntil(double moment)
{
    for (double left = moment - al_get_time(); left > 0; left = moment - al_get_time()) {
        ALLEGRO_EVENT event;
        if (!windowEvents) {
            al_rest(left);
        } else if (al_wait_for_event_timed(windowEvents, &event, static_cast<float>(left))) {
            handleWindowEvent(event);
        }
    }
}

static void sleepUntil(double moment)
{
    handleWindowEvents();
    if (moment <= al_get_time()) return;
    // The renderer may still hold drawing it was given; it is done now, while the game waits, so
    // the show after the wait goes out on time instead of doing it first.
    if (finishDrawing) finishDrawing();
    if (moment - al_get_time() > repaintRoom) repaintIfOwed();
    waitUntil(moment);
}

static void showScreen()
{
    if (presentModel == PresentModel::Window) sendToWindow();
    // Nothing is shown, but the frame's drawing is still done, as a flip would have it done.
    if (presentModel == PresentModel::Instant && flushDrawing) flushDrawing();
    if (presentModel == PresentModel::Retrace)
        sleepUntil(nextRetrace(al_get_time()));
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

static bool displayAnswered = false;

bool startLibrary()
{
    // Held until the window is open (openWindow lets it go): the library connects on its own at start
    // and, finding no display then, would run without one for the whole game.
    displayAnswered = holdDisplay();
    return al_init();
}

// Allegro gives no reason of its own for a window it could not open; this is what can be told.
static void sayWhyNoWindow()
{
    const char* name = std::getenv("DISPLAY");
    if (!displayAnswered)
        std::fprintf(stderr, "Plexaro: no display answered at DISPLAY=%s\n", name ? name : "(not set)");
    else if (al_get_num_video_adapters() == 0)
        std::fprintf(stderr, "Plexaro: the library could not connect to the display %s when it started\n", name ? name : "");
    else
        std::fprintf(stderr, "Plexaro: the display %s answered but gave no OpenGL window\n", name ? name : "");
}

void resizeWindow(int width, int height)
{
    if (!window || !al_resize_display(window, width, height)) return;
    // The window manager may take a moment to give the window its new size; its answer is an event.
    waitUntil(al_get_time() + resizeAnswerWait);
    fitPictureToWindow();
}

void installInput()
{
    al_install_keyboard();
    al_install_mouse();
}

static constexpr int windowAttempts = 3;
static constexpr double windowRetryPause = 0.25;

// The window's inside at start: the picture's size where the desktop has room for it (scaling.h).
static PictureSize startSize()
{
    ALLEGRO_MONITOR_INFO monitor;
    if (!al_get_monitor_info(0, &monitor)) return picture;
    int roomWidth = 0, roomHeight = 0;
    usableRoom(monitor.x1, monitor.y1, monitor.x2 - monitor.x1, monitor.y2 - monitor.y1, roomWidth, roomHeight);
    return startWindowSize(picture, roomWidth, roomHeight);
}

static void listenToWindow()
{
    windowEvents = al_create_event_queue();
    if (!windowEvents) return;
    al_register_event_source(windowEvents, al_get_display_event_source(window));
    if (al_is_keyboard_installed()) al_register_event_source(windowEvents, al_get_keyboard_event_source());
}

ALLEGRO_DISPLAY* openWindow(int width, int height)
{
    picture = {width, height};
    const PictureSize start = startSize();
    al_set_new_display_flags(ALLEGRO_RESIZABLE);
    // An X server that has only just come up can refuse the first GLX context; a few short tries
    // tell a passing refusal from a display that is not there.
    for (int attempt = 1; attempt <= windowAttempts && !window; ++attempt) {
        window = al_create_display(start.width, start.height);
        if (!window && attempt < windowAttempts) al_rest(windowRetryPause);
    }
    releaseDisplay();
    if (!window) {
        sayWhyNoWindow();
        return nullptr;
    }
    al_set_window_constraints(window, smallestWindowWidth, smallestWindowHeight, 0, 0);
    al_apply_window_constraints(window, true);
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
        bindTexture = reinterpret_cast<decltype(bindTexture)>(al_get_opengl_proc_address("glBindTexture"));
        textureParameter = reinterpret_cast<decltype(textureParameter)>(al_get_opengl_proc_address("glTexParameteri"));
    }
    listenToWindow();
    if (fullscreen) al_set_display_flag(window, ALLEGRO_FULLSCREEN_WINDOW, true);
    fitPictureToWindow();
    return window;
}

void setWindowTitle(const char* title) { al_set_window_title(window, title); }

void setWindowCursor(ALLEGRO_BITMAP* cursorImage, int focusX, int focusY)
{
    if (!cursorImage) return;
    cursorPicture = cursorImage;
    cursorFocusX = focusX;
    cursorFocusY = focusY;
    if (cursorScale(picture, frame) == 1) {
        // At the picture's own scale the cursor is made from the picture itself, as designed.
        cursor = al_create_mouse_cursor(cursorImage, focusX, focusY);
        if (cursor) al_set_mouse_cursor(window, cursor);
        cursorMadeAt = 1;
    } else {
        makeCursor();
    }
}

void hideWindowCursor()
{
    cursorHidden = true;
    al_hide_mouse_cursor(window);
}

void showFullscreen(bool on)
{
    if (window && on != fullscreen)
        switchFullscreen();
    else
        fullscreen = on;
}

bool fullscreenShown() { return fullscreen; }
void whenWindowClosed(void (*action)()) { closeAction = action; }
void whenFullscreenSwitched(void (*action)()) { fullscreenAction = action; }

ALLEGRO_BITMAP* screenBitmap() { return screen; }

void selectScreen() { al_set_target_bitmap(screen); }

// A repaint owed when the game gets control back waits for a later show: the game may draw next.
void presentScreen()
{
    handleWindowEvents();
    pacer.present();
    repeats.forgetRepaint();
    if (watch.onPresent) watch.onPresent();
}

void restFor(double seconds)
{
    handleWindowEvents();
    pacer.rest(seconds);
    repeats.forgetRepaint();
    if (watch.onRested) watch.onRested(seconds);
}

double clockSeconds() { return al_get_time(); }

std::time_t calendarTime() { return std::time(nullptr); }

// The library's state read through its own test, key by key: its layout is the library's business.
static void takeKeyboard(KeyboardSnapshot* snapshot)
{
    ALLEGRO_KEYBOARD_STATE state;
    al_get_keyboard_state(&state);
    *snapshot = KeyboardSnapshot{};
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
        if (al_key_down(&state, key)) snapshot->press(key);
}

void readKeyboard(KeyboardSnapshot* state)
{
    handleWindowEvents();
    pacer.beforeInput();
    takeKeyboard(state);
    if (watch.onKeyboard) watch.onKeyboard(state);
    repaintIfOwed();
}

void peekKeyboard(KeyboardSnapshot* state) { takeKeyboard(state); }

void readMouse(ALLEGRO_MOUSE_STATE* state)
{
    handleWindowEvents();
    pacer.beforeInput();
    al_get_mouse_state(state);
    // The game sees its own picture's pixels; a point in a bar lies outside the picture.
    windowToPicture(picture, frame, state->x, state->y, state->x, state->y);
    if (watch.onMouse) watch.onMouse(state);
    repaintIfOwed();
}
