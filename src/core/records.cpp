// The one instance of each game record, and the rule for re-pointing bitmap slots.
#include "records.h"

GameResources resources;
GameState game;

// The nine slots that bitmapInUse scans; a bitmap named only by a slot outside this list would
// count as unused and be destroyed when another slot drops it.
static ALLEGRO_BITMAP** const bitmapSlots[] = {
    &resources.canvas, &resources.backdrop, &resources.rowStrip, &resources.columnStrip, &resources.pageA,
    &resources.pageB,  &resources.atlas,    &resources.pageC,    &resources.cursorImage,
};

bool bitmapInUse(const ALLEGRO_BITMAP* bitmap)
{
    for (ALLEGRO_BITMAP** slot : bitmapSlots)
        if (*slot == bitmap) return true;
    return false;
}

void repointBitmap(ALLEGRO_BITMAP*& slot, ALLEGRO_BITMAP* bitmap)
{
    // The slot is re-pointed before the check, so bitmapInUse no longer finds the dropped bitmap
    // here. Re-pointing a slot to the bitmap it already holds destroys nothing.
    ALLEGRO_BITMAP* dropped = slot;
    slot = bitmap;
    if (dropped && dropped != bitmap && !bitmapInUse(dropped)) al_destroy_bitmap(dropped);
}

LevelPattern& patternInPlay()
{
    // Levels run 1..25 and the table is indexed from 0, so level 3 takes entry 2.
    return game.playKind == PlayKind::Level ? game.levelPatterns[game.level - 1] : game.generatedPattern;
}
