// Composes the play screen: background, goal label, title, exit and speed buttons, level marks.
#include "playscreen.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>

#include "../core/records.h"
#include "../draw/sprites.h"

static void drawFurniture()
{
    drawSprite(patternLabelPlate, patternLabelAt);
    al_draw_text(resources.fontBold18, colourOf(labelColour), patternLabelTextAt.x, patternLabelTextAt.y,
                 ALLEGRO_ALIGN_LEFT, game.patternLabel.c_str());
    drawSprite(titlePlate, titlePlateAt);
    drawSprite(exitButtonNormal, exitButtonAt);
    drawSprite(speedButtonNormal, speedButtonAt);
    al_draw_text(resources.fontBold18, colourOf(labelColour), speedLabelTextAt.x, speedLabelTextAt.y,
                 ALLEGRO_ALIGN_LEFT, speedLabelText);
    al_draw_textf(resources.fontBold18, colourOf(speedValueColour), speedValueAt.x, speedValueAt.y,
                  ALLEGRO_ALIGN_LEFT, "%d", game.speed);
}

// Marks go over a fresh backdrop patch, so an earlier level's marks vanish. Every level gets an
// open mark, the first `level` get a done mark, then come the number and the current mark. At
// level 6 the last done mark's left edge is 405 + 21·5 + 6·1 = 516, and the number is centred at
// 393 + 126 + 6 = 525.
static void drawLevelMarks()
{
    const int level = game.level;
    drawBackdropPatch(markRowPatch);
    for (int i = 0; i < levelCount; ++i) drawSprite(levelMarkOpen, openMarkX(i), openMarkY);
    for (int i = 0; i < level; ++i) drawSprite(levelMarkDone, doneMarkX(i), doneMarkY);
    al_draw_textf(resources.fontBold18, colourOf(levelNumberColour), levelNumberCentreX(level), levelNumberY,
                  ALLEGRO_ALIGN_CENTRE, "%d", level);
    drawSprite(levelMarkCurrent, currentMarkX(level), doneMarkY);
}

void buildPlayScreen()
{
    // The backdrop is replaced by the play background before anything is drawn from it.
    repointBitmap(resources.backdrop, al_load_bitmap(playBackgroundFile));
    al_set_target_bitmap(resources.canvas);
    drawPicture(resources.backdrop, 0, 0);
    drawFurniture();
    // Canvas is set as the target again before the marks, and it is still the target when the
    // build returns.
    al_set_target_bitmap(resources.canvas);
    drawLevelMarks();
}
