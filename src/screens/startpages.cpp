// The intro page (fade-in, music, typed lines) and the instructions page brought in by the fold.
#include "startpages.h"

#include <allegro5/allegro_font.h>

#include "../audio/music.h"
#include "buttons.h"
#include "../platform/display.h"
#include "../core/records.h"
#include "../core/atlas.h"
#include "../core/colours.h"
#include "../draw/capture.h"
#include "levelstart.h"
#include "../draw/sprites.h"

// Lays the text into pageA from its top-left corner, one line every 25 pixels, from slots 1 to 10.
// Slot 10 holds the credit, and slot 0 is never drawn. typeOutLines later reveals this bitmap
// slice by slice.
static void writeIntroLines()
{
    al_set_target_bitmap(resources.pageA);
    for (int k = 1; k <= introLines; ++k)
        al_draw_text(resources.fontRegular20, colourOf(introTextColour), 0, introLineHeight * (k - 1), ALLEGRO_ALIGN_LEFT,
                     game.textLines[k].c_str());
}

// Each tinted drawing adds k/255 of the picture and keeps the rest, so it brightens out of black.
static void fadeIn()
{
    selectScreen();
    // A zero tint draws nothing, so the screen stands as it was for the first present.
    al_draw_tinted_bitmap(resources.canvas, al_map_rgba(0, 0, 0, 0), 0, 0, 0);
    for (int k = 1; k <= fadeInSteps; ++k) {
        restFor(fadeInRest);
        presentScreen();
        // The 45th present ends the fade with no drawing after it, so 44 tinted drawings build the
        // picture up; the title plate goes over the last four (steps 41 to 44).
        if (k == fadeInSteps) break;
        al_draw_tinted_bitmap(resources.canvas, al_map_rgba(k, k, k, k), 0, 0, 0);
        if (k >= titleFromFadeStep) drawSprite(introTitlePlate, introTitleAt);
    }
}

static void typeOutLines()
{
    for (int k = 1; k <= introLines; ++k) {
        const int y = introLineHeight * (k - 1);
        // Each byte is 13 pixels wide, revealed one pixel further each frame through overlapping
        // 5-pixel slices, so a 20-byte line takes 260 frames.
        const int width = typingPixelsPerByte * static_cast<int>(game.textLines[k].size());
        for (int x = 0; x < width; ++x) {
            // One slice of the line a frame, and only it is sent to the window.
            selectScreenArea(introTextX + x, introTextY + y, typingSliceWidth, introLineHeight);
            al_draw_bitmap_region(resources.pageA, x, y, typingSliceWidth, introLineHeight, introTextX + x,
                                  introTextY + y, 0);
            presentScreen();
            restFor(typingRest);
        }
    }
}

void introScreen()
{
    // The credit goes into slot 10 before writeIntroLines draws it.
    game.textLines[creditSlot] = game.credit;
    al_set_target_bitmap(resources.canvas);
    drawPicture(resources.backdrop, 0, 0);
    writeIntroLines();
    fadeIn();
    game.musicGain = introMusicGain;
    selectMusic();
    playMusic();
    typeOutLines();
    waitForOk();
    // After OK, the title and the whole text are drawn at once on the current target, so no
    // half-typed line stays, and then darkened.
    drawSprite(introTitlePlate, introTitleAt);
    al_draw_bitmap(resources.pageA, introTextX, introTextY, 0);
    darkenCurrentTarget(introDarkening);
}

void instructionsScreen()
{
    al_set_target_bitmap(resources.pageA);
    drawPicture(resources.backdrop, 0, 0);
    for (int i = 0; i < instructionLines; ++i)
        al_draw_text(resources.fontBold18, colourOf(instructionTextColour), instructionX, instructionY + instructionPitch * i,
                     ALLEGRO_ALIGN_LEFT, game.textLines[firstInstructionSlot + i].c_str());
    repointBitmap(resources.pageB, resources.canvas);
    revealTransition();
    waitForOk();
    // After the first OK the page is darkened, shown and captured, and then a second OK is waited
    // for.
    darkenCurrentTarget(revealDarkening);
    presentScreen();
    captureScreen();
    waitForOk();
}
