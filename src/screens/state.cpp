// The one instance of each global of the screens.
#include "state.h"

bool okByKey = false;

void resetScreenState() { okByKey = false; }
