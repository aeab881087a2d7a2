// Tests of the progress file: what is read back from any bytes, the save, and the save in real folders.
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "file_log.h"
#include "files/progress.h"
#include "harness.h"
#include "core/records.h"

namespace fs = std::filesystem;

using Progress = GameTest;

TEST_F(Progress, ReadsBackWhatWasStoredAndSavesOverAnything)
{
    struct Case {
        std::string bytes;
        int level, speed;
    };
    const std::string garbage("\x00\xff\x7f\x80\x1b[2J\x00\xc3\x28\xfe\n\x01", 13);
    const Case cases[] = {
        {"861 3\n", 7, 3},   {"123 1", 1, 1},       {"246\n4", 2, 4},       {"  500\t\t5  junk", 4, 5},
        {"3075 2", 25, 2},   {"3197 2", 25, 2},     {"3198 4\n", 1, 4},     {"122 5", 1, 5},
        {"-246 5", 1, 5},    {"", 1, 3},            {"abc 4", 1, 3},        {"861", 7, 3},
        {"861 x", 7, 3},     {"861 0", 7, 0},       {"861 9", 7, 9},        {"99999999999 4", 1, 3},
        {"861 -3", 7, 3},    {"861 4000000", 7, 3}, {"861 -5", 7, 3},       {"861 2147483647", 7, 3},
        {std::string(40, '7') + " 4", 1, 3},        {garbage, 1, 3},
        {std::string(10 << 20, '9'), 1, 3},         {"861 4" + std::string(10 << 20, ' '), 7, 4},
    };
    for (const Case& c : cases) {
        const std::string shown = c.bytes.substr(0, 20);
        writeFile("media/data.txt", c.bytes);
        game = GameState{};
        game.level = 1;
        loadProgress();
        EXPECT_EQ(game.level, c.level) << '"' << shown << '"';
        EXPECT_EQ(game.speed, c.speed) << '"' << shown << '"';
        // Whatever was there, the next solved level is saved whole.
        game.level = 5;
        saveProgress();
        EXPECT_EQ(fileContents("media/data.txt"), "615 " + std::to_string(c.speed) + "\n") << '"' << shown << '"';
    }
    std::remove("media/data.txt");
    game.level = 1;
    loadProgress();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.speed, 2);  // no file at all
    // A directory of that name cannot be read as numbers, and is left alone by the save.
    mkdir("media/data.txt", 0755);
    game.level = 1;
    game.speed = 3;
    loadProgress();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.speed, 3);
    saveProgress();
    EXPECT_TRUE(std::filesystem::is_directory("media/data.txt"));
    EXPECT_FALSE(fileExists("media/data.txt.new"));
}

TEST_F(Progress, IsOneLineAndLevelIsKept)
{
    game.level = 7;
    game.speed = 3;
    saveProgress();
    EXPECT_EQ(fileContents("media/data.txt"), "861 3\n");
    EXPECT_EQ(game.level, 7);
    game.level = 26;
    game.speed = 5;
    saveProgress();
    EXPECT_EQ(fileContents("media/data.txt"), "3198 5\n");
    EXPECT_FALSE(fileExists("media/data.txt.new"));
}

TEST_F(Progress, AFailedSaveKeepsTheLastProgress)
{
    // The fresh file cannot be created (a directory holds its name): nothing is lost, nothing crashes.
    writeFile("media/data.txt", "246 4\n");
    mkdir("media/data.txt.new", 0755);
    game.level = 9;
    game.speed = 1;
    saveProgress();
    EXPECT_EQ(fileContents("media/data.txt"), "246 4\n");
    EXPECT_EQ(game.level, 9);
    rmdir("media/data.txt.new");
}

// The new file is flushed to the disk once, before it replaces the old one; its folder is flushed after
// the rename, so the new name is on the disk too. A link is followed to the file it leads to.
TEST_F(Progress, TheNewFileIsFlushedBeforeItReplacesTheOld)
{
    const std::string here = fs::canonical(dir).string();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> calls;
        const char* saved;
    };
    const Case cases[] = {
        {"over the last progress", [] { writeFile("media/data.txt", "246 4\n"); },
         {"fsync " + here + "/media/data.txt.new", "rename media/data.txt.new media/data.txt", "fsync " + here + "/media"},
         "media/data.txt"},
        {"no file yet", [] { std::remove("media/data.txt"); },
         {"fsync " + here + "/media/data.txt.new", "rename media/data.txt.new media/data.txt", "fsync " + here + "/media"},
         "media/data.txt"},
        {"a link to a file elsewhere",
         [&] {
             std::remove("media/data.txt");
             fs::create_directory(here + "/elsewhere");
             writeFile(here + "/elsewhere/kept.txt", "246 4\n");
             fs::create_symlink(here + "/elsewhere/kept.txt", "media/data.txt");
         },
         {"fsync " + here + "/elsewhere/kept.txt.new",
          "rename " + here + "/elsewhere/kept.txt.new " + here + "/elsewhere/kept.txt", "fsync " + here + "/elsewhere"},
         "elsewhere/kept.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        game.level = 9;
        game.speed = 1;
        startFileLog();
        saveProgress();
        EXPECT_EQ(takeFileLog(), c.calls);
        EXPECT_EQ(fileContents(c.saved), "1107 1\n");
    }
}

// ---- The save in real folders, done by an ordinary user: root would ignore every permission bit ----

