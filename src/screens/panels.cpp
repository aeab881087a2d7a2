// Drawing the key list and the level list over the screen, waiting for the player, and putting the picture back.
#include "panels.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <optional>
#include <string>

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

static void drawPanelGround(const std::string& title, const std::string& hint)
{
    selectScreen();
    al_draw_filled_rectangle(panelArea.x, panelArea.y, panelArea.x + panelArea.w, panelArea.y + panelArea.h,
                             colourOf(panelShadeColour));
    al_draw_rectangle(panelArea.x, panelArea.y, panelArea.x + panelArea.w, panelArea.y + panelArea.h,
                      colourOf(panelFrameColour), panelFrameThickness);
    al_draw_text(resources.fontBold20, colourOf(panelTitleColour), panelX(panelArea.w / 2), panelY(panelTitleY),
                 ALLEGRO_ALIGN_CENTRE, title.c_str());
    al_draw_text(resources.fontRegular20, colourOf(panelTextColour), panelX(panelArea.w / 2), panelY(panelHintY),
                 ALLEGRO_ALIGN_CENTRE, hint.c_str());
}

static bool playingALevel() { return game.level >= firstLevel && game.level <= levelCount; }

// The words hold the numbers as placeholders the game fills; they are never read as a format.
std::string figuresLine(const std::string& name, int moves, int best)
{
    const std::string movesText = std::to_string(moves);
    if (best > 0) return filledWords(game.words.figuresBest, {name, movesText, std::to_string(best)});
    return filledWords(game.words.figuresNew, {name, movesText});
}

// The board in play as the key list names it, with the bests its solve is measured against: a level's,
// the daily puzzle's of its date, none for an endless pattern.
struct BoardRecord {
    std::string name;
    int bestMoves = 0, bestTenths = 0;
};

static std::optional<BoardRecord> boardRecord()
{
    switch (game.playKind) {
    case PlayKind::Daily:
        return BoardRecord{filledWords(game.words.dailyName, {game.dailyDate}), game.dailyBestMoves,
                           game.dailyBestTenths};
    case PlayKind::Endless:
        return BoardRecord{filledWords(game.words.endlessName, {std::to_string(game.endlessSolved + 1)})};
    case PlayKind::Level: break;
    }
    if (!playingALevel()) return std::nullopt;
    return BoardRecord{filledWords(game.words.levelName, {std::to_string(game.level)}),
                       game.bestMoves[game.level - 1], game.bestTenths[game.level - 1]};
}

// On the level-complete screen the solve already counts toward its best, though it is saved only when
// the screen ends; an endless pattern keeps no best.
static bool solveCounts() { return game.matchCount == boardCells && !hintTaken && game.playKind != PlayKind::Endless; }

std::string levelFigures()
{
    const std::optional<BoardRecord> record = boardRecord();
    if (!record) return "";
    const int moves = movesMade(game.history);
    const int best = solveCounts() ? bestAfter(record->bestMoves, moves) : record->bestMoves;
    return figuresLine(record->name, moves, best);
}

