// Whole runs: no leak, a flat heap, and play going on through damaged texts, captures, tracks and devices.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "audio/music.h"
#include "files/progress.h"
#include "harness.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "core/atlas.h"
#include "files/textfile.h"
#include "draw/capture.h"
#include "shell/game.h"
#include "core/records.h"
#include "shell/startup.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PLEXARO_LEAK_CHECK 1
#endif
#endif

namespace {
// Counts what Allegro allocates while it is installed: the game's bitmaps, samples and instances all
// live in blocks from al_malloc. Only blocks allocated through it are counted.
struct HeapCount {
    std::mutex lock;
    std::unordered_map<std::uintptr_t, size_t> live;  // by address: a freed block is never looked at
    size_t bytes = 0;

    void add(void* block, size_t size)
    {
        if (!block) return;
        std::lock_guard<std::mutex> hold(lock);
        live[reinterpret_cast<std::uintptr_t>(block)] = size;
        bytes += size;
    }
    void drop(std::uintptr_t block)
    {
        if (!block) return;
        std::lock_guard<std::mutex> hold(lock);
        auto found = live.find(block);
        if (found == live.end()) return;
        bytes -= found->second;
        live.erase(found);
    }
    std::pair<size_t, size_t> blocksAndBytes()
    {
        std::lock_guard<std::mutex> hold(lock);
        return {live.size(), bytes};
    }
};
// Never destroyed: Allegro's exit handler may still free through the interface.
HeapCount& heapCount()
{
    static HeapCount* count = new HeapCount;
    return *count;
}

void* countedMalloc(size_t size, int, const char*, const char*)
{
    void* block = std::malloc(size);
    heapCount().add(block, size);
    return block;
}
void countedFree(void* block, int, const char*, const char*)
{
    heapCount().drop(reinterpret_cast<std::uintptr_t>(block));
    std::free(block);
}
void* countedRealloc(void* block, size_t size, int line, const char* file, const char* function)
{
    if (!block) return countedMalloc(size, line, file, function);
    if (size == 0) {
        countedFree(block, line, file, function);
        return nullptr;
    }
    void* moved = countedMalloc(size, line, file, function);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
    countedFree(block, line, file, function);
    return moved;
}
void* countedCalloc(size_t count, size_t size, int, const char*, const char*)
{
    void* block = std::calloc(count, size);
    heapCount().add(block, count * size);
    return block;
}
ALLEGRO_MEMORY_INTERFACE countingInterface{countedMalloc, countedFree, countedRealloc, countedCalloc};

// OpenAL Soft's null device (the scripted_with_audio run): samples and instances really exist.
bool soundDevice() { return std::getenv("ALSOFT_DRIVERS") != nullptr; }

void expectNoLeak()
{
#ifdef PLEXARO_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found leaks (see above)";
#endif
}
}  // namespace

using WholeRun = GameTest;

// Intro, levels 1 and 2 solved, Escape at level 3; the progress file then edited to level 25 and the
// game started again; level 25 solved and the finale played to its end.
TEST_F(WholeRun, TwoLevelsThenAJumpToTheLastAndTheFinale)
{
#ifndef PLEXARO_LEAK_CHECK
    GTEST_SKIP() << "played in the sanitizer build only, where leaks are looked for";
#endif
    if (!soundDevice()) GTEST_SKIP() << "played once, with the null sound device";
    ScriptedPlayer first;
    first.atLevelStart = [](int level) { return level < 3 ? LevelPlay::Solve : LevelPlay::Escape; };
    EXPECT_EQ(first.play(), 0);
    EXPECT_EQ(first.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fileContents(progressFile), "369 2\n");
    std::ofstream(progressFile, std::ios::trunc) << "3075 4\n";

    // A second start in the same process, as a new run: the first run's library objects stay with the
    // library, which is where its process exit would find them.
    resetEverything();
    ScriptedPlayer second;
    EXPECT_EQ(second.play(), 0);
    EXPECT_EQ(second.levels, (std::vector<int>{25}));
    EXPECT_EQ(fileContents(progressFile), "3198 4\n");
    EXPECT_EQ(game.level, 26);
    EXPECT_TRUE(fileExists("ekran.png"));
    EXPECT_TRUE(scriptCursorHidden());
    ASSERT_FALSE(musicLog().empty());
    EXPECT_EQ(musicLog().back().kind, MusicEvent::Stop);
    EXPECT_STREQ(musicLog().back().track, "media/ogg/Mirtallo.ogg");
    expectNoLeak();
}

