// The one instance of each global of the screens.
#include "state.h"

bool okByKey = false;
SolutionGuide hintGuide;
std::optional<LineShift> hintShown;
Grid hintBoard{};
bool hintTaken = false;

void resetScreenState()
{
    okByKey = false;
    hintGuide = SolutionGuide{};
    hintShown.reset();
    hintBoard = Grid{};
    hintTaken = false;
}
