// The key list and the level list: panels laid over the current screen, closed by any key or click,
// after which the picture beneath is back exactly as it was.
#pragma once

#include <string>

#include "../core/atlas.h"

constexpr Region panelArea{142, 84, 740, 600};
constexpr int panelFrameThickness = 2;
constexpr int panelTitleY = 18;          // below the panel's top edge
constexpr int keyListTop = 64;
constexpr int keyListPitch = 24;
constexpr int keyListKeysX = 28;         // from the panel's left edge
constexpr int keyListDoesX = 300;
constexpr int panelFiguresY = 500;       // the moves and best of the level
constexpr int panelTimesY = 526;         // its time and best time
constexpr int panelHintY = 556;
constexpr int levelBoxWidth = 120;
constexpr int levelBoxHeight = 72;
constexpr int levelBoxPitchX = 134;
constexpr int levelBoxPitchY = 84;
constexpr int levelBoxesLeft = 43;       // from the panel's left edge
constexpr int levelBoxesTop = 70;
constexpr int levelNumberDown = 10;      // inside a box
constexpr int levelBestDown = 40;
constexpr int levelBoxLitThickness = 4;
// The daily puzzle's and the endless patterns' entries, side by side below the boxes and as wide as them.
constexpr int levelBoxRows = 5;
constexpr int entriesTop = levelBoxesTop + levelBoxPitchY * levelBoxRows - 4;
constexpr int entryHeight = 60;
constexpr int entryGap = levelBoxPitchX - levelBoxWidth;
constexpr int entryWidth = (levelBoxPitchX * 4 + levelBoxWidth - entryGap) / 2;
constexpr int entryNameDown = 5;         // inside an entry
constexpr int entryNameAloneDown = 17;   // with nothing under it: the daily puzzle not solved today
constexpr int entryFiguresDown = 32;
constexpr int dailyEntryColumns = 2;     // the columns of boxes above the daily entry; the rest are above endless
constexpr double panelRest = 0.01;       // between two looks at the keys and the pointer

// The panels' words are the edition's, game.words (the words file).

// Shows the key list with the moves and best of the level being played, until a key or a click.
void showKeyList();
// The key list's line of the level being played: its moves and best, the solve on screen counted;
// empty outside a level.
std::string levelFigures();
// The key list's line of the level's time so far (or its solve's) and its shortest, as "Time 1:05.3,
// best 0:59.0"; empty outside a level.
std::string levelTimes();
// The figures line of a board by its name ("Level 3", "Daily puzzle 2026-12-13"): its moves, then its
// fewest, or that it was never solved when best is 0.
std::string figuresLine(const std::string& name, int moves, int best);
// The times line: the time so far, and the shortest when best is above 0 (tenths of a second).
std::string timesLine(int tenths, int best);
// Minutes, seconds and tenths: 1:05.3.
std::string clockText(int tenths);
// What the level list returns besides a level 1..25: nothing chosen, the daily puzzle, endless patterns.
constexpr int noLevelChosen = 0;
constexpr int dailyChosen = -1;
constexpr int endlessChosen = -2;
// Shows the 25 levels, those reached selectable, starting on the level being played, and below them the
// daily puzzle and the endless patterns. The level chosen, dailyChosen, endlessChosen, or noLevelChosen
// when the list was closed without a choice.
int chooseLevel();
// The box of level n (1..25) on the screen.
Region levelBox(int level);
// The entry of dailyChosen or endlessChosen on the screen.
Region entryBox(int entry);
