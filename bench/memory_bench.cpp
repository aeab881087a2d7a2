// Memory over a scripted run: the resident size after the first and after the 25th level start.
//
// Plays the start pages, then every level's start and level-complete screen in turn, through the
// scripted layer (virtual clock, no window), as bench/pace.sh runs it in a scratch directory.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/script.h"
#include "screens/endscreens.h"
#include "screens/playscreen.h"
#include "screens/startpages.h"
#include "shell/game.h"
#include "core/records.h"
#include "shell/startup.h"

static double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

int main(int argc, char** argv)
{
    const int levels = argc > 1 && std::strcmp(argv[1], "--quick") == 0 ? 2 : levelCount;
    scriptReset();
    // The primary button held over OK ends the start pages' waits and, after its hint, each
    // level-complete screen.
    scriptMouseFrom(0, MouseSample{400, 560, 1});
    startUp();
    introScreen();
    instructionsScreen();
    buildPlayScreen();
    game.level = 1;
    double first = 0, last = 0;
    for (int started = 1; started <= levels; ++started) {
        openLevel();
        if (started == 1) first = residentMegabytes();
        if (started == levels) last = residentMegabytes();
        levelCompleteScreen();
    }
    std::printf("memory: resident %.1f MB after the first level start, %.1f MB after level start %d, growth %.1f MB\n",
                first, last, levels, last - first);
    return 0;
}
