// Memory over a scripted run: the resident size after the first and after the 25th level start.
//
// The tests' scripted player plays the game through the scripted layer (virtual clock, no window):
// the start pages, then every level solved in turn with its level-complete screen, and Escape at the
// last level counted; bench/pace.sh runs it in a scratch directory.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/board.h"
#include "player.h"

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
    double first = 0, last = 0;
    ScriptedPlayer player;
    player.atLevelStart = [&](int level) {
        if (level == firstLevel) first = residentMegabytes();
        if (level < levels) return LevelPlay::Solve;
        last = residentMegabytes();
        return LevelPlay::Escape;
    };
    player.play();
    std::printf("memory: resident %.1f MB after the first level start, %.1f MB after level start %d, growth %.1f MB\n",
                first, last, levels, last - first);
    return 0;
}
