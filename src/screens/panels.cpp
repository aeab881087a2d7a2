// Drawing the key list and the level list over the screen, waiting for the player, and putting the picture back.
#include "panels.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>

#include "../core/colours.h"
#include "../core/records.h"
#include "../platform/display.h"
#include "../input/keys.h"
#include "../input/pointer.h"
#include "../puzzle/history.h"
#include "state.h"

// What a panel keeps while it is open: the picture it covers, whole so it comes back to the last pixel,
// the drawing target and blender of the screen beneath, and the pointer as last looked at.
struct Panel {
    ALLEGRO_BITMAP* beneath = nullptr;
    ALLEGRO_STATE callerState;
    PointerLook pointer;
};

static void copyOpaque(ALLEGRO_BITMAP* from, ALLEGRO_BITMAP* to)
{
    al_set_target_bitmap(to);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap(from, 0, 0, 0);
}

static void keepPictureBeneath(Panel& panel)
{
    panel.beneath = al_create_bitmap(screenWidth, screenHeight);
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    copyOpaque(screenBitmap(), panel.beneath);
    al_restore_state(&state);
}

static void putPictureBack(const Panel& panel)
{
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    copyOpaque(panel.beneath, screenBitmap());
    al_restore_state(&state);
}

// One look at the keys and the pointer; a click is a button going down, not one held from before.
static void lookAtInput(Panel& panel)
{
    restFor(panelRest);
    notePeekedKeys();
    lookAtPointer(panel.pointer);
}

// The picture beneath back, once the key or the button that closed the panel is let go, so that it
// does not act again on the screen beneath; then the screen's drawing target and blender.
static void endPanel(Panel& panel)
{
    while (!noKeyDown() || panel.pointer.buttons != 0) lookAtInput(panel);
    putPictureBack(panel);
    al_destroy_bitmap(panel.beneath);
    panel.beneath = nullptr;
    presentScreen();
    al_restore_state(&panel.callerState);
}

static int panelX(int dx) { return panelArea.x + dx; }
static int panelY(int dy) { return panelArea.y + dy; }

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

std::string levelFigures()
{
    if (!playingALevel()) return "";
    char line[96];
    const int moves = movesMade(game.history);
    // On the level-complete screen the solve already counts, though it is saved only when the screen ends.
    const bool won = game.matchCount == boardCells;
    const int stored = game.bestMoves[game.level - 1];
    const int best = won && !hintTaken ? bestAfter(stored, moves) : stored;
    if (best > 0)
        std::snprintf(line, sizeof line, "Level %d: %d moves, best %d", game.level, moves, best);
    else
        std::snprintf(line, sizeof line, "Level %d: %d moves, not solved before", game.level, moves);
    return line;
}

// Minutes, seconds and tenths: 1:05.3.
static std::string clockText(int tenths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string levelTimes()
{
    if (!playingALevel()) return "";
    const int tenths = levelTenths();
    const bool won = game.matchCount == boardCells;
    const int stored = game.bestTenths[game.level - 1];
    const int best = won && !hintTaken ? bestTimeAfter(stored, tenths, movesMade(game.history)) : stored;
    std::string line = "Time " + clockText(tenths);
    if (best > 0) line += ", best " + clockText(best);
    return line;
}

static void drawLevelFigures()
{
    const std::string line = levelFigures();
    if (line.empty()) return;
    al_draw_text(resources.fontBold18, colourOf(panelFigureColour), panelX(panelArea.w / 2), panelY(panelFiguresY),
                 ALLEGRO_ALIGN_CENTRE, line.c_str());
    al_draw_text(resources.fontBold18, colourOf(panelFigureColour), panelX(panelArea.w / 2), panelY(panelTimesY),
                 ALLEGRO_ALIGN_CENTRE, levelTimes().c_str());
}

static void drawKeyList()
{
    drawPanelGround(keyListTitle, keyListHint);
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

static void beginPanel(Panel& panel)
{
    al_store_state(&panel.callerState, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    keepPictureBeneath(panel);
    lookAtInput(panel);
    panel.pointer.clicked = false;
}

void showKeyList()
{
    Panel panel;
    beginPanel(panel);
    drawKeyList();
    presentScreen();
    do lookAtInput(panel);
    while (!anyKeyPressed() && !panel.pointer.clicked);
    endPanel(panel);
}

Region levelBox(int level)
{
    const int i = level - 1;
    return {panelX(levelBoxesLeft + levelBoxPitchX * (i % levelGroupSize)),
            panelY(levelBoxesTop + levelBoxPitchY * (i / levelGroupSize)), levelBoxWidth, levelBoxHeight};
}

static bool reached(int level) { return level >= firstLevel && level <= game.levelReached; }

static void drawLevelBox(int level, bool lit)
{
    const Region box = levelBox(level);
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

static void drawLevelList(const Panel& panel, int lit)
{
    putPictureBack(panel);
    drawPanelGround(levelListTitle, levelListHint);
    for (int level = firstLevel; level <= levelCount; ++level) drawLevelBox(level, level == lit);
    presentScreen();
}

static int levelUnderPointer(const PointerLook& pointer)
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
    Panel panel;
    beginPanel(panel);
    int lit = reached(game.level) ? game.level : game.levelReached;
    drawLevelList(panel, lit);
    int chosen = 0;
    for (;;) {
        lookAtInput(panel);
        if (panel.pointer.clicked) {
            const int level = levelUnderPointer(panel.pointer);
            chosen = reached(level) ? level : 0;
            break;
        }
        if (keyPressed(KeyAction::Ok)) {
            chosen = lit;
            break;
        }
        if (arrowPressed()) {
            const int next = movedLit(lit);
            if (next != lit) drawLevelList(panel, lit = next);
        } else if (anyKeyPressed()) {
            break;
        }
    }
    endPanel(panel);
    return chosen;
}
