// The screen-capture file "ekran.png": save the presented screen, load it back as a new bitmap.
#include "capture.h"

#include "../platform/display.h"
#include "../core/atlas.h"

CaptureMemory lastCapture;

void forgetCapture()
{
    if (lastCapture.picture) al_destroy_bitmap(lastCapture.picture);
    lastCapture = CaptureMemory{};
}

void captureScreen()
{
    ALLEGRO_BITMAP* screen = screenBitmap();
    // The file is written before the old capture is forgotten, and its result is kept so that
    // loadCapture reads the file only when this capture wrote it.
    const bool inFile = al_save_bitmap(captureFile, screen);
    forgetCapture();
    lastCapture.inFile = inFile;
    // The target is stored and set back around the clone, so the caller draws to the same bitmap
    // after the call.
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    lastCapture.picture = al_clone_bitmap(screen);
    al_set_target_bitmap(previous);
}

static bool isWholeScreen(ALLEGRO_BITMAP* bitmap)
{
    return al_get_bitmap_width(bitmap) == screenWidth && al_get_bitmap_height(bitmap) == screenHeight;
}

ALLEGRO_BITMAP* loadCapture()
{
    // The file is also tried when no picture is in memory, as before the first capture of a run.
    if (lastCapture.inFile || !lastCapture.picture) {
        ALLEGRO_BITMAP* loaded = al_load_bitmap(captureFile);
        // A file of any other size than the screen is freed and not used.
        if (loaded && isWholeScreen(loaded)) return loaded;
        if (loaded) al_destroy_bitmap(loaded);
    }
    if (!lastCapture.picture) return nullptr;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    // A clone, so the caller owns what it gets and may destroy it while the picture in memory
    // stays.
    ALLEGRO_BITMAP* copy = al_clone_bitmap(lastCapture.picture);
    al_set_target_bitmap(previous);
    return copy;
}
