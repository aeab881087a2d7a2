// What the keys of play ask for: the cell cursor the arrows move, the line a Shift+arrow slides, a step
// through the moves. Nothing here acts on the board; the play screen does (screens/keyactions.h).
#pragma once

#include "../core/moves.h"
#include "keys.h"
#include "state.h"

// At every level start: the cursor hidden on the top-left cell, the pointer taken as it is now.
void resetCursor();
// The cursor hides when the pointer moves over the board or a button is pressed.
void followPointer();
// The first arrow shows the cursor where it is; the next ones move it, up to the board's edges.
void moveCursorByArrows();

// Shift+arrow slides the cursor's line the way a drag in that direction would.
struct KeyShift {
    KeyAction action;
    MoveKind kind;
    bool column;
};
constexpr KeyShift keyShifts[] = {
    {KeyAction::ShiftRowLeft, MoveKind::RowLeft, false},
    {KeyAction::ShiftRowRight, MoveKind::RowRight, false},
    {KeyAction::ShiftColumnUp, MoveKind::ColumnUp, true},
    {KeyAction::ShiftColumnDown, MoveKind::ColumnDown, true},
};
// True when the shift's key was pressed; the cursor then shows, on the line it asks to slide.
bool shiftAsked(const KeyShift& shift);
// The cursor's row or column, whichever the shift slides.
int cursorLine(const KeyShift& shift);

// A step through the moves of the level: the first of undo, redo and restart pressed.
enum class HistoryStep { None, Undo, Redo, Restart };
HistoryStep historyStepAsked();
