// What the keys do in play and on every screen; the keys themselves are in the table of keys.h.
#include "playkeys.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

#include "../audio/music.h"
#include "../core/colours.h"
#include "../core/records.h"
#include "../draw/capture.h"
#include "../files/progress.h"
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
    beginHistory();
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

static void hideCursorOnPointer()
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

static void moveCursor()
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

// Shift+arrow slides the cursor's line the way a drag in that direction would.
struct KeyShift {
    KeyAction action;
    MoveKind kind;
    bool column;
};
static constexpr KeyShift keyShifts[] = {
    {KeyAction::ShiftRowLeft, MoveKind::RowLeft, false},
    {KeyAction::ShiftRowRight, MoveKind::RowRight, false},
    {KeyAction::ShiftColumnUp, MoveKind::ColumnUp, true},
    {KeyAction::ShiftColumnDown, MoveKind::ColumnDown, true},
};

static bool solved() { return game.matchCount == boardCells; }

static void shiftAtCursor()
{
    for (const KeyShift& shift : keyShifts) {
        if (solved() || !keyPressed(shift.action)) continue;
        boardCursor.shown = true;
        shiftAndRecord(shift.kind, shift.column ? boardCursor.column : boardCursor.row);
    }
}

static void stepThroughHistory()
{
    if (solved()) return;
    if (keyPressed(KeyAction::Undo)) undoMove();
    else if (keyPressed(KeyAction::Redo)) redoMove();
    else if (keyPressed(KeyAction::Restart)) restartLevel();
}

// The chosen level opens with the level start of old, folding away the board as the player sees it.
// Its pattern is taken afresh (the last start scrambled it in place), no old track may come back in
// the fold's fading, and the progress file keeps naming the furthest level.
static void prepareReplay(int level)
{
    progressFloor = std::max(progressFloor, game.level);
    game.level = level;
    game.levelPatterns[level - 1] = levelPatternTable[level - 1];
    releaseMusic();
    selectScreen();
    al_draw_bitmap(resources.canvas, 0, 0, 0);
    captureScreen();
}

static bool replayChosen()
{
    if (solved() || !keyPressed(KeyAction::LevelList)) return false;
    const int level = chooseLevel();
    if (level == 0) return false;
    prepareReplay(level);
    return true;
}

bool handlePlayKeys()
{
    hideCursorOnPointer();
    handleScreenKeys();
    stepThroughHistory();
    moveCursor();
    shiftAtCursor();
    return replayChosen();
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
