// Every global the input room keeps, with what it holds and who writes it; resetInputState puts them back.
#pragma once

#include "../platform/display.h"

// A press on the board being followed, and the moves it has produced.
struct DragState {
    bool tracking = false;
    int startX = 0, startY = 0;
    bool moveLeft = false, moveRight = false, moveUp = false, moveDown = false;
};

// The cell the keys work on. Hidden until an arrow key asks for it, and again when the pointer moves
// over the board or a button is pressed.
struct BoardCursor {
    bool shown = false;
    int column = 0, row = 0;
    int pointerX = 0, pointerY = 0;  // where the pointer was in the last pass, to see it move
};

// The two keyboard snapshots last noted: a key down in `now` and up in `before` was pressed.
struct NotedKeys {
    KeyboardSnapshot before, now;
};

// The drag of the level being played: updateDrag follows it, the play loop stops it after each move it
// runs, resetDrag clears it at every level start (pointer.h).
extern DragState dragState;
// The cell cursor of the level being played: the play keys move, show and hide it (playkeys.h), the
// level start puts it back on the top-left cell.
extern BoardCursor boardCursor;
// The snapshots noted by noteKeys wherever the game looks at the keyboard; forgetKeys clears them (keys.h).
extern NotedKeys notedKeys;

// Every global above back at its process-start value.
void resetInputState();
