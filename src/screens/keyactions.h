// What the keys do in play and on every screen: undo, redo, restart, the cursor's shifts, mute, the two lists.
#pragma once

#include "../core/atlas.h"

// The frame around the cursor's cell: a dark line, a light one and a dark one, inside the cell.
constexpr int cursorOuterInset = 2;
constexpr int cursorLightInset = 6;
constexpr int cursorInnerInset = 10;
constexpr int cursorDarkThickness = 3;
constexpr int cursorLightThickness = 5;

// At every level start: the cursor hidden on the top-left cell, nothing to undo.
void resetPlayKeys();
// M and the key list, wherever the game looks at the keyboard; the snapshot is noted (keys.h) first.
void handleScreenKeys();
// The keys of the play loop, after the drag's moves of the pass. True when a level was chosen from the
// level list: `level` names it, and the level cycle is to open it.
bool handlePlayKeys();
// Draws the cursor on the screen when it is shown; never on canvas, so no capture holds it.
void drawBoardCursor();
