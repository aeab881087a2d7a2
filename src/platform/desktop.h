// The desktop the window opens on, asked of the X server itself: Allegro tells neither the work area
// the window manager leaves free nor the frame it puts around a window.
#pragma once

// Connects to the display server before the library starts, waiting a few seconds (with a line saying
// so) for one that does not answer yet. The connection is held until the window is open: an X server
// left without clients resets, and a library that connects during the reset would run without a
// window. False when no display answered.
bool holdDisplay();
void releaseDisplay();
// The room for the window's inside within the given monitor rectangle: the window manager's work area
// less the frame it draws around a window; with no window manager, the whole monitor.
void usableRoom(int monitorX, int monitorY, int monitorWidth, int monitorHeight, int& width, int& height);
