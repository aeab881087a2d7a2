// The hint: H shows the next move of a solution from the board as it is, Shift+H makes it.
#pragma once

// At every level start: no hint shown, none taken, the old solution forgotten.
void resetHint();
// H and Shift+H in play, before the keys that move the board (the keys are noted first, keys.h).
void handleHintKeys();
// Draws the hint's line and arrows on the screen while it stands: never on canvas, so no capture holds
// it. The next move, undo or press of the pointer takes it away.
void drawHint();
