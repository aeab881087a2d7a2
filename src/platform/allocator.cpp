// The allocator's setting for large blocks, shared by the window and the scripted layer.
#include "allocator.h"

#include <malloc.h>

void keepLargeBlocksSeparate()
{
    // The C library's threshold for mapping a block on its own otherwise rises to the size of every
    // mapped block freed: after the first 3 MB picture is dropped, the next ones come from the heap,
    // and the heap keeps what they leave behind (about 7 MB over 25 level starts, 25 MB in the window).
    // A threshold set once stays where it is.
    mallopt(M_MMAP_THRESHOLD, separateBlockBytes);
}

void returnFreeMemory() { malloc_trim(0); }
