// Drawing pictures, atlas regions and backdrop patches onto the current target.
#include "sprites.h"

#include <allegro5/allegro_primitives.h>

#include <cstdint>

#include "../core/colours.h"
#include "../core/records.h"

void drawSprite(const Region& region, int x, int y)
{
    drawPictureRegion(resources.atlas, region.x, region.y, region.w, region.h, x, y);
}

void drawBackdropPatch(const Region& patch)
{
    drawPictureRegion(resources.backdrop, patch.x, patch.y, patch.w, patch.h, patch.x, patch.y);
}

namespace {
// Whether every pixel of the region is fully opaque, looked at only where the bitmap keeps its pixels
// in memory in a 32-bit format with alpha in the top byte; any other is taken as maybe see-through.
bool opaqueInMemory(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h)
{
    const int format = al_get_bitmap_format(bitmap);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > al_get_bitmap_width(bitmap) ||
        y + h > al_get_bitmap_height(bitmap))
        return false;
    if (!(al_get_bitmap_flags(bitmap) & ALLEGRO_MEMORY_BITMAP) ||
        (format != ALLEGRO_PIXEL_FORMAT_ARGB_8888 && format != ALLEGRO_PIXEL_FORMAT_ABGR_8888))
        return false;
    ALLEGRO_LOCKED_REGION* pixels =
        al_lock_bitmap_region(bitmap, x, y, w, h, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    if (!pixels) return false;
    // The alpha bytes of every pixel taken together: one quick pass, no early way out and no call per
    // pixel, so it costs little beside the blend it saves, in every build.
    std::uint32_t all = 0xffffffffu;
    for (int j = 0; j < h; ++j) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(pixels->data) +
                                                                 static_cast<long>(j) * pixels->pitch);
        for (int i = 0; i < w; ++i) all &= row[i];
    }
    al_unlock_bitmap(bitmap);
    return (all >> 24) == 0xff;
}

// The blender every drawing of the game's uses unless it says otherwise: an opaque pixel replaces
// what was there.
bool defaultBlender()
{
    int op, source, dest, alphaOp, alphaSource, alphaDest;
    al_get_separate_blender(&op, &source, &dest, &alphaOp, &alphaSource, &alphaDest);
    return op == ALLEGRO_ADD && source == ALLEGRO_ONE && dest == ALLEGRO_INVERSE_ALPHA && alphaOp == ALLEGRO_ADD &&
           alphaSource == ALLEGRO_ONE && alphaDest == ALLEGRO_INVERSE_ALPHA;
}
}  // namespace

void drawPictureRegion(ALLEGRO_BITMAP* picture, int sx, int sy, int w, int h, int x, int y)
{
    // An opaque region blended over the target gives the region itself; copied instead, memory bitmaps
    // (all of them where there is no window) skip the per-pixel blending, which otherwise makes every
    // pass of a whole-screen picture slow.
    const bool copy = defaultBlender() && opaqueInMemory(picture, sx, sy, w, h);
    ALLEGRO_STATE state;
    if (copy) {
        al_store_state(&state, ALLEGRO_STATE_BLENDER);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    }
    al_draw_bitmap_region(picture, sx, sy, w, h, x, y, 0);
    if (copy) al_restore_state(&state);
}

void drawPicture(ALLEGRO_BITMAP* picture, int x, int y)
{
    drawPictureRegion(picture, 0, 0, al_get_bitmap_width(picture), al_get_bitmap_height(picture), x, y);
}

void darkenCurrentTarget(unsigned char alpha)
{
    al_draw_filled_rectangle(0, 0, screenWidth, screenHeight, colourOf(Rgba{veilColour.r, veilColour.g, veilColour.b, alpha}));
}

void drawTile(int v, int c, int r)
{
    drawSprite(tileSprite(v), boardLeft + cellSize * c, boardTop + cellSize * r);
}
