// What the keys do to the board in play: undo, redo, restart, the cursor's shifts, and a level chosen again.
#include "keymoves.h"

#include <algorithm>

#include "../audio/music.h"
#include "../core/records.h"
#include "../draw/capture.h"
#include "../files/progress.h"
#include "../input/keys.h"
#include "../input/panels.h"
#include "../input/playkeys.h"
#include "../platform/display.h"
#include "undo.h"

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

// The chosen level opens with the fold every level starts with, folding away the board as the player sees it.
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
