// The one instance of each global of the screens.
#include "state.h"

#include "../platform/display.h"

#include <cmath>

bool okByKey = false;
PlayPassState playPass;
SolutionGuide hintGuide;
std::optional<LineShift> hintShown;
Grid hintBoard{};
bool hintTaken = false;
double playStartClock = -1;
int solveTenths = 0;
std::uint64_t generatedSeed = 0;
std::optional<PausedPlay> pausedPlay;
bool endlessAsked = false;

// Each global goes back to its initializer above, so a global added there must be added here too.
void resetScreenState()
{
    okByKey = false;
    playPass = PlayPassState{};
    hintGuide = SolutionGuide{};
    hintShown.reset();
    hintBoard = Grid{};
    hintTaken = false;
    playStartClock = -1;
    solveTenths = 0;
    generatedSeed = 0;
    pausedPlay.reset();
    endlessAsked = false;
}

int levelTenths()
{
    // Returns the solve time once it is found, and 0 before play starts. Otherwise it returns the
    // running time: started at 12.0 s and now 15.34 s gives lround(33.4) = 33 tenths.
    if (solveTenths > 0 || playStartClock < 0) return solveTenths;
    return static_cast<int>(std::lround((clockSeconds() - playStartClock) * 10));
}
