// The one instance of each global of the screens.
#include "state.h"

bool okByKey = false;
PlayPassState playPass;

void resetScreenState()
{
    okByKey = false;
    playPass = PlayPassState{};
}
