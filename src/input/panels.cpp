// Drawing the key list and the level list over the screen, waiting for the player, and putting the picture back.
#include "panels.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>

#include "../core/colours.h"
#include "../core/records.h"
#include "../platform/display.h"
#include "../puzzle/history.h"
#include "keys.h"

// The picture the panel covers, kept whole so it comes back to the last pixel.
static ALLEGRO_BITMAP* beneath = nullptr;
// The button mask seen at the previous look, so that a click is counted only on the look where a
// button first goes down.
static int buttonsBefore = 0;
// The mouse as lookAtInput last read it. levelUnderPointer and waitForRelease work from this copy,
// not from a fresh read.
static ALLEGRO_MOUSE_STATE pointer{};
static bool clicked = false;

// The blender ONE, ZERO replaces each destination pixel with the source pixel, alpha included, so
// the copy never mixes with what was there. The target and blender stay changed afterwards, so
// callers store and restore them around the call.
static void copyOpaque(ALLEGRO_BITMAP* from, ALLEGRO_BITMAP* to)
{
    al_set_target_bitmap(to);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap(from, 0, 0, 0);
}

static void keepPictureBeneath()
{
    // Made at the screen's size and filled before any panel drawing. It stays alive until
    // restorePictureBeneath frees it.
    beneath = al_create_bitmap(screenWidth, screenHeight);
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    copyOpaque(screenBitmap(), beneath);
    al_restore_state(&state);
}

// Keeps the saved picture alive. drawLevelList calls this before each redraw, so every redraw
// starts from the picture beneath and not from the previous panel.
static void putPictureBack()
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    copyOpaque(beneath, screenBitmap());
    al_restore_state(&state);
}

// Called once per panel, after waitForRelease. The picture is copied back, freed and shown, so the
// screen beneath is visible again at once.
static void restorePictureBeneath()
{
    putPictureBack();
    al_destroy_bitmap(beneath);
    beneath = nullptr;
    presentScreen();
}

// One look at the keys and the pointer; a click is a button going down, not one held from before.
static void lookAtInput()
{
    restFor(panelRest);
    ALLEGRO_KEYBOARD_STATE keys;
    peekKeyboard(&keys);
    // Shifts the noted keyboard snapshots, so keyPressed and anyKeyPressed report keys that went
    // down since the last look.
    noteKeys(keys);
    readMouse(&pointer);
    // Buttons 1 now and 0 before give a click. A button held across two looks gives 1 and 1, which
    // is no click.
    clicked = pointer.buttons != 0 && buttonsBefore == 0;
    buttonsBefore = pointer.buttons;
}

// The key or the button that closed a panel must not act again on the screen beneath.
static void waitForRelease()
{
    while (!noKeyDown() || pointer.buttons != 0) lookAtInput();
}

static int panelX(int dx) { return panelArea.x + dx; }
static int panelY(int dy) { return panelArea.y + dy; }

// Selects the screen as the target before drawing. The title and hint are centred on the panel's
// middle column.
static void drawPanelGround(const char* title, const char* hint)
{
    selectScreen();
    al_draw_filled_rectangle(panelArea.x, panelArea.y, panelArea.x + panelArea.w, panelArea.y + panelArea.h,
                             colourOf(panelShadeColour));
    al_draw_rectangle(panelArea.x, panelArea.y, panelArea.x + panelArea.w, panelArea.y + panelArea.h,
                      colourOf(panelFrameColour), panelFrameThickness);
    al_draw_text(resources.fontBold20, colourOf(panelTitleColour), panelX(panelArea.w / 2), panelY(panelTitleY),
                 ALLEGRO_ALIGN_CENTRE, title);
    al_draw_text(resources.fontRegular20, colourOf(panelTextColour), panelX(panelArea.w / 2), panelY(panelHintY),
                 ALLEGRO_ALIGN_CENTRE, hint);
}

static bool playingALevel() { return game.level >= firstLevel && game.level <= levelCount; }

// Gives an empty string when no level between firstLevel and levelCount is being played;
// drawLevelFigures then draws nothing.
std::string levelFigures()
{
    if (!playingALevel()) return "";
    // snprintf cuts a longer line to 95 characters plus the terminator.
    char line[96];
    const int moves = movesMade(game.history);
    // On the level-complete screen the solve already counts, though it is saved only when the screen ends.
    const bool won = game.matchCount == boardCells;
    const int stored = game.bestMoves[game.level - 1];
    // Only on a won board is the current move count combined with the stored best, through
    // bestAfter.
    const int best = won ? bestAfter(stored, moves) : stored;
    // A best above zero counts as a recorded solve; any other value gives the "not solved before"
    // wording.
    if (best > 0)
        std::snprintf(line, sizeof line, "Level %d: %d moves, best %d", game.level, moves, best);
    else
        std::snprintf(line, sizeof line, "Level %d: %d moves, not solved before", game.level, moves);
    return line;
}

static void drawLevelFigures()
{
    const std::string line = levelFigures();
    if (line.empty()) return;
    al_draw_text(resources.fontBold18, colourOf(panelFigureColour), panelX(panelArea.w / 2), panelY(panelFiguresY),
                 ALLEGRO_ALIGN_CENTRE, line.c_str());
}

static void drawKeyList()
{
    drawPanelGround(keyListTitle, keyListHint);
    // Rows start at keyListTop and step down by keyListPitch. Each row has its keys in bold on the
    // left and their action from keyListDoesX.
    int y = panelY(keyListTop);
    for (const KeyListEntry& entry : keyList) {
        al_draw_text(resources.fontBold18, colourOf(panelKeysColour), panelX(keyListKeysX), y, ALLEGRO_ALIGN_LEFT,
                     keysOf(entry).c_str());
        al_draw_text(resources.fontRegular20, colourOf(panelTextColour), panelX(keyListDoesX), y - 1,
                     ALLEGRO_ALIGN_LEFT, entry.does);
        y += keyListPitch;
    }
    drawLevelFigures();
}

