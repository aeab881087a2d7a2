// Saving a small file so that a failed write never costs the copy already on the disk.
#pragma once

#include <cstddef>

// Makes `bytes` the whole content of the file at `path`. A new file is written beside it ("<path>.new"),
// flushed to disk and renamed over it, so a failed write keeps the old content; where the folder
// refuses new files, the file itself is rewritten in place. A link is followed and the file behind it
// replaced (the link stays); permission bits are kept. A file the player may not write, or a directory,
// device or pipe of that name, is left as it is.
void saveFileSafely(const char* path, const char* bytes, size_t size);
