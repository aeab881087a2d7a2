// The settings file: odd and damaged files give the defaults field by field, saved choices come back,
// keys the game does not know survive a save, and a file or folder the player may not write stays as it is.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "core/records.h"
#include "files/settings.h"
#include "harness.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {
// The non-root user and group id that asPlayer switches the child process to; per-case files are
// chowned to it so that their mode bits alone decide what the child may do.
constexpr uid_t player = 65534;
// Used as a folder's owner so that, with mode 0755, only the owner may create entries there and
// the player may not.
constexpr uid_t root = 0;

// The five game fields the tests compare; its initial values are what loadSettings must fall back
// to, so `defaults` is simply a default-built Fields.
struct Fields {
    bool fullscreen = false, muted = false;
    int reached = 1, best3 = 0, best25 = 0;
};
const Fields defaults;


// Every field away from its default, so a load that leaves one alone is seen.
void scrambleFields()
{
    game.fullscreen = true;
    game.muted = true;
    game.levelReached = 13;
    // fill sets every best, so both best_3 (index 2) and best_25 (index 24) start at 77, away from
    // their default of 0.
    game.bestMoves.fill(77);
}

// A key best_N lands in bestMoves[N-1], so best_3 is index 2 and best_25 is index 24, as the valid
// case (42 and 9) expects.
Fields fieldsNow() { return {game.fullscreen, game.muted, game.levelReached, game.bestMoves[2], game.bestMoves[24]}; }

