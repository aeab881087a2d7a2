// The speed and OK buttons: drawing them from the pointer and the keys, and what a press on each does.
#include "buttons.h"

#include <allegro5/allegro_font.h>

#include "../audio/music.h"
#include "../core/atlas.h"
#include "../core/colours.h"
#include "../core/records.h"
#include "../draw/sprites.h"
#include "../input/keys.h"
#include "../input/pointer.h"
#include "../platform/display.h"
#include "keyactions.h"
#include "state.h"

static void drawSpeedValue(Rgb colour)
{
    al_draw_textf(resources.fontBold18, colourOf(colour), speedValueAt.x, speedValueAt.y,
                  ALLEGRO_ALIGN_LEFT, "%d", game.speed);
}

static void activateSpeedButton()
{
    drawSprite(speedButtonHover, speedButtonAt);
    game.speed = game.speed + 1 > fastestSpeed ? 1 : game.speed + 1;
    drawSpeedValue(speedValueLitColour);
    playClick();
    while (game.mouseButtons != 0) pollPointer();
    restFor(speedButtonRest);
    if (speedKeyDown()) restFor(speedKeyExtraRest);
}

void handleSpeedButton()
{
    al_set_target_bitmap(resources.canvas);
    drawSprite(speedButtonNormal, speedButtonAt);
    drawSpeedValue(speedValueRedrawColour);
    bool activated = false;
    if (game.hotZone == ZoneSpeed) {
        drawSprite(speedButtonHover, speedButtonAt);
        drawSpeedValue(speedValueLitColour);
        activated = game.mouseButtons == primaryButtonOnly;
    }
    if (!activated) activated = speedKeyDown();
    if (activated) activateSpeedButton();
    selectScreen();
    drawPicture(resources.canvas, 0, 0);
}

// Enter or Space is the OK button. As a click still held ends the next wait at once when nothing
// looked at the pointer in between, so does the key that ended the last wait, while it is still down.
static bool okKeyEndsWait(bool firstPass)
{
    notePeekedKeys();
    handleScreenKeys();
    const bool held = firstPass && okByKey && keyHeld(KeyAction::Ok);
    okByKey = held || keyPressed(KeyAction::Ok);
    return okByKey;
}

// Each pass draws the button alone, normal then lit while the pointer is over it. Its pictures are
// opaque, so drawing them again over themselves changes nothing: a pass draws only when the light
// changed, for the button's rectangle alone; any other pass leaves the screen the target with nothing
// to be drawn on it (selected again every pass, as the key list may open over the page).
static void selectOkButton() { selectScreenArea(okButtonAt.x, okButtonAt.y, okButtonNormal.w, okButtonNormal.h); }

void waitForOk()
{
    enum { Unknown, Normal, Lit } drawn = Unknown;
    for (bool firstPass = true;; firstPass = false) {
        pollPointer();
        const bool lit = game.hotZone == ZoneOk;
        if (drawn == (lit ? Lit : Normal)) {
            selectScreenArea(0, 0, 0, 0);
        } else {
            selectOkButton();
            drawSprite(okButtonNormal, okButtonAt);
            if (lit) drawSprite(okButtonHover, okButtonAt);
            drawn = lit ? Lit : Normal;
        }
        if (lit && game.mouseButtons == primaryButtonOnly) {
            okByKey = false;
            break;
        }
        if (okKeyEndsWait(firstPass)) break;
        restFor(okWaitRest);
        presentScreen();
    }
    selectOkButton();
    drawSprite(okButtonPressed, okButtonAt);
    presentScreen();
    drawSprite(okButtonNormal, okButtonAt);
    al_set_target_bitmap(resources.canvas);
    drawSprite(okButtonHover, okButtonAt);
    playClick();
}
