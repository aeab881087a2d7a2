// Polling the pointer into hot zones, recognising drags on the board, and the clicks of a screen of its own.
#include "pointer.h"

#include "../platform/display.h"

HotZone zoneAt(int x, int y)
{
    // Every zone is tested, and a later match replaces an earlier one. A point in no zone gives
    // ZoneNone.
    HotZone zone = ZoneNone;
    for (const ZoneRect& z : hotZones)
        if (x >= z.left && x <= z.right && y >= z.top && y <= z.bottom) zone = z.zone;
    return zone;
}

void pollPointer()
{
    // The reported values come from the previous snapshot, and only then is a new one read. The
    // game therefore sees the pointer one poll late, and the first poll reports whatever
    // mouseState held before.
    game.hotZone = ZoneNone;
    game.mouseX = game.mouseState.x;
    game.mouseY = game.mouseState.y;
    game.mouseButtons = game.mouseState.buttons;
    readMouse(&game.mouseState);
    game.hotZone = zoneAt(game.mouseX, game.mouseY);
}

void resetDrag() { dragState = DragState{}; }

static void followPress()
{
    // Only the primary button alone, pressed on the board, starts a drag. The start point is taken
    // and the move flags cleared only on the first such poll of a press.
    if (game.hotZone == ZoneBoard && game.mouseButtons == primaryButtonOnly) {
        if (!dragState.tracking) {
            dragState.startX = game.mouseX;
            dragState.startY = game.mouseY;
            dragState.moveLeft = dragState.moveRight = dragState.moveUp = dragState.moveDown = false;
        }
        dragState.tracking = true;
    } else if (game.mouseButtons == 0) {
        dragState.tracking = false;
    }
}

static bool within(int value, int centre, int slack) { return value >= centre - slack && value <= centre + slack; }

// The flags are only ever set here, never cleared. With a start of (100,100), a pointer at
// (120,110) passes 115 while 110 lies within 76..124, so moveRight is set.
static void compareWithPress()
{
    const int x = game.mouseX, y = game.mouseY;
    const int sx = dragState.startX, sy = dragState.startY;
    if (x > sx + dragTravel && within(y, sy, dragSlack)) dragState.moveRight = true;
    if (x < sx - dragTravel && within(y, sy, dragSlack)) dragState.moveLeft = true;
    if (y < sy - dragTravel && within(x, sx, dragSlack)) dragState.moveUp = true;
    if (y > sy + dragTravel && within(x, sx, dragSlack)) dragState.moveDown = true;
}

void updateDrag()
{
    followPress();
    compareWithPress();
}

void lookAtPointer(PointerLook& look)
{
    ALLEGRO_MOUSE_STATE pointer;
    readMouse(&pointer);
    // The same rule as the panels: a click is a button down now with none down at the previous
    // look.
    look.clicked = pointer.buttons != 0 && look.buttons == 0;
    look.x = pointer.x;
    look.y = pointer.y;
    look.buttons = pointer.buttons;
}
