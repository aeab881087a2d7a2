// The display connection held over start-up, the work area and the window frame, from the X server.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "desktop.h"

static Display* held = nullptr;
// How long a player would wait for a desktop that is still coming up, and how often it is asked.
static constexpr double displayPatience = 5.0;
static constexpr double displayRetry = 0.1;
// How long the window manager is given to say how wide its frames are.
static constexpr double frameAnswerWait = 1.0;

static double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool holdDisplay()
{
    const char* name = std::getenv("DISPLAY");
    // No display named: there is nothing to wait for.
    if (!name || !*name) return false;
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    while (!(held = XOpenDisplay(nullptr))) {
        if (secondsSince(start) >= displayPatience) return false;
        if (!told) std::fprintf(stderr, "Plexaro: waiting for the display %s to answer...\n", name);
        told = true;
        std::this_thread::sleep_for(std::chrono::duration<double>(displayRetry));
    }
    return true;
}

void releaseDisplay()
{
    if (held) XCloseDisplay(held);
    held = nullptr;
}

// A property of the window as 32-bit numbers (longs, as Xlib hands them); false when it is not there.
static bool readCardinals(Window window, const char* property, long* values, int count)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(held, property, True);
    if (name == None || XGetWindowProperty(held, window, name, 0, count, False, XA_CARDINAL, &type, &format, &items,
                                           &after, &data) != Success)
        return false;
    const bool whole = data && format == 32 && items >= static_cast<unsigned long>(count);
    if (whole) std::copy_n(reinterpret_cast<long*>(data), count, values);
    if (data) XFree(data);
    return whole;
}

// The window manager's work area on the current desktop: x, y, width, height.
static bool workArea(long area[4])
{
    const Window root = DefaultRootWindow(held);
    long desktop = 0;
    if (!readCardinals(root, "_NET_CURRENT_DESKTOP", &desktop, 1)) desktop = 0;
    long areas[4 * 64];
    const int desktops = static_cast<int>(std::clamp(desktop + 1, 1L, 64L));
    if (!readCardinals(root, "_NET_WORKAREA", areas, 4 * desktops)) return false;
    std::copy_n(areas + 4 * (desktops - 1), 4, area);
    return true;
}

// The frame the window manager puts around a window: left, right, top, bottom. It is asked for a
// window that is never shown, before the game's window opens at its size.
static void frameExtents(long frame[4])
{
    std::fill_n(frame, 4, 0L);
    const Atom request = XInternAtom(held, "_NET_REQUEST_FRAME_EXTENTS", True);
    if (request == None) return;
    const Window root = DefaultRootWindow(held);
    const Window probe = XCreateSimpleWindow(held, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(held, probe, PropertyChangeMask);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe;
    message.xclient.message_type = request;
    message.xclient.format = 32;
    XSendEvent(held, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(held);
    const auto start = std::chrono::steady_clock::now();
    XEvent event;
    while (!readCardinals(probe, "_NET_FRAME_EXTENTS", frame, 4) && secondsSince(start) < frameAnswerWait) {
        if (!XCheckTypedWindowEvent(held, probe, PropertyNotify, &event))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XDestroyWindow(held, probe);
    XFlush(held);
}

void usableRoom(int monitorX, int monitorY, int monitorWidth, int monitorHeight, int& width, int& height)
{
    width = monitorWidth;
    height = monitorHeight;
    long area[4];
    if (!held || !workArea(area)) return;
    // The part of the work area on this monitor.
    const long left = std::max<long>(monitorX, area[0]), top = std::max<long>(monitorY, area[1]);
    const long right = std::min<long>(monitorX + monitorWidth, area[0] + area[2]);
    const long bottom = std::min<long>(monitorY + monitorHeight, area[1] + area[3]);
    if (right <= left || bottom <= top) return;
    long frame[4];
    frameExtents(frame);
    width = static_cast<int>(std::max(1L, right - left - frame[0] - frame[1]));
    height = static_cast<int>(std::max(1L, bottom - top - frame[2] - frame[3]));
}
