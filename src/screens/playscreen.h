// The play screen: its fixed furniture, texts and the row of level marks.
#pragma once

#include "../core/atlas.h"
#include "../core/colours.h"
#include "../core/words.h"

constexpr const char* speedLabelText = "SPEED";
constexpr int levelNumberY = 122;

// Left edges in the mark row: 21 apart, 6 more between groups of five.
constexpr int markPitch = 21;
constexpr int markGroupGap = 6;
inline int openMarkX(int i) { return 404 + markPitch * i + markGroupGap * (i / levelGroupSize); }
inline int doneMarkX(int i) { return 405 + markPitch * i + markGroupGap * (i / levelGroupSize); }
inline int currentMarkX(int level) { return 384 + markPitch * level + markGroupGap * levelGroup(level); }
// Grouped by level / 5, not by the level's group: the number over level 5, 10, ... stands one gap to
// the right, as it always has. Keep it so; the level-complete captures depend on it.
inline int levelNumberCentreX(int level) { return 393 + markPitch * level + markGroupGap * (level / levelGroupSize); }
constexpr int openMarkY = 147;
constexpr int doneMarkY = 148;

// Loads the play background and composes the play screen onto canvas, which stays the drawing target.
void buildPlayScreen();