// All 25 levels in one run: what Allegro holds for the game is counted at every level start.
TEST_F(WholeRun, TheHeapStaysFlatOverTwentyFiveLevelStarts)
{
    if (!soundDevice()) GTEST_SKIP() << "counted once, with the null sound device, where tracks are loaded";
#ifdef PLEXARO_LEAK_CHECK
    GTEST_SKIP() << "counted in the ordinary build; the sanitizer build plays the whole run above";
#endif
    std::map<int, std::pair<size_t, size_t>> atStart;
    ScriptedPlayer player;
    player.atLevelStart = [&](int level) {
        atStart[level] = heapCount().blocksAndBytes();
        return level < levelCount ? LevelPlay::Solve : LevelPlay::Escape;
    };
    al_set_memory_interface(&countingInterface);
    const int status = player.play();
    al_set_memory_interface(nullptr);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(atStart.size(), 25u);
    // The same blocks at every level start; the bytes change only with the track the last level-complete
    // screen loaded, which is that of the solved level's group of five.
    for (const auto& [level, count] : atStart) {
        EXPECT_EQ(count.first, atStart[1].first) << "level " << level;
        const int sameTrack = level < 2 ? level : 2 + (level - 2) / 5 * 5;
        EXPECT_EQ(count.second, atStart[sameTrack].second) << "level " << level;
    }
    expectNoLeak();
}

namespace {
// Plays from the intro into the finale (level 25 from the progress file) and stops the run at the
// finale's first present, once it has written its text into the atlas. True when the finale was reached.
bool playIntoTheFinale()
{
    std::ofstream(progressFile, std::ios::trunc) << "3075 3\n";
    bool reached = false;
    scriptOnPresent([&](int) {
        if (!scriptCursorHidden()) return;
        reached = true;
        throw ScriptStop{"the finale has begun"};
    });
    ScriptedPlayer player;
    try {
        player.play();
    } catch (const ScriptStop&) {
    }
    return reached;
}
}  // namespace

// Each shape of text file: start-up finishes, the intro, the instructions, level 25, its level-complete
// screen and the finale all draw, and the slots hold what the file gave them, none beyond slot 49.
TEST_F(WholeRun, DamagedTextFilesStillShowEveryScreen)
{
    if (soundDevice()) GTEST_SKIP() << "played once, in the silent run";
    auto lines = [](int count, const std::string& body) {
        std::string all;
        for (int n = 0; n < count; ++n) all += body + std::to_string(n) + "\n";
        return all;
    };
    const std::string badUtf8 = "\xff\xfe z\xc5 \xc3\x28 \xe2\x82 ";
    const std::string withNul("ab\0cd ", 6);
    struct Case {
        const char* name;
        std::string bytes;  // the file; "missing" removes it
        std::map<int, std::string> slots;
    };
    const Case cases[] = {
        {"missing", "missing", {{0, ""}, {1, ""}, {45, ""}, {46, ""}}},
        {"empty", "", {{0, ""}, {20, ""}, {46, ""}}},
        {"60 lines", lines(60, "wiersz "), {{0, "wiersz 0"}, {46, "wiersz 46"}, {49, "wiersz 49"}}},
        {"a 1 MB line", "wiersz 0\n" + std::string(1 << 20, 'x') + "\n" + lines(45, "w "),
         {{1, std::string(1024, 'x')}, {2, "w 0"}, {46, "w 44"}}},
        {"invalid UTF-8", lines(47, badUtf8), {{1, badUtf8 + "1"}, {45, badUtf8 + "45"}, {46, badUtf8 + "46"}}},
        {"NUL bytes", lines(47, withNul), {{20, withNul + "20"}, {46, withNul + "46"}}},
        {"CR-only line ends", "wiersz 0\rwiersz 1\rwiersz 2\r", {{0, "wiersz 0\rwiersz 1\rwiersz 2\r"}, {1, ""}}},
    };
    const std::string textPath = ownMediaFile(textFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEverything();
        std::remove(textPath.c_str());
        if (c.bytes != "missing") std::ofstream(textPath, std::ios::binary) << c.bytes;
        EXPECT_TRUE(playIntoTheFinale());
        for (const auto& [slot, expected] : c.slots) EXPECT_EQ(game.textLines[slot], expected) << "slot " << slot;
        EXPECT_EQ(game.textLines[10].size(), 30u);  // the credit line, whatever the file holds
    }
}

