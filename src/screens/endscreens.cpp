// The level-complete screen (card, pulsing frame, group text, hint) and the finale (walk, banner, sweep).
#include "endscreens.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include "../audio/music.h"
#include "../input/keys.h"
#include "../input/pointer.h"
#include "../platform/display.h"
#include "../core/records.h"
#include "../core/atlas.h"
#include "../core/colours.h"
#include "../draw/capture.h"
#include "keyactions.h"
#include "levelstart.h"
#include "state.h"
#include "../draw/sprites.h"

// The frame around the solved board swings its green between 45 and 255 in steps of 5.
struct PulsingFrame {
    int green = 100;
    bool rising = true;
    void step()
    {
        green += rising ? 5 : -5;
        if (green > 250) rising = false;
        else if (green < 50) rising = true;
    }
};

// A level's line is its group's, from the text file; a generated board has a line of its own.
static std::string solvedText()
{
    if (game.playKind == PlayKind::Daily) return game.words.dailySolved;
    if (game.playKind == PlayKind::Endless)
        return filledWords(game.words.endlessSolved, {std::to_string(game.endlessSolved + 1)});
    return game.textLines[firstGroupSlot + levelGroup(game.level)];
}

static void drawGroupText()
{
    drawBackdropPatch(groupTextPatch);
    al_draw_text(resources.fontBold18, colourOf(groupTextColour), groupTextAt.x, groupTextAt.y, ALLEGRO_ALIGN_CENTRE,
                 solvedText().c_str());
}

// What a pass of the level-complete screen draws on, and only that is sent to the window: the card,
// the pulsing frame's four sides (two pixels wide, with a pixel to spare each way), the hint and the
// group's line.
static constexpr int frameSpare = solvedFrameThickness / 2 + 2;
static void selectFrameSides()
{
    const int left = solvedFrame.x - frameSpare, top = solvedFrame.y - frameSpare;
    const int right = solvedFrame.x + solvedFrame.w - frameSpare, bottom = solvedFrame.y + solvedFrame.h - frameSpare;
    const int width = solvedFrame.w + 2 * frameSpare, height = solvedFrame.h + 2 * frameSpare, side = 2 * frameSpare;
    selectScreenArea(left, top, width, side);
    selectScreenArea(left, bottom, width, side);
    selectScreenArea(left, top, side, height);
    selectScreenArea(right, top, side, height);
}

static void drawCardAndFrame(int tint, PulsingFrame& frame)
{
    selectScreenArea(levelDoneCardAt.x, levelDoneCardAt.y, levelDoneCard.w, levelDoneCard.h);
    const unsigned char a = static_cast<unsigned char>(tint);
    al_draw_tinted_bitmap_region(resources.atlas, al_map_rgba(a, a, a, a), levelDoneCard.x, levelDoneCard.y,
                                 levelDoneCard.w, levelDoneCard.h, levelDoneCardAt.x, levelDoneCardAt.y, 0);
    frame.step();
    selectFrameSides();
    al_draw_rectangle(solvedFrame.x, solvedFrame.y, solvedFrame.x + solvedFrame.w, solvedFrame.y + solvedFrame.h,
                      al_map_rgb(frameRedBlue, frame.green, frameRedBlue), solvedFrameThickness);
}

void levelCompleteScreen()
{
    selectMusic();
    game.musicGain = levelCompleteGain;
    playMusic();
    al_set_target_bitmap(resources.canvas);
    drawBackdropPatch(exitButtonPatch);
    selectScreen();
    readMouse(&game.mouseState);
    int i = 0, tint = 0;
    PulsingFrame frame;
    for (;;) {
        if (escapeDown()) break;
        readKeyboard(&game.keyboardState);
        pollPointer();
        noteKeys(game.keyboardState);
        handleScreenKeys();
        if (++i <= cardFrameCap) {
            if (i % cardTintEvery == 0) ++tint;
        } else {
            i = cardFrameCap;
            ++tint;
        }
        if (tint > 255) tint = 255;
        drawCardAndFrame(tint, frame);
        if (i > hintFrom) {
            selectScreenArea(levelDoneHintAt.x, levelDoneHintAt.y, levelDoneHint.w, levelDoneHint.h);
            drawSprite(levelDoneHint, levelDoneHintAt);
        }
        if (i > groupTextFrom) {
            selectScreenArea(groupTextPatch.x, groupTextPatch.y, groupTextPatch.w, groupTextPatch.h);
            drawGroupText();
        }
        presentScreen();
        restFor(levelCompleteRest);
        if (i > hintFrom && (game.mouseButtons != 0 || keyPressed(KeyAction::Ok))) break;
        if (i == captureFrame) captureScreen();
    }
    // A generated board does not move the player on through the levels.
    if (game.playKind == PlayKind::Level) ++game.level;
    game.matchCount = 0;
}

