// The game's two process-wide records: the library objects it holds and the state it plays with.
// Every other global the game keeps is listed, room by room, in shell/gamestate.h, with the one reset.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <array>
#include <string>

#include "../platform/display.h"
#include "levels.h"
#include "moves.h"
#include "words.h"

// The pointer's hot zones; value 4 is unused.
enum HotZone : int {
    ZoneNone = 0,
    ZoneBoard = 1,
    ZoneExit = 2,
    ZoneSpeed = 3,
    ZoneOk = 5,
};

constexpr int textSlots = 50;

// What the board holds: one of the 25 levels, the day's generated puzzle, or an endless pattern.
enum class PlayKind { Level, Daily, Endless };

// Library objects. Bitmap slots are plain references that get re-pointed during a run, and two slots
// may name one bitmap; use repointBitmap so a dropped bitmap is released only when no slot names it.
struct GameResources {
    ALLEGRO_DISPLAY* display = nullptr;       // the window; opened by startUp
    ALLEGRO_BITMAP* canvas = nullptr;         // composed play screen; startUp, scramble, level start, finale
    ALLEGRO_BITMAP* backdrop = nullptr;       // intro picture, then the play background (buildPlayScreen)
    ALLEGRO_BITMAP* rowStrip = nullptr;       // scratch copy of a row (row shifts; its size in shifts.h)
    ALLEGRO_BITMAP* columnStrip = nullptr;    // scratch copy of a column (column shifts)
    ALLEGRO_BITMAP* pageA = nullptr;          // scratch page; incoming picture of a reveal
    ALLEGRO_BITMAP* pageB = nullptr;          // outgoing picture of a reveal
    ALLEGRO_BITMAP* atlas = nullptr;          // sprite sheet, magenta made transparent; the finale writes its banner text into it
    ALLEGRO_BITMAP* pageC = nullptr;          // finale foreground, loaded by the finale
    ALLEGRO_BITMAP* cursorImage = nullptr;    // mouse-cursor picture
    ALLEGRO_FONT* fontBold14 = nullptr;       // loaded, never drawn with
    ALLEGRO_FONT* fontRegular20 = nullptr;    // intro page
    ALLEGRO_FONT* fontBold18 = nullptr;       // labels, speed value, instructions, level-complete texts
    ALLEGRO_FONT* fontBold20 = nullptr;       // finale banner text
    ALLEGRO_FONT* fontRegular24 = nullptr;    // remaining-cells counter
    ALLEGRO_SAMPLE* clickSample = nullptr;    // the click; startUp
    ALLEGRO_SAMPLE* musicSample = nullptr;    // current music track; selectMusic
    ALLEGRO_SAMPLE_INSTANCE* musicInstance = nullptr;  // looping instance of musicSample on the default mixer
};

// Mutable game state.
struct GameState {
    KeyboardSnapshot keyboardState{};         // keyboard as of the last refresh; Escape and S read only this
    ALLEGRO_MOUSE_STATE mouseState{};         // newest mouse snapshot, waiting for the next pollPointer
    int mouseX = 0, mouseY = 0;               // pointer of the snapshot before mouseState (pollPointer)
    int mouseButtons = 0;                     // button mask of that same snapshot, bit 0 the primary
    HotZone hotZone = ZoneNone;               // zone of (mouseX, mouseY)
    int selectedLine = 0;                     // row or column of the shift about to run (play loop)
    int matchCount = 0;                       // board cells equal to the goal (countMatches)
    int level = 0;                            // 1..25 while playing, 26 after the last level
    int speed = 3;                            // every shift frame rests 0.001 * speed s
    int fadeStepDivisor = 20;                 // reveal steps between music fade steps; 13 after the first level start
    float musicGain = 0;                      // gain playMusic applies to musicInstance
    std::array<std::string, textSlots> textLines{};  // line n of the text file in slot n
    std::array<int, boardCells> target{};      // goal, column-major: cell (c, r) at 5 * c + r
    std::array<int, boardCells> board{};       // player's tiles, column-major
    MoveHistory history;                       // this level's moves, for undo, redo, restart and its best: begun
                                               // by resetPlayKeys, stepped by the shifts' recording and undo.cpp
    LevelPatternTable levelPatterns = levelPatternTable;  // row-major; a level's entry is scrambled in place
    std::string patternLabel = patternLabelText;   // the goal's label; line 1 of the words file replaces it (loadLabels)
    std::string finaleEscape = finaleEscapeText;   // the finale's Escape line; line 2 of the words file (loadLabels)
    std::string credit = creditLine;               // the intro's credit line, put into text slot 10; line 3 (loadLabels)
    PanelWords words;                              // the lists' and the new boards' words; lines 4 on (loadLabels)
    bool fullscreen = false;                  // fullscreen rather than a window; F11 / Alt+Enter, settings file
    bool muted = false;                       // music and click silenced; settings file
    int levelReached = 1;                     // highest level reached, 1..25; settings file
    std::array<int, levelCount> bestMoves{};  // fewest moves per solved level, 0 = never solved; settings file
    std::array<int, levelCount> bestTenths{}; // shortest time per solved level in tenths of a second, 0 = none;
                                              // settings file, recordWin
    PlayKind playKind = PlayKind::Level;      // what the board holds: a designed level, the daily puzzle or an
                                              // endless pattern; set by the level cycle (game.cpp)
    int endlessSolved = 0;                    // endless patterns solved so far; settings file, recordWin
    LevelPattern generatedPattern{};          // the goal of the daily puzzle or endless pattern in play, row-major,
                                              // scrambled in place as a level's entry is (the level cycle, scramble)
    std::string dailyDate;                    // the date the daily bests below are for, as 2026-12-13; set with
                                              // them by loadDailyBest (settings file) when the daily opens
    int dailyBestMoves = 0;                   // fewest moves of that day's daily puzzle, 0 = not solved that day;
    int dailyBestTenths = 0;                  // and its shortest time; settings file, recordWin
};

extern GameResources resources;
extern GameState game;

// Makes the slot name the bitmap. The bitmap it held before is destroyed unless another slot still names it.
void repointBitmap(ALLEGRO_BITMAP*& slot, ALLEGRO_BITMAP* bitmap);
// The goal the board in play is scrambled from: the level's entry, or the generated pattern.
LevelPattern& patternInPlay();
// True when one of the nine bitmap slots names the bitmap.
bool bitmapInUse(const ALLEGRO_BITMAP* bitmap);
