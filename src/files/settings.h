// The player's choices kept between runs, "media/settings.ini": fullscreen, sound, levels reached, bests.
#pragma once

#include <string>

#include "../core/media.h"

// Sets fullscreen, muted, levelReached, the bests and the endless count from the settings file. A missing, unreadable or
// damaged file, or a value out of range, gives that field its default: a window, sound on, level 1,
// no bests.
void loadSettings();
// Writes those fields into the settings file, as safely as the progress file. The file is read again
// first and only these keys are set, so sections, keys and comments the game does not know stay.
// A file that cannot be read, or cannot be written, is left as it is.
void saveSettings();
// Reads the daily puzzle's best of one date ("2026-12-13") into dailyBestMoves and dailyBestTenths and
// makes it the date saveSettings writes them for; none, or a damaged one, reads as not solved.
void loadDailyBest(const std::string& date);