namespace {
// The working folder mounted read-only over itself for as long as this lives.
struct ReadOnlyFolder {
    std::string path;
    explicit ReadOnlyFolder(const std::string& folder) : path(folder)
    {
        if (mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ADD_FAILURE() << "cannot mount " << path << " read-only";
        chdir(path.c_str());  // the working folder is now the read-only one
    }
    ~ReadOnlyFolder()
    {
        chdir("/");
        umount2(path.c_str(), MNT_DETACH);
        chdir(path.c_str());
    }
};

struct Pictures {
    unsigned long long canvas = 0, outgoing = 0, screen = 0;
};

// The start pages and the first level opened; the pictures play starts with, then Escape.
Pictures playTheFirstLevel()
{
    Pictures seen;
    ScriptedPlayer player;
    player.atLevelStart = [&](int) {
        seen.canvas = regionHash(resources.canvas, 0, 0, screenWidth, screenHeight);
        seen.outgoing = regionHash(resources.pageB, 0, 0, screenWidth, screenHeight);
        seen.screen = regionHash(screenBitmap(), 0, 0, screenWidth, screenHeight);
        return LevelPlay::Escape;
    };
    EXPECT_EQ(player.play(), 0);
    EXPECT_EQ(player.levels, std::vector<int>{1});
    return seen;
}
}  // namespace

// A capture file that cannot be written, or is not what the last capture wrote: play starts with the
// same pictures as in an ordinary folder (the scramble is seeded the same every run).
TEST_F(WholeRun, OddCaptureFilesLeaveThePicturesRight)
{
    if (soundDevice()) GTEST_SKIP() << "played once, in the silent run";
    const Pictures ordinary = playTheFirstLevel();
    EXPECT_EQ(ordinary.canvas, ordinary.screen);
    const std::string elsewhere = dir + "-elsewhere.png";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool readOnly;
    };
    const Case cases[] = {
        {"read-only working folder", [] {}, true},
        {"ekran.png a directory", [] { mkdir(captureFile, 0755); }, false},
        {"ekran.png a link", [&] { symlink(elsewhere.c_str(), captureFile); }, false},
        {"damaged ekran.png from an earlier run, read-only folder",
         [] { std::ofstream(captureFile) << "\x89PNG\r\n\x1a\nbroken"; }, true},
        {"whole ekran.png from an earlier run, read-only folder",
         [] {
             ALLEGRO_BITMAP* old = al_create_bitmap(screenWidth, screenHeight);
             al_set_target_bitmap(old);
             al_clear_to_color(al_map_rgb(0, 90, 0));
             al_save_bitmap(captureFile, old);
             al_destroy_bitmap(old);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEverything();
        std::filesystem::remove_all(captureFile);
        c.arrange();
        std::unique_ptr<ReadOnlyFolder> locked;
        if (c.readOnly) locked = std::make_unique<ReadOnlyFolder>(dir);
        const Pictures seen = playTheFirstLevel();
        EXPECT_EQ(seen.canvas, ordinary.canvas);
        EXPECT_EQ(seen.outgoing, ordinary.outgoing);
    }
    // The link was followed: the picture is where it leads.
    ALLEGRO_BITMAP* written = al_load_bitmap(elsewhere.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(al_get_bitmap_width(written), screenWidth);
    al_destroy_bitmap(written);
    std::remove(elsewhere.c_str());
}

// A missing, replaced or halved track: only that track is silent (a halved one still plays what is left).
TEST_F(WholeRun, ADamagedTrackSilencesOnlyItself)
{
    if (!soundDevice()) GTEST_SKIP() << "needs the null sound device, where tracks are loaded";
    startUp();
    ASSERT_TRUE(audioAvailable);
    const int levels[] = {0, 1, 6, 11, 16, 21, 26};
    for (int n = 0; n < 7; ++n) {
        const int damaged = levels[n], neighbour = levels[(n + 1) % 7];
        const std::string track = musicFileForLevel(damaged);
        const std::string own = ownMediaFile(track);
        std::ifstream whole(own, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        const std::pair<const char*, std::string> damages[] = {
            {"missing", "-"}, {"other bytes", "not a track"}, {"first half", bytes.substr(0, bytes.size() / 2)}};
        for (const auto& [how, replacement] : damages) {
            SCOPED_TRACE(track + ", " + how);
            std::remove(own.c_str());
            if (replacement != "-") std::ofstream(own, std::ios::binary) << replacement;
            const bool stillPlays = std::string(how) == "first half";
            for (int level : {damaged, neighbour}) {
                game.level = level;
                selectMusic();
                game.musicGain = 0.5f;
                playMusic();
                EXPECT_EQ(resources.musicInstance != nullptr, level != damaged || stillPlays) << "level " << level;
                stopMusic();
            }
        }
        std::ofstream(own, std::ios::binary | std::ios::trunc) << bytes;
    }
}

// OpenAL Soft pointed at a wave file it cannot create: no sound device opens, and play goes on silent.
TEST_F(WholeRun, ASoundDeviceThatFailsToOpenMeansSilence)
{
    if (soundDevice()) GTEST_SKIP() << "played once, in the silent run";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string config = dir + "/alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << dir << "/no-such-folder/out.wav\n";
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", config.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            ScriptedPlayer player;
            player.atLevelStart = [](int level) { return level < 2 ? LevelPlay::Solve : LevelPlay::Escape; };
            const int status = player.play();
            const bool silent = !audioAvailable && resources.clickSample != nullptr;
            std::exit(status == 0 && silent && player.levels == std::vector<int>{1, 2} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
