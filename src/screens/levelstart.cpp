// Level start: the goal laid out on the board and in the preview, and the fold of the reveal transition.
#include "levelstart.h"

#include <algorithm>

#include <allegro5/allegro_primitives.h>

#include "../audio/music.h"
#include "../puzzle/grid.h"
#include "../platform/allocator.h"
#include "../platform/display.h"
#include "../core/colours.h"
#include "../core/records.h"
#include "../draw/capture.h"
#include "playscreen.h"
#include "../draw/sprites.h"

// Each tile is read 101 x 101, so it covers its left and upper neighbours' extra column and row;
// the extra column at x 960 and the extra row at y 700 stay as the board's shadow.
static void layOutGoalCell(int c, int r, int v)
{
    game.target[cellIndex(c, r)] = v;
    const Region wide = tileSpriteWide(v);
    al_draw_bitmap_region(resources.atlas, wide.x, wide.y, wide.w, wide.h, boardLeft + cellSize * c,
                          boardTop + cellSize * r, 0);
    al_draw_scaled_bitmap(resources.atlas, wide.x, wide.y, wide.w, wide.h, previewLeft + previewPitch * c,
                          previewTop + previewPitch * r, previewCellSize, previewCellSize, 0);
}

static void foldOntoPlayScreen()
{
    drawSprite(exitButtonNormal, exitButtonAt);
    foldLastCaptureOnto(resources.canvas);
    game.fadeStepDivisor = laterFadeStepDivisor;
    stopMusic();
}

void startLevel()
{
    buildPlayScreen();
    const LevelPattern& goal = patternInPlay();
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) layOutGoalCell(c, r, goal[patternPosition(c, r)]);
    foldOntoPlayScreen();
}

void reopenBoard()
{
    buildPlayScreen();
    const Grid goal = game.target;
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) layOutGoalCell(c, r, goal[cellIndex(c, r)]);
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) drawTile(game.board[cellIndex(c, r)], c, r);
    foldOntoPlayScreen();
    // The board as the fold leaves it becomes canvas, as a scramble's does: the fold made canvas the
    // outgoing picture.
    captureScreen();
    repointBitmap(resources.canvas, loadCapture());
    letIncomingPageGo();
}

void letIncomingPageGo()
{
    repointBitmap(resources.pageA, nullptr);
    returnFreeMemory();
}

void foldLastCaptureOnto(ALLEGRO_BITMAP* incoming)
{
    ALLEGRO_BITMAP* outgoing = loadCapture();
    repointBitmap(resources.pageB, outgoing);
    repointBitmap(resources.pageA, incoming);
    repointBitmap(resources.canvas, outgoing);
    al_set_target_bitmap(resources.canvas);
    darkenCurrentTarget(revealDarkening);
    presentScreen();
    revealTransition();
}

static void copyRow(ALLEGRO_BITMAP* from, int sourceY, int destinationY)
{
    drawPictureRegion(from, 0, sourceY, screenWidth, 1, 0, destinationY);
}

static void drawLine(int y, ALLEGRO_COLOR colour, int thickness)
{
    al_draw_line(0, y, screenWidth, y, colour, thickness);
}

static void drawFoldLines(int i)
{
    if (i <= foldDepth) {
        drawLine(2 * i, colourOf(foldTrailColour), 1);
        drawLine(i + i / 2 + 1, colourOf(foldShadeColour), i - 2);  // a thickness of 0 or less is a hairline
    } else {
        drawLine(i + 38, colourOf(foldCreaseColour), 4);
        drawLine(i + 20, colourOf(foldShadeColour), 38);
    }
    drawLine(i + 2, colourOf(foldEdgeColour), 2);
}

static void fadeMusicStep(int i)
{
    if (game.level < 1 || i % game.fadeStepDivisor != 0) return;
    game.musicGain = static_cast<float>(static_cast<double>(game.musicGain) - fadeStepGain);
    playMusic();
    restFor(fadeStepRest);
}

// Each step draws a band below row i: the rows folded over it (down to 2i, or i + 40), the fold's
// lines (the widest reaches i + 40) and row i itself; only that band is sent to the window.
static constexpr int foldBandAbove = 2, foldBandBelow = foldDepth + 4;

void revealTransition()
{
    for (int i = 0; i < revealSteps; ++i) {
        selectScreenArea(0, i - foldBandAbove, screenWidth, foldBandAbove + foldBandBelow + std::min(i, foldDepth));
        const int depth = i < foldDepth ? i : foldDepth;
        for (int j = 0; j < depth; ++j) copyRow(resources.pageB, i - j, i + j);
        drawFoldLines(i);
        copyRow(resources.pageA, i, i);
        restFor(revealStepRest);
        presentScreen();
        fadeMusicStep(i);
    }
}