// The drawing target and blender of the screen beneath, given back when the panel closes.
static ALLEGRO_STATE callerState;

// The caller's target and blender are stored before anything here changes them. One look then
// primes the key snapshots and buttonsBefore. Clearing clicked afterwards means a button already
// held when the panel opens never counts as a click.
static void beginPanel()
{
    al_store_state(&callerState, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    keepPictureBeneath();
    lookAtInput();
    clicked = false;
}

void showKeyList()
{
    // Order matters: the screen is saved before drawing, and the release is awaited before the
    // picture comes back. The caller's state is restored last, because restorePictureBeneath
    // changes the target itself.
    beginPanel();
    drawKeyList();
    presentScreen();
    // A do-while, so at least one look happens after the panel is shown.
    do lookAtInput();
    while (!anyKeyPressed() && !clicked);
    waitForRelease();
    restorePictureBeneath();
    al_restore_state(&callerState);
}

// Boxes run left to right in rows of levelGroupSize. With a group size of 5, level 7 has i = 6, so
// it sits in column 1 of row 1.
Region levelBox(int level)
{
    const int i = level - 1;
    return {panelX(levelBoxesLeft + levelBoxPitchX * (i % levelGroupSize)),
            panelY(levelBoxesTop + levelBoxPitchY * (i / levelGroupSize)), levelBoxWidth, levelBoxHeight};
}

// Levels outside firstLevel..levelReached are not reached, and that includes the 0 that
// levelUnderPointer returns for no box.
static bool reached(int level) { return level >= firstLevel && level <= game.levelReached; }

static void drawLevelBox(int level, bool lit)
{
    const Region box = levelBox(level);
    // Unreached levels are drawn dim. The lit box gets the figure colour and a thicker frame, and
    // a best line appears only when one is stored.
    const Rgb colour = reached(level) ? panelKeysColour : panelDimColour;
    al_draw_rectangle(box.x, box.y, box.x + box.w, box.y + box.h, colourOf(lit ? panelFigureColour : colour),
                      lit ? levelBoxLitThickness : panelFrameThickness);
    al_draw_textf(resources.fontBold20, colourOf(colour), box.x + box.w / 2, box.y + levelNumberDown,
                  ALLEGRO_ALIGN_CENTRE, "%d", level);
    const int best = game.bestMoves[level - 1];
    if (best > 0)
        al_draw_textf(resources.fontRegular20, colourOf(panelTextColour), box.x + box.w / 2, box.y + levelBestDown,
                      ALLEGRO_ALIGN_CENTRE, "best %d", best);
}

static void drawLevelList(int lit)
{
    putPictureBack();
    drawPanelGround(levelListTitle, levelListHint);
    for (int level = firstLevel; level <= levelCount; ++level) drawLevelBox(level, level == lit);
    presentScreen();
}

// Box edges are inclusive, and the first box containing the pointer wins. The result is 0 when the
// pointer is over no box.
static int levelUnderPointer()
{
    for (int level = firstLevel; level <= levelCount; ++level) {
        const Region box = levelBox(level);
        if (pointer.x >= box.x && pointer.x <= box.x + box.w && pointer.y >= box.y && pointer.y <= box.y + box.h)
            return level;
    }
    return 0;
}

// The lit box moves among the levels reached: left and right by one, up and down by a row of five.
static int movedLit(int lit)
{
    // When several arrows are pressed in one look, the later test wins, so down overrides left.
    // Because boxes are numbered row by row, right from the last box of a row (level 5 with a
    // group of 5) goes to 6, the first box of the next row. A step onto an unreached level, or off
    // the list, leaves lit unchanged.
    int step = 0;
    if (keyPressed(KeyAction::CursorLeft)) step = -1;
    if (keyPressed(KeyAction::CursorRight)) step = 1;
    if (keyPressed(KeyAction::CursorUp)) step = -levelGroupSize;
    if (keyPressed(KeyAction::CursorDown)) step = levelGroupSize;
    return reached(lit + step) ? lit + step : lit;
}

static bool arrowPressed()
{
    return keyPressed(KeyAction::CursorLeft) || keyPressed(KeyAction::CursorRight) ||
           keyPressed(KeyAction::CursorUp) || keyPressed(KeyAction::CursorDown);
}

int chooseLevel()
{
    beginPanel();
    // The lit box starts on the level being played if it is reached, and otherwise on the furthest
    // level reached.
    int lit = reached(game.level) ? game.level : game.levelReached;
    drawLevelList(lit);
    int chosen = 0;
    for (;;) {
        lookAtInput();
        if (clicked) {
            // A click on a reached box chooses that level. A click anywhere else closes the list
            // with 0.
            chosen = reached(levelUnderPointer()) ? levelUnderPointer() : 0;
            break;
        }
        if (keyPressed(KeyAction::Ok)) {
            chosen = lit;
            break;
        }
        // Arrows never close the list, even when they cannot move the lit box. A redraw happens
        // only when lit actually changes.
        if (arrowPressed()) {
            const int next = movedLit(lit);
            if (next != lit) drawLevelList(lit = next);
        } else if (anyKeyPressed()) {
            break;
        }
    }
    waitForRelease();
    restorePictureBeneath();
    al_restore_state(&callerState);
    return chosen;
}
