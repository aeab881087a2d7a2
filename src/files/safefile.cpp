// Saving a small file beside itself, flushed and renamed over it, so a failed write keeps the old one.
#include "safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

// Beyond this many links in a row the path is taken to loop.
static constexpr int linkHops = 40;

// The file a link leads to, so a linked progress file keeps its link and the file behind it is rewritten.
// A path that is no link (or does not exist yet) is its own target.
static bool followLinks(char (&path)[PATH_MAX])
{
    for (int hop = 0; hop < linkHops; ++hop) {
        char next[PATH_MAX];
        const ssize_t length = readlink(path, next, sizeof next - 1);
        if (length < 0) return true;
        next[length] = '\0';
        char joined[PATH_MAX];
        const char* slash = std::strrchr(path, '/');
        const int dirLength = next[0] == '/' || !slash ? 0 : static_cast<int>(slash - path) + 1;
        if (std::snprintf(joined, sizeof joined, "%.*s%s", dirLength, path, next) >= static_cast<int>(sizeof joined))
            return false;
        std::memcpy(path, joined, sizeof joined);
    }
    return false;
}

static bool writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// On the disk before it counts as saved; a failed flush or close means the bytes may not be there.
static bool syncAndClose(int fd)
{
    const bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

static void syncDirectoryOf(const char* path)
{
    char dir[PATH_MAX];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    if (slash) *slash = '\0';
    const int fd = open(slash ? dir : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

enum class Replaced { Done, Failed, DirectoryRefused };

// A complete new file beside the target, renamed over it: the old content stays whole until the new one is.
static Replaced replaceBeside(const char* target, const struct stat* old, const char* bytes, size_t size)
{
    char fresh[PATH_MAX];
    if (std::snprintf(fresh, sizeof fresh, "%s.new", target) >= static_cast<int>(sizeof fresh)) return Replaced::Failed;
    const int fd = open(fresh, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, old ? 0600 : 0666);
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? Replaced::DirectoryRefused : Replaced::Failed;
    if (old) {
        // The replacement keeps the old file's permission bits, and its owner where we may set it.
        [[maybe_unused]] const int ownerKept = fchown(fd, old->st_uid, old->st_gid);
        fchmod(fd, old->st_mode & 07777);
    }
    const bool written = writeAll(fd, bytes, size);
    if (!syncAndClose(fd) || !written || std::rename(fresh, target) != 0) {
        unlink(fresh);
        return Replaced::Failed;
    }
    syncDirectoryOf(target);
    return Replaced::Done;
}

// Where no new file can be made beside it, the file itself is rewritten: the new bytes over the old,
// then cut to length, so a failing write leaves the old bytes rather than an empty file.
static bool rewriteInPlace(const char* target, const char* bytes, size_t size)
{
    const int fd = open(target, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes, size) && ftruncate(fd, static_cast<off_t>(size)) == 0;
    return syncAndClose(fd) && written;
}

void saveFileSafely(const char* path, const char* bytes, size_t size)
{
    char target[PATH_MAX];
    if (std::snprintf(target, sizeof target, "%s", path) >= static_cast<int>(sizeof target)) return;
    if (!followLinks(target)) return;
    struct stat old;
    const bool exists = stat(target, &old) == 0;
    // A directory, a device or a pipe under that name is left alone, and so is a file the player may not write.
    if (exists && (!S_ISREG(old.st_mode) || faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0)) return;
    if (replaceBeside(target, exists ? &old : nullptr, bytes, size) == Replaced::DirectoryRefused)
        rewriteInPlace(target, bytes, size);
}
