// The keys of every screen (mute, the key list) and the cell cursor of play.
#pragma once

#include "../core/atlas.h"

// The cell the keys work on. Hidden until an arrow key asks for it, and again when the pointer moves
// over the board or a button is pressed.
struct BoardCursor {
    bool shown = false;
    int column = 0, row = 0;
    int pointerX = 0, pointerY = 0;  // where the pointer was in the last pass, to see it move
};
extern BoardCursor boardCursor;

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
// A pointer moved over the board or a button pressed hides the cursor.
void hideCursorOnPointer();
// The arrows show the cursor, then move it within the board.
void moveCursor();
// Draws the cursor on the screen when it is shown; never on canvas, so no capture holds it.
void drawBoardCursor();
