// The keys of play as requests: the cell cursor's moves, the shifts asked at the cursor, the steps through the moves.
#include "playkeys.h"

#include <algorithm>

#include "../core/records.h"

void resetCursor()
{
    // The pointer's current position is recorded, so the first followPointer after a level start
    // does not read it as a move.
    boardCursor = BoardCursor{};
    boardCursor.pointerX = game.mouseX;
    boardCursor.pointerY = game.mouseY;
}

void followPointer()
{
    const bool moved = game.mouseX != boardCursor.pointerX || game.mouseY != boardCursor.pointerY;
    // Any held button hides the cursor. Motion hides it only while the pointer is in the board
    // zone; motion elsewhere leaves it shown.
    if (game.mouseButtons != 0 || (moved && game.hotZone == ZoneBoard)) boardCursor.shown = false;
    boardCursor.pointerX = game.mouseX;
    boardCursor.pointerY = game.mouseY;
}

struct CursorStep {
    KeyAction action;
    int dc, dr;
};
static constexpr CursorStep cursorSteps[] = {
    {KeyAction::CursorLeft, -1, 0},
    {KeyAction::CursorRight, 1, 0},
    {KeyAction::CursorUp, 0, -1},
    {KeyAction::CursorDown, 0, 1},
};

void moveCursorByArrows()
{
    for (const CursorStep& step : cursorSteps) {
        if (!keyPressed(step.action)) continue;
        // An arrow moves the cursor only if it is already shown. If two arrows arrive in one pass,
        // the first only shows the cursor and the second moves it.
        if (boardCursor.shown) {
            // Clamped to the board, so left from column 0 stays on column 0.
            boardCursor.column = std::clamp(boardCursor.column + step.dc, 0, boardColumns - 1);
            boardCursor.row = std::clamp(boardCursor.row + step.dr, 0, boardRows - 1);
        }
        boardCursor.shown = true;
    }
}

bool shiftAsked(const KeyShift& shift)
{
    if (!keyPressed(shift.action)) return false;
    boardCursor.shown = true;
    return true;
}

int cursorLine(const KeyShift& shift) { return shift.column ? boardCursor.column : boardCursor.row; }

HistoryStep historyStepAsked()
{
    // When several of these keys are pressed together, undo wins over redo and redo wins over
    // restart.
    if (keyPressed(KeyAction::Undo)) return HistoryStep::Undo;
    if (keyPressed(KeyAction::Redo)) return HistoryStep::Redo;
    if (keyPressed(KeyAction::Restart)) return HistoryStep::Restart;
    return HistoryStep::None;
}
