// A log of the flushes and renames the game makes: the test binary is linked with fsync and rename wrapped.
#include "file_log.h"

#include <unistd.h>

#include <climits>

namespace {
bool logging = false;
std::vector<std::string> entries;

std::string pathOf(int fd)
{
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length < 0 ? "fd " + std::to_string(fd) : std::string(path, static_cast<size_t>(length));
}
}  // namespace

// The linker sends the game's calls here (-Wl,--wrap=fsync,--wrap=rename) and the real ones on.
extern "C" int __real_fsync(int fd);
extern "C" int __real_rename(const char* from, const char* to);

extern "C" int __wrap_fsync(int fd)
{
    if (logging) entries.push_back("fsync " + pathOf(fd));
    return __real_fsync(fd);
}

extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (logging) entries.push_back(std::string("rename ") + from + " " + to);
    return __real_rename(from, to);
}

void startFileLog()
{
    entries.clear();
    logging = true;
}

std::vector<std::string> takeFileLog()
{
    logging = false;
    return std::move(entries);
}
