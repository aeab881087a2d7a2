// Telling a pass of the play loop that would draw the picture already on the screen.
#include "playpass.h"

#include <allegro5/allegro.h>

#include "../core/atlas.h"
#include "../core/records.h"
#include "../input/state.h"
#include "../platform/display.h"
#include "state.h"

static PlayPassPicture pictureNow()
{
    PlayPassPicture now;
    now.speed = game.speed;
    now.speedLit = game.hotZone == ZoneSpeed;
    now.exitLit = game.hotZone == ZoneExit;
    now.cursorShown = boardCursor.shown;
    now.cursorColumn = boardCursor.column;
    now.cursorRow = boardCursor.row;
    now.hintShown = hintShown.has_value();
    return now;
}

static bool samePicture(const PlayPassPicture& a, const PlayPassPicture& b)
{
    return a.speed == b.speed && a.speedLit == b.speedLit && a.exitLit == b.exitLit && a.cursorShown == b.cursorShown &&
           a.cursorColumn == b.cursorColumn && a.cursorRow == b.cursorRow && a.hintShown == b.hintShown;
}

// The speed button's square on canvas, where the value is drawn again every pass.
static unsigned long long speedPixels()
{
    ALLEGRO_LOCKED_REGION* pixels = al_lock_bitmap_region(resources.canvas, speedButtonAt.x, speedButtonAt.y,
                                                          speedButtonNormal.w, speedButtonNormal.h,
                                                          ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    if (!pixels) return 0;
    unsigned long long hash = 1469598103934665603ull;
    for (int y = 0; y < speedButtonNormal.h; ++y) {
        const unsigned char* row = static_cast<const unsigned char*>(pixels->data) + static_cast<long>(y) * pixels->pitch;
        for (int i = 0; i < speedButtonNormal.w * 4; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
    }
    al_unlock_bitmap(resources.canvas);
    return hash;
}

// Nothing the player does can act or draw in this pass; with the cursor showing, the pointer must
// also be where it was, as moving it over the board hides the cursor.
static bool quietPass()
{
    if (game.keyboardState.anyDown() || game.mouseButtons != 0) return false;
    return !boardCursor.shown || (game.mouseX == playPass.pointerX && game.mouseY == playPass.pointerY);
}

bool playPassStill()
{
    const PlayPassPicture now = pictureNow();
    const bool quiet = quietPass();
    const bool still = quiet && playPass.known && playPass.quiet && playPass.settled && samePicture(now, playPass.drawn);
    playPass.pointerX = game.mouseX;
    playPass.pointerY = game.mouseY;
    if (still) {
        selectScreenArea(0, 0, 0, 0);
        return true;
    }
    playPass.drawn = now;
    playPass.known = true;
    playPass.quiet = quiet;
    playPass.settled = false;
    playPass.speedBefore = quiet ? speedPixels() : 0;
    return false;
}

void notePlayPassDrawn() { playPass.settled = playPass.quiet && speedPixels() == playPass.speedBefore; }

void forgetPlayPass() { playPass = PlayPassState{}; }
