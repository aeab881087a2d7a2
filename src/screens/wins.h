// What a won level leaves behind: its best, the next level reached, the progress and settings files.
#pragma once

// The level just won is the one before `level` (the level-complete screen has moved on, or the window
// closed on it has). Keeps its best when this solve took fewer moves, counts the next level as reached,
// and saves the settings file, then the progress file. A daily puzzle or endless pattern just solved
// is recorded in the settings file alone (its best by date, the endless count).
void recordWin();
// The level about to be played counts as reached (the progress file may name one the settings do not).
void noteLevelReached();
