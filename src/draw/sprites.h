// Drawing pictures, atlas regions and backdrop patches onto the current target.
#pragma once

#include <allegro5/allegro.h>

#include "../core/atlas.h"

// Draws the atlas region unscaled with its top-left corner at (x, y).
void drawSprite(const Region& region, int x, int y);
inline void drawSprite(const Region& region, Point at) { drawSprite(region, at.x, at.y); }
// Draws the bitmap's region with its top-left corner at (x, y), as al_draw_bitmap_region does.
void drawPictureRegion(ALLEGRO_BITMAP* picture, int sx, int sy, int w, int h, int x, int y);
// The whole bitmap with its top-left corner at (x, y), as al_draw_bitmap does.
void drawPicture(ALLEGRO_BITMAP* picture, int x, int y);
// Copies the backdrop's region to the same place, erasing what was drawn there.
void drawBackdropPatch(const Region& patch);
// Covers the whole current target with (12, 12, 12) at the given alpha: the veil over an outgoing picture.
void darkenCurrentTarget(unsigned char alpha);
// Draws the tile picture of value v (100 x 100) at board cell (c, r).
void drawTile(int v, int c, int r);
