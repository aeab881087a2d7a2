// The level cycle and the play loop, one pass per frame, with the Escape, exit-button and finale exits.
#include "game.h"

#include <algorithm>
#include <cmath>

#include "../draw/capture.h"
#include "../files/progress.h"
#include "../files/settings.h"
#include "../input/keys.h"
#include "../input/pointer.h"
#include "../screens/buttons.h"
#include "../screens/endscreens.h"
#include "../screens/generated.h"
#include "../screens/hint.h"
#include "../screens/keyactions.h"
#include "../screens/levelstart.h"
#include "../screens/playpass.h"
#include "../screens/playscreen.h"
#include "../screens/scramble.h"
#include "../screens/shifts.h"
#include "../screens/undo.h"
#include "../screens/wins.h"
#include "../draw/sprites.h"
#include "../screens/startpages.h"
#include "../screens/state.h"
#include "../platform/display.h"
#include "../core/records.h"
#include "startup.h"

static constexpr int solvedCount = boardCells;

// The pointer's row or column. The board zone reaches past the field (x up to 972, y up to 716),
// where the division gives line 9 or 5; such a drag shifts the last line instead.
static int rowUnderPointer() { return std::min((game.mouseY - boardTop) / cellSize, boardRows - 1); }
static int columnUnderPointer() { return std::min((game.mouseX - boardLeft) / cellSize, boardColumns - 1); }

// The pending moves in the order they run: left, right, up, down. All use the pointer of this pass.
struct PendingMove {
    bool DragState::*pending;
    int (*line)();
    void (*shift)();
    MoveKind kind;
};
static const PendingMove pendingMoves[] = {
    {&DragState::moveLeft, rowUnderPointer, shiftRowLeft, MoveKind::RowLeft},
    {&DragState::moveRight, rowUnderPointer, shiftRowRight, MoveKind::RowRight},
    {&DragState::moveUp, columnUnderPointer, shiftColumnUp, MoveKind::ColumnUp},
    {&DragState::moveDown, columnUnderPointer, shiftColumnDown, MoveKind::ColumnDown},
};

static void runPendingMoves()
{
    for (const PendingMove& move : pendingMoves) {
        if (!(dragState.*move.pending)) continue;
        game.selectedLine = move.line();
        move.shift();
        recordShift(move.kind, game.selectedLine);
        dragState.tracking = false;
    }
    countMatches();
}

// Endless patterns asked for in the finale: its black curtain is what the first one folds in over, the
// play screen shows the 25 levels done, and the progress file keeps naming the game as finished.
static void endlessAfterFinale()
{
    endlessAsked = false;
    game.level = levelCount;
    progressFloor = std::max(progressFloor, afterLastLevel);
    setWindowCursor(resources.cursorImage, 0, 0);
    captureScreen();
    beginEndless();
}

void finaleAndAfter()
{
    finaleScreen();
    if (endlessAsked) endlessAfterFinale();
}

static void finishLevel()
{
    levelCompleteScreen();
    recordWin();
    switch (game.playKind) {
    case PlayKind::Level:
        if (game.level > levelCount) finaleAndAfter();
        break;
    case PlayKind::Daily: dailySolved(); break;
    case PlayKind::Endless: beginEndless(); break;
    }
}

// Drawn on the screen in every pass that draws, never on canvas. True when it was clicked.
static bool exitButtonClicked(bool still)
{
    if (still) return false;  // a still pass has no button down
    selectScreen();
    drawSprite(exitButtonNormal, exitButtonAt);
    if (game.hotZone != ZoneExit) return false;
    drawSprite(exitButtonHover, exitButtonAt);
    return game.mouseButtons == primaryButtonOnly;
}

// The level's time runs from its first pass of play to the pass that finds the board solved.
static void timeTheLevel()
{
    if (playStartClock < 0) playStartClock = clockSeconds();
    if (game.matchCount == solvedCount && solveTenths == 0)
        solveTenths = std::max(1, static_cast<int>(std::lround((clockSeconds() - playStartClock) * 10)));
}

bool playLevel()
{
    for (;;) {
        timeTheLevel();
        if (escapeDown()) return false;
        readKeyboard(&game.keyboardState);
        noteKeys(game.keyboardState);
        pollPointer();
        const bool still = playPassStill();
        if (!still) {
            handleSpeedButton();
            notePlayPassDrawn();
        }
        updateDrag();
        if (game.matchCount < solvedCount && game.mouseButtons == primaryButtonOnly && game.hotZone == ZoneBoard)
            runPendingMoves();
        if (handlePlayKeys()) return false;
        timeTheLevel();
        if (game.matchCount == solvedCount) {
            finishLevel();
            return false;
        }
        if (!still) {
            drawBoardCursor();
            drawHint();
        }
        if (exitButtonClicked(still)) {
            shutdownGame();
            return true;
        }
        presentScreen();
    }
}

// The board counted and shown whole, and a fresh mouse snapshot for its first pass of play.
static void showBoardForPlay()
{
    countMatches();
    selectScreen();
    drawPicture(resources.canvas, 0, 0);
    presentScreen();
    readMouse(&game.mouseState);
    resetDrag();
}

// The play the daily puzzle interrupted, taken up as it was: no scramble, the moves and time kept.
static void reopenPausedPlay()
{
    resumePausedPlay();
    showBoardForPlay();
    forgetPlayPass();
}

void openLevel()
{
    startLevel();
    scrambleBoard();
    showBoardForPlay();
    resetPlayKeys();
    forgetPlayPass();
}

// The window's close control and Ctrl+Q leave as the exit button does. A level won but not yet saved
// (its level-complete screen is showing) is recorded first, as leaving that screen with Escape records it.
static void leaveByWindow()
{
    if (game.matchCount == solvedCount && game.playKind != PlayKind::Level) {
        recordWin();
    } else if (game.matchCount == solvedCount && game.level <= levelCount) {
        ++game.level;
        recordWin();
    }
    shutdownGame();
}

static void rememberFullscreen()
{
    game.fullscreen = fullscreenShown();
    saveSettings();
}

void openBoard()
{
    if (pausedPlayDue())
        reopenPausedPlay();
    else
        openLevel();
}

int runGame()
{
    whenWindowClosed(leaveByWindow);
    whenFullscreenSwitched(rememberFullscreen);
    startUp();
    introScreen();
    instructionsScreen();
    buildPlayScreen();
    game.level = firstLevel;
    loadProgress();
    noteLevelReached();
    for (;;) {
        if (escapeDown()) return 0;
        readKeyboard(&game.keyboardState);
        if (game.level > levelCount) return 0;
        openBoard();
        if (playLevel()) return 0;
    }
}
