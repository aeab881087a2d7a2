// The real display-and-input layer: Allegro's window, flip, rest, clock and polled keyboard and mouse.
#include <X11/Xlib.h>
#include <allegro5/allegro_opengl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include "changes.h"
#include "desktop.h"
#include "display.h"
#include "allocator.h"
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
static double cursorMadeAt = 0;
static bool cursorHidden = false;
// How long a resize asked for is given to arrive.
static constexpr double resizeAnswerWait = 0.5;
// The smallest window the player may make: the board's tiles are still told apart.
static constexpr int smallestWindowWidth = 320, smallestWindowHeight = 240;

static void (*bindTexture)(GLenum, GLuint) = nullptr;
static void (*textureParameter)(GLenum, GLenum, GLint) = nullptr;

// The picture at its own size: the window is exactly the picture, with no bars and no scaling.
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

// Where the game drew since the last show, and whether the window needs the whole picture anyway
// (a new size, an exposure the back buffer cannot answer, the first show).
static ScreenChanges changes{0, 0};
static bool wholeOwed = true;
static bool screenIsTarget() { return screen && al_get_target_bitmap() == screen; }

// GLX_MESA_copy_sub_buffer (Mesa's drivers, llvmpipe among them) sends a part of the back buffer to
// the window without a swap. The back buffer then keeps the picture last sent, whole: a show draws and
// sends only what changed, and an exposed part of the window is sent again from it without drawing.
// Without the extension a flip leaves the back buffer undefined, so every show draws it whole.
static void (*copySubBuffer)(Display*, unsigned long, int, int, int, int) = nullptr;
static Display* glxDisplay = nullptr;
static unsigned long glxDrawable = 0;