static void writeFinaleBanner()
{
    al_set_target_bitmap(resources.atlas);
    const char* text = game.textLines[finaleSlot].c_str();
    // A black outline: the text drawn one pixel off in each of the four directions, then the text itself.
    const Point outline[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const Point& off : outline)
        al_draw_text(resources.fontBold20, colourOf(black), finaleBannerTextAt.x + off.x, finaleBannerTextAt.y + off.y,
                     ALLEGRO_ALIGN_LEFT, text);
    al_draw_text(resources.fontBold20, colourOf(finaleBannerColour), finaleBannerTextAt.x, finaleBannerTextAt.y,
                 ALLEGRO_ALIGN_LEFT, text);
}

// What a pass of the finale draws on, and only that is sent to the window: the plate and the text
// above, and the band of the ground, where the figure walks and the banner scrolls.
static void drawFinaleScene(int s)
{
    const int plateTop = finalePlateAt.y, textBottom = finaleTextPatch.y + finaleTextPatch.h;
    selectScreenArea(finaleTextPatch.x, plateTop, finaleTextPatch.w, textBottom - plateTop);
    if (s > plateFromStep) drawSprite(finalePlate, finalePlateAt);
    drawBackdropPatch(finaleTextPatch);
    if (s > escapeFromStep)
        al_draw_text(resources.fontBold18, colourOf(finaleEscapeColour), finaleEscapeAt.x, finaleEscapeAt.y,
                     ALLEGRO_ALIGN_CENTRE, game.finaleEscape.c_str());
    selectScreenArea(0, finaleGroundPatch.y, screenWidth, screenHeight - finaleGroundPatch.y);
    drawBackdropPatch(finaleGroundPatch);
    drawSprite(finaleFigure, finaleFigureRightX - s, finaleFigureY);
    if (resources.pageC) al_draw_bitmap(resources.pageC, finaleForegroundAt.x, finaleForegroundAt.y, 0);
}

static void walkAndScroll(double referenceTime)
{
    int s = 0, ticks = 0, frames = 0, b = 0;
    for (;;) {
        readKeyboard(&game.keyboardState);
        noteKeys(game.keyboardState);
        handleScreenKeys();
        drawFinaleScene(s);
        if (s > lastWalkStep) return;
        if (ticks > ticksPerStep) {
            ++s;
            ticks = 0;
        }
        const double now = clockSeconds();
        if (now > referenceTime + tickSeconds) {
            ++ticks;
            referenceTime = now;
        }
        drawSprite(finaleBanner, finaleBannerRightX - b, finaleBannerY);
        if (++frames % bannerFramesPerPixel == 0 && ++b > bannerWrap) b = 0;
        presentScreen();
        if (s > escapeFromStep && escapeDown()) return;
        // Enter or Space, once Escape is accepted too, ends the finale the same way and asks for
        // endless patterns after it.
        if (s > escapeFromStep && keyPressed(KeyAction::Ok)) {
            endlessAsked = true;
            return;
        }
    }
}

// Each step draws two lines a pixel wide, and only they are sent to the window (with a pixel to spare).
static void closingSweep()
{
    for (int j = 1; j <= sweepSteps; ++j) {
        selectScreenArea(j - 2, 0, 4, screenHeight);
        al_draw_line(j, 0, j, screenHeight, colourOf(black), 1);
        selectScreenArea(screenWidth - j - 2, 0, 4, screenHeight);
        al_draw_line(screenWidth - j, 0, screenWidth - j, screenHeight, colourOf(black), 1);
        // The music fades with the sweep: from about 0.76 at the first step (a drop from the finale's
        // 0.9), to nothing at step 500, then a hair below zero for the last twelve steps. Odd numbers,
        // but this is how the finale has always ended; keep the formula as it stands.
        game.musicGain = static_cast<float>((sweepFadeEnd - j) * 0.1 / sweepFadeDivisor);
        playMusic();
        presentScreen();
        restFor(sweepRest);
    }
}

void finaleScreen()
{
    writeFinaleBanner();
    const double referenceTime = clockSeconds();
    hideWindowCursor();
    foldLastCaptureOnto(resources.backdrop);
    stopMusic();
    ALLEGRO_BITMAP* foreground = al_load_bitmap(finaleForegroundFile);
    if (foreground) al_convert_mask_to_alpha(foreground, colourOf(maskColour));
    repointBitmap(resources.pageC, foreground);
    game.level = afterLastLevel;
    selectMusic();
    game.musicGain = finaleGain;
    playMusic();
    walkAndScroll(referenceTime);
    closingSweep();
    stopMusic();
}