std::string clockText(int tenths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string levelTimes()
{
    const std::optional<BoardRecord> record = boardRecord();
    if (!record) return "";
    const int tenths = levelTenths();
    const int best =
        solveCounts() ? bestTimeAfter(record->bestTenths, tenths, movesMade(game.history)) : record->bestTenths;
    return timesLine(tenths, best);
}

std::string timesLine(int tenths, int best)
{
    if (best > 0) return filledWords(game.words.timeBest, {clockText(tenths), clockText(best)});
    return filledWords(game.words.timeNow, {clockText(tenths)});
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
    drawPanelGround(game.words.keyListTitle, game.words.keyListHint);
    int y = panelY(keyListTop);
    for (const KeyListEntry& entry : keyList) {
        const KeyRowWords& words = game.words.row(entry.row);
        al_draw_text(resources.fontBold18, colourOf(panelKeysColour), panelX(keyListKeysX), y, ALLEGRO_ALIGN_LEFT,
                     words.keys.c_str());
        al_draw_text(resources.fontRegular20, colourOf(panelTextColour), panelX(keyListDoesX), y - 1,
                     ALLEGRO_ALIGN_LEFT, words.does.c_str());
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
        al_draw_text(resources.fontRegular20, colourOf(panelTextColour), box.x + box.w / 2, box.y + levelBestDown,
                     ALLEGRO_ALIGN_CENTRE, filledWords(game.words.levelBoxBest, {std::to_string(best)}).c_str());
}

Region entryBox(int entry)
{
    const int column = entry == dailyChosen ? 0 : 1;
    return {panelX(levelBoxesLeft + (entryWidth + entryGap) * column), panelY(entriesTop), entryWidth, entryHeight};
}

static bool isEntry(int choice) { return choice == dailyChosen || choice == endlessChosen; }

// What stands under an entry: today's best of the daily puzzle, once solved today; the endless count.
static std::string entryFigures(int entry)
{
    if (entry == endlessChosen) return filledWords(game.words.endlessCount, {std::to_string(game.endlessSolved)});
    if (game.dailyBestMoves <= 0) return "";
    const std::string moves = std::to_string(game.dailyBestMoves);
    if (game.dailyBestTenths <= 0) return filledWords(game.words.levelBoxBest, {moves});
    return filledWords(game.words.dailyBest, {moves, clockText(game.dailyBestTenths)});
}

// Always open: neither needs a level reached.
static void drawEntry(int entry, bool lit)
{
    const Region box = entryBox(entry);
    al_draw_rectangle(box.x, box.y, box.x + box.w, box.y + box.h,
                      colourOf(lit ? panelFigureColour : panelKeysColour), lit ? levelBoxLitThickness : panelFrameThickness);
    const std::string& name = entry == dailyChosen ? game.words.dailyEntry : game.words.endlessEntry;
    const std::string figures = entryFigures(entry);
    al_draw_text(resources.fontBold20, colourOf(panelKeysColour), box.x + box.w / 2,
                 box.y + (figures.empty() ? entryNameAloneDown : entryNameDown), ALLEGRO_ALIGN_CENTRE, name.c_str());
    al_draw_text(resources.fontRegular20, colourOf(panelTextColour), box.x + box.w / 2, box.y + entryFiguresDown,
                 ALLEGRO_ALIGN_CENTRE, figures.c_str());
}

static void drawLevelList(const Panel& panel, int lit)
{
    putPictureBack(panel);
    drawPanelGround(game.words.levelListTitle, game.words.levelListHint);
    for (int level = firstLevel; level <= levelCount; ++level) drawLevelBox(level, level == lit);
    for (int entry : {dailyChosen, endlessChosen}) drawEntry(entry, entry == lit);
    presentScreen();
}

static bool inside(const PointerLook& pointer, const Region& box)
{
    return pointer.x >= box.x && pointer.x <= box.x + box.w && pointer.y >= box.y && pointer.y <= box.y + box.h;
}

// A level reached, an entry, or noLevelChosen where the click met neither.
static int choiceUnderPointer(const PointerLook& pointer)
{
    for (int level = firstLevel; level <= levelCount; ++level)
        if (inside(pointer, levelBox(level))) return reached(level) ? level : noLevelChosen;
    for (int entry : {dailyChosen, endlessChosen})
        if (inside(pointer, entryBox(entry))) return entry;
    return noLevelChosen;
}

// What is lit (a level or an entry), and the column of boxes an entry was come to from, to go back to.
struct LitChoice {
    int lit;
    int column;
};

static int entryBelow(int column) { return column < dailyEntryColumns ? dailyChosen : endlessChosen; }

// From an entry: Left and Right go between the two; Down goes to the top row of boxes and Up to the
// bottom one, in the column it was come to from, where that level is reached.
static LitChoice movedFromEntry(LitChoice at, int dx, int dy)
{
    if (dx != 0) {
        at.lit = dx < 0 ? dailyChosen : endlessChosen;
        if (entryBelow(at.column) != at.lit) at.column = at.lit == dailyChosen ? 0 : dailyEntryColumns;
    }
    const int level = (dy > 0 ? firstLevel : levelCount - levelGroupSize + 1) + at.column;
    if (dy != 0 && reached(level)) at.lit = level;
    return at;
}

// The lit box moves among the levels reached: left and right by one, up and down by a row of five.
// Down from the bottom row and Up from the top one go to the entry below that column.
static LitChoice movedLit(LitChoice at)
{
    const int dx = keyPressed(KeyAction::CursorRight) - keyPressed(KeyAction::CursorLeft);
    const int dy = keyPressed(KeyAction::CursorDown) - keyPressed(KeyAction::CursorUp);
    if (isEntry(at.lit)) return movedFromEntry(at, dx, dy);
    const int row = (at.lit - 1) / levelGroupSize, column = (at.lit - 1) % levelGroupSize;
    if ((dy > 0 && row == levelBoxRows - 1) || (dy < 0 && row == 0)) return {entryBelow(column), column};
    const int next = at.lit + (dy != 0 ? dy * levelGroupSize : dx);
    if (reached(next)) at.lit = next;
    return at;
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
    LitChoice at{reached(game.level) ? game.level : game.levelReached, 0};
    drawLevelList(panel, at.lit);
    int chosen = noLevelChosen;
    for (;;) {
        lookAtInput(panel);
        if (panel.pointer.clicked) {
            chosen = choiceUnderPointer(panel.pointer);
            break;
        }
        if (keyPressed(KeyAction::Ok)) {
            chosen = at.lit;
            break;
        }
        if (arrowPressed()) {
            const LitChoice next = movedLit(at);
            const bool moved = next.lit != at.lit;
            at = next;
            if (moved) drawLevelList(panel, at.lit);
        } else if (anyKeyPressed()) {
            break;
        }
    }
    endPanel(panel);
    return chosen;
}
