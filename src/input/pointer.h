// The pointer's hot zones, the poll, the drag recogniser of the board and the click of a screen of its own.
#pragma once

#include "../core/atlas.h"
#include "../core/records.h"
#include "state.h"

struct ZoneRect {
    HotZone zone;
    int left, top, right, bottom;  // inclusive
};

// Tested in this order, a later match replacing an earlier one: a point over the OK button inside
// the board zone is ZoneOk, on the play screen too.
constexpr ZoneRect zoneRect(HotZone zone, Span span) { return {zone, span.left, span.top, span.right, span.bottom}; }
constexpr ZoneRect hotZones[] = {
    zoneRect(ZoneBoard, boardZone),
    zoneRect(ZoneExit, exitZone),
    zoneRect(ZoneSpeed, speedZone),
    zoneRect(ZoneOk, okZone),
};

constexpr int primaryButtonOnly = 1;
constexpr int dragTravel = 15;     // a move needs more than this along its axis...
constexpr int dragSlack = 24;      // ...while staying within this on the other axis

// The pointer as a screen with a loop of its own sees it (the key list, the level list): where it is,
// and whether a button went down since the last look, not one held from before.
struct PointerLook {
    int x = 0, y = 0, buttons = 0;
    bool clicked = false;
};

// The zone of a point, by the rule of hotZones.
HotZone zoneAt(int x, int y);
// Reports the snapshot before the newest (one poll late), takes a new one, classifies the reported point.
void pollPointer();
void resetDrag();
void updateDrag();
// Takes a fresh mouse snapshot into the look; the game's own snapshot (mouseState) is left alone.
void lookAtPointer(PointerLook& look);
