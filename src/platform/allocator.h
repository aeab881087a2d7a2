// How the C library's allocator treats the game's large blocks (whole-screen pictures and their copies).
#pragma once

// Blocks of this size and over are mapped each on its own and given back to the system when freed.
constexpr int separateBlockBytes = 1 << 20;

// Set once, before the library starts: the pictures made and dropped at every level start then
// leave no holes in the heap for the memory to stay in.
void keepLargeBlocksSeparate();

// Gives the system back the free pages inside the heap. For a moment when the game waits anyway
// (the board just scrambled, the player about to think): a level start leaves many smaller blocks
// freed in the middle of the heap, where they would stay.
void returnFreeMemory();