std::string garbage(size_t size)
{
    // The fixed seed makes every run write the same bytes, so a failure can be reproduced; the
    // bytes include NULs and every other char value.
    std::mt19937 random(15);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Runs `work` as an ordinary player in a child process (root would ignore every permission bit);
// true when it ended normally.
bool asPlayer(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        // Groups must be dropped before the user id, because once setresuid has run the process
        // can no longer change them; exit code 2 marks a failed switch.
        if (setgroups(0, nullptr) != 0 || setresgid(player, player, player) != 0 || setresuid(player, player, player) != 0)
            _exit(2);
        // Checks inside work cannot reach the parent's test results, so work reports through its
        // exit code; _exit skips atexit handlers in the child.
        work();
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // Only a normal exit with code 0 counts; a signal, or codes 2, 3 or 4, all give false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void owned(const std::string& path, mode_t mode, uid_t owner)
{
    chmod(path.c_str(), mode);
    // chown needs the parent's root rights; the group is set to the same numeric id as the user.
    if (chown(path.c_str(), owner, owner) != 0) ADD_FAILURE() << "chown " << path;
}
}  // namespace

using Settings = GameTest;

// Fields are scrambled before each load, so every case needing the default proves that the loader
// resets that field, not merely that it left it alone.
TEST_F(Settings, OddAndDamagedFilesGiveTheDefaultsFieldByField)
{
    const std::string valid = "[window]\nfullscreen=true\n[sound]\nmuted=yes\n[levels]\nreached=7\nbest_3=42\nbest_25=9\n";
    const struct {
        const char* name;
        const char* content;  // null: no file at all
        // Each field is judged on its own: a field the file does not name, or whose value is
        // refused, must come back as its default while the others keep the file's value. For
        // example, "spaces around values" gives reached 12 and best_3 5, but best_25 goes from 77
        // back to 0.
        Fields expected;
    } cases[] = {
        {"every field set", valid.c_str(), {true, true, 7, 42, 9}},
        {"missing", nullptr, defaults},
        {"empty", "", defaults},
        {"keys outside their sections", "fullscreen=true\nmuted=true\nreached=7\nbest_3=42\n", defaults},
        {"flags in other words", "[window]\nfullscreen=On\n[sound]\nmuted=0\n", {true, false, 1, 0, 0}},
        {"flags that are no flags", "[window]\nfullscreen=maybe\n[sound]\nmuted=2\n", defaults},
        {"spaces around values", "[levels]\n  reached =  12  \nbest_3 = 5\n", {false, false, 12, 5, 0}},
        {"level 0", "[levels]\nreached=0\n", defaults},
        {"level 26", "[levels]\nreached=26\n", defaults},
        {"negative level", "[levels]\nreached=-3\n", defaults},
        {"level with letters after it", "[levels]\nreached=7abc\n", defaults},
        {"level beyond any integer", "[levels]\nreached=99999999999999999999\n", defaults},
        {"empty value", "[levels]\nreached=\n", defaults},
        {"bests out of range", "[levels]\nreached=25\nbest_3=0\nbest_25=-4\n", {false, false, 25, 0, 0}},
        {"best too large, best as text", "[levels]\nbest_3=1000000\nbest_25=ten\n", defaults},
        {"largest best", "[levels]\nbest_3=999999\n", {false, false, 1, 999999, 0}},
        {"one key twice: the last counts", "[levels]\nreached=3\nreached=4\n", {false, false, 4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This clears the previous case's file; the "missing" case then writes nothing.
        fs::remove(settingsFile);
        if (c.content) writeFile(settingsFile, c.content);
        scrambleFields();
        loadSettings();
        const Fields now = fieldsNow();
        EXPECT_EQ(now.fullscreen, c.expected.fullscreen);
        EXPECT_EQ(now.muted, c.expected.muted);
        EXPECT_EQ(now.reached, c.expected.reached);
        EXPECT_EQ(now.best3, c.expected.best3);
        EXPECT_EQ(now.best25, c.expected.best25);
    }
}

// Files no editor makes: the game starts on its defaults and the next save leaves a file it reads back.
TEST_F(Settings, GarbageHugeFilesAndADirectoryGiveTheDefaultsAndNoCrash)
{
    const struct {
        const char* name;
        std::function<void()> make;
        // False only for the directory: a save cannot replace it, so it stays a directory and the
        // reload still gives fullscreen off and level 1.
        bool savedBack;  // a save then leaves a readable settings file
    } cases[] = {
        {"binary garbage with NUL bytes", [] { writeFile(settingsFile, garbage(4096)); }, true},
        {"10 MB of digits", [] { writeFile(settingsFile, "[levels]\nreached=" + std::string(10 << 20, '7') + "\n"); },
         true},
        {"a directory named settings.ini", [] { fs::create_directory(settingsFile); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all is used because the previous case may have left a directory where the file
        // should be.
        fs::remove_all(settingsFile);
        c.make();
        scrambleFields();
        loadSettings();
        EXPECT_FALSE(game.fullscreen);
        EXPECT_EQ(game.levelReached, 1);
        EXPECT_EQ(game.bestMoves[2], 0);
        // These values are away from the defaults, so the reload shows whether the save really
        // landed.
        game.fullscreen = true;
        game.levelReached = 5;
        saveSettings();
        EXPECT_EQ(fs::is_directory(settingsFile), !c.savedBack);
        // The save must leave no sibling file ending in .new behind, not even when it cannot write
        // the settings file itself.
        EXPECT_FALSE(fileExists(std::string(settingsFile) + ".new"));
        // The whole state is reset, so after the load only the file can bring back fullscreen on
        // and level 5.
        game = GameState{};
        loadSettings();
        EXPECT_EQ(game.fullscreen, c.savedBack);
        EXPECT_EQ(game.levelReached, c.savedBack ? 5 : 1);
    }
}

TEST_F(Settings, SavedChoicesComeBackAndWhatTheGameDoesNotKnowStays)
{
    // The file mixes a comment line, an unknown key in a known section, an unknown section, a
    // refused value (best_4=junk) and a valid best_5.
    writeFile(settingsFile,
              "# written by hand\n[window]\nfullscreen=false\nmonitor=2\n[other tool]\nvolume=11\n"
              "[levels]\nbest_4=junk\nbest_5=30\n");
    loadSettings();
    game.fullscreen = true;
    game.muted = true;
    game.levelReached = 21;
    // Index 0 is best_1 and index 24 is best_25.
    game.bestMoves[0] = 17;
    game.bestMoves[24] = 250;
    saveSettings();
    const std::string saved = fileContents(settingsFile);
    for (const char* kept : {"# written by hand", "monitor=2", "[other tool]", "volume=11", "best_5=30"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << " was lost:\n" << saved;
    // The refused value is not written back.
    EXPECT_EQ(saved.find("junk"), std::string::npos) << saved;
    EXPECT_FALSE(fileExists(std::string(settingsFile) + ".new"));
    game = GameState{};
    loadSettings();
    EXPECT_TRUE(game.fullscreen);
    EXPECT_TRUE(game.muted);
    EXPECT_EQ(game.levelReached, 21);
    EXPECT_EQ(game.bestMoves[0], 17);
    // best_4 was refused, so index 3 reads back as 0; the kept best_5=30 reads back at index 4.
    EXPECT_EQ(game.bestMoves[3], 0);
    EXPECT_EQ(game.bestMoves[4], 30);
    EXPECT_EQ(game.bestMoves[24], 250);
}

TEST_F(Settings, APlayerWhoMayNotWriteOrReadKeepsTheFileAsItIs)
{
    const std::string before = "[window]\nfullscreen=true\n[levels]\nreached=9\n";
    const struct {
        const char* name;
        // folderMode and folderOwner apply to the media folder of the case, not to the case folder
        // itself.
        mode_t folderMode, fileMode;  // fileMode 0: no file
        uid_t folderOwner;
        Fields loaded;         // what the player's game starts with
        // The first two cases expect the file untouched even though the player owns it. In the
        // last case, the media folder is not writable but the file is, and the save rewrites it in
        // place with the game's own keys.
        const char* after;     // the file after a save with fullscreen off and level 3; null: no file
    } cases[] = {
        {"read-only file", 0755, 0444, player, {true, false, 9, 0, 0}, before.c_str()},
        {"unreadable file", 0755, 0200, player, defaults, before.c_str()},
        {"read-only folder, no file", 0755, 0, root, defaults, nullptr},
        {"read-only folder, writable file", 0755, 0644, root, {true, false, 9, 0, 0},
         "[window]\nfullscreen=false\n[levels]\nreached=3\n[sound]\nmuted=false\n"},
    };
    // dir is opened so that the player child can enter the case folders beneath it.
    chmod(dir.c_str(), 0755);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so the mode changes of one case cannot affect the next.
        const std::string where = dir + "/case" + std::to_string(n++);
        fs::create_directories(where + "/media");
        const std::string file = where + "/" + settingsFile;
        if (c.fileMode) {
            writeFile(file, before);
            // The player owns the file, so 0444 lets it read but not write, and 0200 lets it write
            // but not read.
            owned(file, c.fileMode, player);
        }
        owned(where + "/media", c.folderMode, c.folderOwner);
        const Fields expected = c.loaded;
        // A mismatch inside the child shows up only as exit code 3, and a failed chdir as exit
        // code 4.
        EXPECT_TRUE(asPlayer([&] {
            if (chdir(where.c_str()) != 0) _exit(4);
            scrambleFields();
            loadSettings();
            const Fields now = fieldsNow();
            if (now.fullscreen != expected.fullscreen || now.muted != expected.muted || now.reached != expected.reached ||
                now.best3 != expected.best3)
                _exit(3);
            game.fullscreen = false;
            game.levelReached = 3;
            saveSettings();
        }));
        // The parent, still root, reads the file back whatever its mode.
        if (c.after)
            EXPECT_EQ(fileContents(file), c.after);
        else
            EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(file + ".new"));
    }
}

TEST_F(Settings, StartUpReadsTheFileBeforeTheWindowOpensAndSurvivesADamagedOne)
{
    // The damaged bytes come before a valid [window] section: start-up must still pick up
    // fullscreen, while the level stays at its default of 1.
    writeFile(settingsFile, garbage(2000) + "\n[window]\nfullscreen=true\n");
    startUp();
    EXPECT_TRUE(game.fullscreen);
    EXPECT_EQ(game.levelReached, 1);
}
