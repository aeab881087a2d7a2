// The progress file "media/data.txt": the level to play next (times 123) and the speed setting.
#pragma once

#include "../core/media.h"

constexpr int progressLevelFactor = 123;

// The level the progress file named when the player went back to replay an earlier one; 0 until then.
// The file never names a level below it, so replaying never loses the way further on.
extern int progressFloor;

// Sets level (1..25) and speed from the progress file, or to the defaults when there is none.
void loadProgress();
// Writes level and speed to the progress file. A new file is made beside it and renamed over it, so
// a failed write keeps the last progress; where the folder refuses new files the file is rewritten in
// place. A link is followed and the file behind it replaced; permission bits are kept; a file the
// player may not write, or a directory of that name, is left as it is.
void saveProgress();
