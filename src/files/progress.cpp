// Reading and writing the progress file "media/data.txt".
#include "progress.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "../core/records.h"
#include "safefile.h"
#include "../core/media.h"

static constexpr int missingFileSpeed = 2;
// A stored speed outside this range would freeze the shifts (huge rests) or is plainly damaged;
// such a value is refused and the current speed kept.
static constexpr int slowestStoredSpeed = 9;

static void readNumbers(std::ifstream& file)
{
    // A failed read leaves its variable alone and fails the stream, so every later read is skipped.
    int value = 0;
    if (file >> value) game.level = value;
    if (file >> value && value >= 0 && value <= slowestStoredSpeed) game.speed = value;
}

void loadProgress()
{
    std::ifstream file(progressFile);
    if (!file.good()) {
        game.level = firstLevel;
        game.speed = missingFileSpeed;
    } else {
        readNumbers(file);
    }
    game.level /= progressLevelFactor;
    if (game.level < firstLevel || game.level > levelCount) game.level = firstLevel;
}

int progressFloor = 0;

void saveProgress()
{
    char line[32];
    const int stored = std::max(game.level, progressFloor);
    const int size = std::snprintf(line, sizeof line, "%d %d\n", stored * progressLevelFactor, game.speed);
    saveFileSafely(progressFile, line, static_cast<size_t>(size));
}
