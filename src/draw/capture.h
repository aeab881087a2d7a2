// The screen-capture file that hands a picture of the screen from one stage to the next.
#pragma once

#include <allegro5/allegro.h>

constexpr const char* captureFile = "ekran.png";

// The last capture in memory, and whether "ekran.png" was written with it. A read-only directory, a
// directory named "ekran.png" or a damaged file must not leave a stage with the wrong picture (or an
// old file from an earlier run), so the file is trusted only when this capture wrote it. Written by
// captureScreen alone; forgetCapture puts it back to none.
struct CaptureMemory {
    ALLEGRO_BITMAP* picture = nullptr;
    bool inFile = false;
};
extern CaptureMemory lastCapture;

// Back to no capture, as at process start; the picture in memory is released.
void forgetCapture();
// Saves the screen as presented to "ekran.png", and keeps the same picture in memory.
void captureScreen();
// A new bitmap holding the last capture: read back from "ekran.png", or, when that file could not be
// written or read, the copy kept in memory, so every stage gets the picture it expects.
ALLEGRO_BITMAP* loadCapture();