static void findCopySubBuffer()
{
    using Query = const char* (*)(Display*, int);
    auto query = reinterpret_cast<Query>(al_get_opengl_proc_address("glXQueryExtensionsString"));
    auto display = reinterpret_cast<Display* (*)()>(al_get_opengl_proc_address("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<unsigned long (*)()>(al_get_opengl_proc_address("glXGetCurrentDrawable"));
    if (!query || !display || !drawable) return;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    glxDisplay = display();
    glxDrawable = drawable();
    al_set_target_bitmap(previous);
    const char* extensions = glxDisplay ? query(glxDisplay, XDefaultScreen(glxDisplay)) : nullptr;
    if (!glxDrawable || !extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return;
    copySubBuffer = reinterpret_cast<decltype(copySubBuffer)>(al_get_opengl_proc_address("glXCopySubBufferMESA"));
}

// The part of the window a picture area covers, one pixel more all round where the picture is
// filtered (a window pixel there blends its picture pixel's neighbours), within the picture's frame.
static PictureFrame windowArea(const ScreenRect& area)
{
    const double sx = static_cast<double>(frame.width) / picture.width;
    const double sy = static_cast<double>(frame.height) / picture.height;
    const int margin = unscaled() ? 0 : 1;
    const int left = std::max(frame.x, static_cast<int>(std::floor(frame.x + area.x * sx)) - margin);
    const int top = std::max(frame.y, static_cast<int>(std::floor(frame.y + area.y * sy)) - margin);
    const int right = std::min(frame.x + frame.width, static_cast<int>(std::ceil(frame.x + area.right() * sx)) + margin);
    const int bottom = std::min(frame.y + frame.height, static_cast<int>(std::ceil(frame.y + area.bottom() * sy)) + margin);
    return {left, top, right - left, bottom - top};
}

// The picture drawn into the back buffer where the clipping allows: always the same drawing of the
// whole picture, so a part drawn alone gives exactly the pixels a whole drawing gives there.
static void drawPicture()
{
    // A straight copy: the screen bitmap is opaque and replaces whatever the back buffer held.
    ALLEGRO_STATE blend;
    al_store_state(&blend, ALLEGRO_STATE_BLENDER);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    if (unscaled())
        al_draw_bitmap(screen, 0, 0, 0);
    else
        al_draw_scaled_bitmap(screen, 0, 0, picture.width, picture.height, frame.x, frame.y, frame.width, frame.height, 0);
    al_restore_state(&blend);
}

static void (*flushDrawing)() = nullptr;
static void (*finishDrawing)() = nullptr;

// The back buffer's size: the window's when it opened and at each resize acknowledged. Until a new
// size is acknowledged the back buffer keeps the old one, and nothing is sent from it.
static int bufferWidth = 0, bufferHeight = 0;
static bool resizedSinceSwap = false;

static bool bufferFitsWindow()
{
    return al_get_display_width(window) == bufferWidth && al_get_display_height(window) == bufferHeight;
}

static void sendPart(const PictureFrame& part)
{
    const int left = std::max(part.x, 0), top = std::max(part.y, 0);
    const int right = std::min(part.x + part.width, bufferWidth), bottom = std::min(part.y + part.height, bufferHeight);
    if (right <= left || bottom <= top) return;
    if (flushDrawing) flushDrawing();
    copySubBuffer(glxDisplay, glxDrawable, left, bufferHeight - bottom, right - left, bottom - top);
}

static void sendWholeWindow()
{
    if (copySubBuffer && !bufferFitsWindow()) return;  // owed still, until the new size is acknowledged
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    // The first swap after a resize only makes the software renderer read the new size; the
    // picture drawn after it is the one that fits.
    for (int round = resizedSinceSwap ? 2 : 1; round > 0; --round) {
        clearBars();
        drawPicture();
        if (copySubBuffer)
            sendPart({0, 0, bufferWidth, bufferHeight});
        else
            al_flip_display();
    }
    resizedSinceSwap = false;
    al_set_target_bitmap(previous);
    wholeOwed = false;
}

static void sendAreas(const ScreenAreas& areas)
{
    if (!copySubBuffer || wholeOwed || !bufferFitsWindow()) {
        wholeOwed = true;
        sendWholeWindow();
        return;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    for (int i = 0; i < areas.count; ++i) {
        const PictureFrame part = windowArea(areas.rects[i]);
        if (part.width <= 0 || part.height <= 0) continue;
        al_set_clipping_rectangle(part.x, part.y, part.width, part.height);
        drawPicture();
        al_reset_clipping_rectangle();
        sendPart(part);
    }
    al_set_target_bitmap(previous);
}

// Under software rendering a show costs as much as the game's own drawing of a frame: there the
// repeats filter spares the window pictures it already shows, reading back only the areas drawn.
static bool compareBeforeShowing = false;
static RepeatFilter repeats;
static constexpr double repaintRoom = 0.008;  // a copy and flip take 3 to 6 ms here
static ShownCopy* shownCopy = nullptr;
static void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;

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

// Rows of the screen, top row first (the screen's texture lies bottom row first).
static void readScreenRows(const ScreenRect& rect, unsigned char* into)
{
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(screen);  // binds the screen's framebuffer for reading
    readPixels(rect.x, picture.height - rect.bottom(), rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, into);
    al_set_target_bitmap(previous);
    const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    for (int top = 0, bottom = rect.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(into + top * rowBytes, into + (top + 1) * rowBytes, into + bottom * rowBytes);
}

static void sent()
{
    repeats.sent(al_get_time());
    if (watch.onShow) watch.onShow();
}

static void sendToWindow()
{
    const ScreenAreas drawn = changes.take(screenIsTarget());
    if (wholeOwed) {
        sendWholeWindow();
        if (shownCopy) shownCopy->sentUnread(changes.screen());
        sent();
        return;
    }
    if (drawn.empty()) return;
    if (!shownCopy || !repeats.compareFirst()) {
        for (int i = 0; shownCopy && i < drawn.count; ++i) shownCopy->sentUnread(drawn.rects[i]);
        sendAreas(drawn);
        sent();
        return;
    }
    ScreenAreas differing;
    for (int i = 0; i < drawn.count; ++i) differing.add(shownCopy->compare(drawn.rects[i], readScreenRows));
    if (!repeats.send(differing.empty(), al_get_time())) return;
    sendAreas(differing);
    sent();
}

// Called where the screen holds the picture last shown and the game waits anyway.
static void repaintIfOwed()
{
    if (!wholeOwed) return;
    sendWholeWindow();
    if (shownCopy) shownCopy->sentUnread(changes.screen());
}

// The desktop asks for a part of the window again: from the back buffer where it holds the picture
// last sent, else the whole window at the next chance.
static void exposed(const ALLEGRO_DISPLAY_EVENT& area)
{
    if (!copySubBuffer || wholeOwed || !bufferFitsWindow()) {
        wholeOwed = true;
        return;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_backbuffer(window);
    sendPart({area.x, area.y, area.width, area.height});
    al_set_target_bitmap(previous);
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
    wholeOwed = true;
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

// Whether the mouse or a key did anything since the last rest (idle rests, below).
static bool inputSinceRest = true;

static bool inputEvent(const ALLEGRO_EVENT& event)
{
    return event.any.source == al_get_mouse_event_source() || event.any.source == al_get_keyboard_event_source();
}

static void handleWindowEvent(const ALLEGRO_EVENT& event)
{
    if (inputEvent(event)) inputSinceRest = true;
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) closeGame();
    if (event.type == ALLEGRO_EVENT_KEY_CHAR) keyTyped(event.keyboard);
    if (event.type == ALLEGRO_EVENT_DISPLAY_EXPOSE) exposed(event.display);
    if (event.type == ALLEGRO_EVENT_DISPLAY_RESIZE) {
        al_acknowledge_resize(window);
        bufferWidth = al_get_display_width(window);
        bufferHeight = al_get_display_height(window);
        fitPictureToWindow();
        // The back buffer is made anew at the new size. Mesa's software renderer then places a part
        // sent without a swap by a size it has not read again (the picture lands off by the change in
        // height): from here on every show is drawn whole and swapped, as before sending parts.
        wholeOwed = resizedSinceSwap = true;
        copySubBuffer = nullptr;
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

// Waits like a rest, ending early at the first input.
static void waitForInput(double moment)
{
    for (double left = moment - al_get_time(); left > 0 && !inputSinceRest; left = moment - al_get_time()) {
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
    // Only while nothing was drawn since the last show: a frame half drawn is never sent.
    if (moment - al_get_time() > repaintRoom && changes.nothingPending() && !screenIsTarget()) repaintIfOwed();
    waitUntil(moment);
}

static void showScreen()
{
    if (presentModel == PresentModel::Window) {
        sendToWindow();
        return;
    }
    changes.take(screenIsTarget());
    // Nothing is shown, but the frame's drawing is still done, as a flip would have it done.
    if (presentModel == PresentModel::Instant && flushDrawing) flushDrawing();
    if (presentModel == PresentModel::Retrace)
        sleepUntil(nextRetrace(al_get_time()));
    if (watch.onShow) watch.onShow();
}

// Only a swap can wait for the retrace; a part sent with GLX_MESA_copy_sub_buffer goes out at once.
static bool showMayWait() { return presentModel != PresentModel::Window || !copySubBuffer; }

static Pacer newPacer() { return Pacer({al_get_time, sleepUntil, showScreen, showMayWait}); }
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
    keepLargeBlocksSeparate();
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
    // Heard only to end a wait for input early; the game reads the mouse by snapshots.
    if (al_is_mouse_installed()) al_register_event_source(windowEvents, al_get_mouse_event_source());
}

ALLEGRO_DISPLAY* openWindow(int width, int height)
{
    picture = {width, height};
    const PictureSize start = startSize();
    // Exposures tell what the desktop lost of the window, so a still picture is never sent again unasked.
    // Opened fullscreen at once, where the player left it so: a window opened at its final size keeps
    // sending parts of the picture, which a resize would end.
    al_set_new_display_flags(ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS | (fullscreen ? ALLEGRO_FULLSCREEN_WINDOW : 0));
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
    bufferWidth = al_get_display_width(window);
    bufferHeight = al_get_display_height(window);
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
    changes = ScreenChanges(width, height);
    compareBeforeShowing = softwareRenderer();
    if (compareBeforeShowing) shownCopy = new ShownCopy(width, height);
    if (al_get_display_flags(window) & ALLEGRO_OPENGL) {
        flushDrawing = reinterpret_cast<void (*)()>(al_get_opengl_proc_address("glFlush"));
        finishDrawing = reinterpret_cast<void (*)()>(al_get_opengl_proc_address("glFinish"));
        readPixels = reinterpret_cast<decltype(readPixels)>(al_get_opengl_proc_address("glReadPixels"));
        bindTexture = reinterpret_cast<decltype(bindTexture)>(al_get_opengl_proc_address("glBindTexture"));
        textureParameter = reinterpret_cast<decltype(textureParameter)>(al_get_opengl_proc_address("glTexParameteri"));
        findCopySubBuffer();
    }
    if (!readPixels) compareBeforeShowing = false;
    if (!compareBeforeShowing) {
        delete shownCopy;
        shownCopy = nullptr;
    }
    listenToWindow();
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
        // At the picture's own scale the cursor is made from the picture itself, pixel for pixel.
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

ALLEGRO_BITMAP* screenBitmap()
{
    changes.touchWhole();
    return screen;
}

// Making a bitmap the target again costs a framebuffer set-up; a loop selecting every pass skips it.
static void targetScreen()
{
    if (al_get_target_bitmap() != screen) al_set_target_bitmap(screen);
}

void selectScreen()
{
    targetScreen();
    changes.selectWhole();
}

void selectScreenArea(int x, int y, int width, int height)
{
    targetScreen();
    changes.selectArea({x, y, width, height});
}

void presentScreen()
{
    handleWindowEvents();
    changes.note(screenIsTarget());
    pacer.present();
    if (watch.onPresent) watch.onPresent();
}

// A loop that only waits for the player (an OK button, a list open) rests a millisecond or a few
// between looks at the input. While it draws nothing and no input comes, one look a refresh sees as
// much: such a short rest lasts to the next refresh instead, and ends the moment the mouse or a key
// does anything, so the first look after an input comes as soon as before.
static bool idleRest(double seconds)
{
    return seconds < refreshSeconds && !inputSinceRest && !pacer.pictureWaiting() && changes.still(screenIsTarget());
}

void restFor(double seconds)
{
    handleWindowEvents();
    if (idleRest(seconds)) {
        waitForInput(al_get_time() + refreshSeconds);
        pacer.restartTimeline();
    } else {
        pacer.rest(seconds);
    }
    inputSinceRest = false;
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
