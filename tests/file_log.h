// A log of the flushes and renames the game makes: the test binary is linked with fsync and rename wrapped.
#pragma once

#include <string>
#include <vector>

// From now on every fsync is logged as "fsync <the file's absolute path>" and every rename as
// "rename <from> <to>", in the order they are made, until the log is taken.
void startFileLog();
std::vector<std::string> takeFileLog();
