// The keys of every screen (M, F1) and the cell cursor of play; the keys themselves are in the table of keys.h.
#include "playkeys.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

#include "../audio/music.h"
#include "../core/colours.h"
#include "../core/records.h"
#include "../files/settings.h"
#include "../platform/display.h"
#include "../puzzle/history.h"
#include "keys.h"
#include "panels.h"
#include "pointer.h"

BoardCursor boardCursor;

void resetPlayKeys()
{
    boardCursor = BoardCursor{};
    boardCursor.pointerX = game.mouseX;
    boardCursor.pointerY = game.mouseY;
    game.history = freshHistory(game.board);
}

static void toggleMute()
{
    game.muted = !game.muted;
    applyMute();
    saveSettings();
}

void handleScreenKeys()
{
    if (keyPressed(KeyAction::Mute)) toggleMute();
    if (keyPressed(KeyAction::KeyList)) showKeyList();
}

void hideCursorOnPointer()
{
    const bool moved = game.mouseX != boardCursor.pointerX || game.mouseY != boardCursor.pointerY;
    if (game.mouseButtons != 0 || (moved && game.hotZone == ZoneBoard)) boardCursor.shown = false;
    boardCursor.pointerX = game.mouseX;
    boardCursor.pointerY = game.mouseY;
}

// The first arrow shows the cursor where it is; the next ones move it, up to the board's edges.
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

void moveCursor()
{
    for (const CursorStep& step : cursorSteps) {
        if (!keyPressed(step.action)) continue;
        if (boardCursor.shown) {
            boardCursor.column = std::clamp(boardCursor.column + step.dc, 0, boardColumns - 1);
            boardCursor.row = std::clamp(boardCursor.row + step.dr, 0, boardRows - 1);
        }
        boardCursor.shown = true;
    }
}

static void drawInsetFrame(int inset, Rgb colour, int thickness)
{
    const int x = boardLeft + cellSize * boardCursor.column, y = boardTop + cellSize * boardCursor.row;
    al_draw_rectangle(x + inset, y + inset, x + cellSize - inset, y + cellSize - inset, colourOf(colour), thickness);
}

void drawBoardCursor()
{
    if (!boardCursor.shown) return;
    selectScreen();
    drawInsetFrame(cursorOuterInset, cursorDarkColour, cursorDarkThickness);
    drawInsetFrame(cursorLightInset, cursorLightColour, cursorLightThickness);
    drawInsetFrame(cursorInnerInset, cursorDarkColour, cursorDarkThickness);
}