namespace {
constexpr uid_t player = 65534;
constexpr uid_t root = 0;
const std::string oldLine = "246 4\n";   // level 2, speed 4
const std::string newLine = "1107 1\n";  // level 9, speed 1

// Set when no tmpfs could be mounted: the player's writes are then limited to 0 bytes instead.
bool writesLimited = false;

void folder(const std::string& path, mode_t mode, uid_t owner)
{
    fs::create_directories(path);
    chmod(path.c_str(), mode);
    if (chown(path.c_str(), owner, owner) != 0) ADD_FAILURE() << "chown " << path;
}

void file(const std::string& path, const std::string& bytes, mode_t mode, uid_t owner)
{
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
    if (chown(path.c_str(), owner, owner) != 0) ADD_FAILURE() << "chown " << path;
}

// A media folder that is a full 8 KB tmpfs holding the old progress.
void fullFolder(const std::string& media)
{
    folder(media, 0755, player);
    writesLimited = mount("tmpfs", media.c_str(), "tmpfs", 0, "size=8k,mode=0755,uid=65534,gid=65534") != 0;
    file(media + "/data.txt", oldLine, 0644, player);
    if (!writesLimited) file(media + "/filler", std::string(4096, 'x'), 0644, player);
}

// saveProgress with level 9 and speed 1, as the player, in a child process working in `where`.
int saveAsPlayer(const std::string& where)
{
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(where.c_str()) != 0 || setgroups(0, nullptr) != 0 || setresgid(player, player, player) != 0 ||
            setresuid(player, player, player) != 0)
            _exit(2);
        umask(022);
        if (writesLimited) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
        }
        game.level = 9;
        game.speed = 1;
        saveProgress();
        _exit(game.level == 9 && game.speed == 1 ? 0 : 3);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

struct Case {
    const char* name;
    std::function<void(const std::string& where)> arrange;
    const char* saved;    // the file that should hold the numbers afterwards, from the working folder
    const char* content;  // what it holds afterwards; null: it does not exist
    mode_t mode;          // its permission bits afterwards
};
}  // namespace

using SaveDirs = GameTest;

TEST_F(SaveDirs, EveryKindOfFolderKeepsOrSavesTheProgress)
{
    const Case cases[] = {
        {"ordinary file, odd permission bits",
         [](const std::string& w) {
             folder(w + "/media", 0755, player);
             file(w + "/media/data.txt", oldLine, 0604, player);
         },
         "media/data.txt", newLine.c_str(), 0604},
        {"no file yet", [](const std::string& w) { folder(w + "/media", 0755, player); }, "media/data.txt",
         newLine.c_str(), 0644},
        {"read-only folder, writable file",
         [](const std::string& w) {
             folder(w + "/media", 0755, root);
             file(w + "/media/data.txt", oldLine, 0620, player);
         },
         "media/data.txt", newLine.c_str(), 0620},
        {"read-only folder, no file", [](const std::string& w) { folder(w + "/media", 0755, root); }, "media/data.txt",
         nullptr, 0},
        {"read-only file",
         [](const std::string& w) {
             folder(w + "/media", 0755, player);
             file(w + "/media/data.txt", oldLine, 0444, player);
         },
         "media/data.txt", oldLine.c_str(), 0444},
        {"dangling link",
         [](const std::string& w) {
             folder(w + "/media", 0755, player);
             folder(w + "/elsewhere", 0755, player);
             fs::create_symlink("../elsewhere/saved.txt", w + "/media/data.txt");
         },
         "elsewhere/saved.txt", newLine.c_str(), 0644},
        {"link to a file elsewhere",
         [](const std::string& w) {
             folder(w + "/media", 0755, player);
             folder(w + "/elsewhere", 0755, player);
             file(w + "/elsewhere/kept.txt", oldLine, 0640, player);
             fs::create_symlink(w + "/elsewhere/kept.txt", w + "/media/data.txt");
         },
         "elsewhere/kept.txt", newLine.c_str(), 0640},
        {"no space left", [](const std::string& w) { fullFolder(w + "/media"); }, "media/data.txt", oldLine.c_str(),
         0644},
        {"a directory named data.txt", [](const std::string& w) { folder(w + "/media/data.txt", 0755, player); },
         "media/data.txt/x", nullptr, 0},
    };
    chmod(dir.c_str(), 0755);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string where = dir + "/case" + std::to_string(n++);
        folder(where, 0755, root);
        writesLimited = false;
        c.arrange(where);
        const bool wasLink = fs::is_symlink(where + "/media/data.txt");
        const bool wasDirectory = fs::is_directory(where + "/media/data.txt");
        const int status = saveAsPlayer(where);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        const std::string saved = where + "/" + c.saved;
        struct stat info;
        if (c.content) {
            EXPECT_EQ(fileContents(saved), c.content);
            ASSERT_EQ(lstat(saved.c_str(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_mode & 07777, c.mode);
        } else {
            EXPECT_NE(lstat(saved.c_str(), &info), 0);
        }
        EXPECT_EQ(fs::is_symlink(where + "/media/data.txt"), wasLink);
        EXPECT_EQ(fs::is_directory(where + "/media/data.txt"), wasDirectory);
        for (const auto& entry : fs::recursive_directory_iterator(where))
            EXPECT_NE(entry.path().extension(), ".new") << entry.path();
        umount2((where + "/media").c_str(), MNT_DETACH);
    }
}

TEST_F(SaveDirs, APlayerWhoMayNotReadTheFileStartsAtLevelOne)
{
    chmod(dir.c_str(), 0755);
    folder(dir + "/media", 0755, player);
    file(dir + "/media/data.txt", "861 4\n", 0200, player);
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(player, player, player) != 0 || setresuid(player, player, player) != 0)
            _exit(2);
        game.level = 1;
        game.speed = 3;
        loadProgress();
        // Cannot be opened: level 1, speed 2; and the file stays writable for the next save.
        if (game.level != 1 || game.speed != 2) _exit(3);
        game.level = 8;
        saveProgress();
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(fileContents(dir + "/media/data.txt"), "984 2\n");
}
