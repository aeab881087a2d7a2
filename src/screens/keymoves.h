// What the keys do to the board in play, after the drag's moves of the pass.
#pragma once

// The keys of the play loop: the screen keys, the cursor, undo, redo, restart and the cursor's shifts.
// True when a level was chosen from the level list: `level` names it, and the level cycle is to open it.
bool handlePlayKeys();
