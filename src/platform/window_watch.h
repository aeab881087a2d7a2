// Watching and steering the real window layer from the pace benchmark: the present model in force,
// and callbacks on every present, show, rest and input snapshot. The game itself never calls these.
#pragma once

#include <allegro5/allegro.h>

#include <functional>

#include "display.h"

enum class PresentModel {
    Window,   // copy the screen to the back buffer and flip, as the game does
    Instant,  // a present that costs nothing and shows nothing
    Retrace,  // a flip that blocks until the next 1/60 s boundary and costs nothing else
};

struct WindowWatch {
    std::function<void()> onPresent;               // a present of the game has been handled
    std::function<void()> onShow;                  // a picture really went out
    std::function<void(double seconds)> onRested;  // a rest of this designed length has ended
    // Called after each snapshot; may change it, so a benchmark can click and press keys.
    std::function<void(KeyboardSnapshot*)> onKeyboard;
    std::function<void(ALLEGRO_MOUSE_STATE*)> onMouse;
};

void watchWindow(WindowWatch watch);
// Takes effect from the next present on; starts a new refresh grid and rest timeline.
void modelPresents(PresentModel model);
// Gives the window this inside size, as a player dragging its border would; the picture follows.
void resizeWindow(int width, int height);
