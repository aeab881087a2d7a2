// What the keys of play and of every screen do; the keys themselves and what they ask for are in src/input.
#include "keyactions.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>

#include "../audio/music.h"
#include "../core/colours.h"
#include "../core/records.h"
#include "../draw/capture.h"
#include "../draw/sprites.h"
#include "../files/progress.h"
#include "../files/settings.h"
#include "../input/keys.h"
#include "../input/playkeys.h"
#include "../platform/display.h"
#include "generated.h"
#include "hint.h"
#include "state.h"
#include "undo.h"
#include "panels.h"

void resetPlayKeys()
{
    resetCursor();
    beginHistory();
    resetHint();
    playStartClock = -1;
    solveTenths = 0;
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

static bool solved() { return game.matchCount == boardCells; }

static void shiftAtCursor()
{
    for (const KeyShift& shift : keyShifts) {
        if (solved() || !shiftAsked(shift)) continue;
        shiftAndRecord(shift.kind, cursorLine(shift));
    }
}

static void stepThroughHistory()
{
    if (solved()) return;
    switch (historyStepAsked()) {
    case HistoryStep::Undo: undoMove(); break;
    case HistoryStep::Redo: redoMove(); break;
    case HistoryStep::Restart: restartLevel(); break;
    case HistoryStep::None: break;
    }
}

// The chosen board opens with the fold every level starts with, folding away the board as the player sees
// it. A level's pattern is taken afresh (the last start scrambled it in place), no old track may come
// back in the fold's fading, and the progress file keeps naming the furthest level (the level being
// played when the list opened, already counted by the caller's progressFloor note).
static void prepareReplay()
{
    if (game.playKind == PlayKind::Level) game.levelPatterns[game.level - 1] = levelPatternTable[game.level - 1];
    releaseMusic();
    selectScreen();
    drawPicture(resources.canvas, 0, 0);
    captureScreen();
}

static bool replayChosen()
{
    if (solved() || !keyPressed(KeyAction::LevelList)) return false;
    const int choice = chooseLevel();
    if (choice == noLevelChosen) return false;
    progressFloor = std::max(progressFloor, game.level);
    if (choice == dailyChosen) {
        beginDaily();
    } else if (choice == endlessChosen) {
        beginEndless();
    } else {
        backToLevels();
        game.level = choice;
    }
    prepareReplay();
    return true;
}

bool handlePlayKeys()
{
    followPointer();
    handleScreenKeys();
    stepThroughHistory();
    handleHintKeys();
    moveCursorByArrows();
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
