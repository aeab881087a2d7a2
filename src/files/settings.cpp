// Reading and writing the settings file "media/settings.ini" with Allegro's configuration files.
#include "settings.h"

#include <allegro5/allegro.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../core/records.h"
#include "safefile.h"
#include "utf8.h"
#include "../core/media.h"

static constexpr const char* windowSection = "window";
static constexpr const char* soundSection = "sound";
static constexpr const char* levelsSection = "levels";
// The daily puzzle's bests, a pair of keys a date solved (best_2026-12-13, best_time_2026-12-13), and
// the count of endless patterns solved: sections the previous version of the game passes over.
static constexpr const char* dailySection = "daily";
static constexpr const char* endlessSection = "endless";
static constexpr const char* solvedKey = "solved";
static constexpr const char* dailyBestKeyPrefix = "best_";
static constexpr const char* dailyBestTimeKeyPrefix = "best_time_";
static constexpr const char* fullscreenKey = "fullscreen";
static constexpr const char* mutedKey = "muted";
static constexpr const char* reachedKey = "reached";
// One key a level, best_1 to best_25, written only for solved levels; beside each its shortest time in
// tenths of a second, best_time_1 to best_time_25 (a key the previous version of the game passes over).
static constexpr const char* bestKeyFormat = "best_%d";
static constexpr const char* bestTimeKeyFormat = "best_time_%d";
static constexpr const char* yesWord = "true";
static constexpr const char* noWord = "false";
// A best beyond this is no game anyone played on a 45-cell board: the value is taken as damaged.
static constexpr int mostMoves = 999999;
// A thousand hours, in tenths of a second: a longer time is taken as damaged too.
static constexpr int mostTenths = 36000000;

static bool readFlag(const ALLEGRO_CONFIG* config, const char* section, const char* key, bool fallback)
{
    const char* value = al_get_config_value(config, section, key);
    if (!value) return fallback;
    for (const char* yes : {yesWord, "yes", "on", "1"})
        if (strcasecmp(value, yes) == 0) return true;
    for (const char* no : {noWord, "no", "off", "0"})
        if (strcasecmp(value, no) == 0) return false;
    return fallback;
}

// A whole decimal number within [lowest, highest], or the fallback.
static int readNumber(const ALLEGRO_CONFIG* config, const char* section, const char* key, int lowest, int highest,
                      int fallback)
{
    const char* value = al_get_config_value(config, section, key);
    if (!value) return fallback;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    if (end == value || *end != '\0' || errno == ERANGE || number < lowest || number > highest) return fallback;
    return static_cast<int>(number);
}

static std::string levelKey(const char* format, int level)
{
    char key[24];
    std::snprintf(key, sizeof key, format, level);
    return key;
}

// Allegro's reader of configuration files loops for ever on a sequence it decodes beyond U+10FFFF (it
// takes such a letter as zero bytes wide), so the file reaches it as whole UTF-8: each byte of a
// broken sequence becomes '?', and the rest of the file, the player's keys among it, reads as it stands.
static std::string wholeUtf8(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        unsigned long letter = 0;
        const size_t length = utf8LetterAt(bytes, i, letter);
        text.append(length ? bytes.substr(i, length) : "?");
        i += length ? length : 1;
    }
    return text;
}

// The settings file as a configuration, or null when it cannot be read (missing, a directory).
static ALLEGRO_CONFIG* loadSettingsFile()
{
    std::FILE* file = std::fopen(settingsFile, "rb");
    if (!file) return nullptr;
    std::string bytes;
    char block[65536];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    const bool readWhole = !std::ferror(file);
    std::fclose(file);
    if (!readWhole) return nullptr;  // a directory, or a file the disk fails to give
    const std::string text = wholeUtf8(bytes);
    const int fd = memfd_create("plexaro-settings-read", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return nullptr;
    }
    ALLEGRO_FILE* memory = al_fopen_fd(fd, "r");
    if (!memory) {
        close(fd);
        return nullptr;
    }
    ALLEGRO_CONFIG* config = al_load_config_file_f(memory);
    al_fclose(memory);
    return config;
}

static std::string bestKey(int level) { return levelKey(bestKeyFormat, level); }
static std::string bestTimeKey(int level) { return levelKey(bestTimeKeyFormat, level); }

static void setDefaults()
{
    game.fullscreen = false;
    game.muted = false;
    game.levelReached = firstLevel;
    game.bestMoves.fill(0);
    game.bestTenths.fill(0);
    game.endlessSolved = 0;
}

void loadSettings()
{
    setDefaults();
    ALLEGRO_CONFIG* config = loadSettingsFile();
    if (!config) return;
    game.fullscreen = readFlag(config, windowSection, fullscreenKey, game.fullscreen);
    game.muted = readFlag(config, soundSection, mutedKey, game.muted);
    game.levelReached = readNumber(config, levelsSection, reachedKey, firstLevel, levelCount, firstLevel);
    for (int level = firstLevel; level <= levelCount; ++level)
        game.bestMoves[level - 1] = readNumber(config, levelsSection, bestKey(level).c_str(), 1, mostMoves, 0);
    for (int level = firstLevel; level <= levelCount; ++level)
        game.bestTenths[level - 1] = readNumber(config, levelsSection, bestTimeKey(level).c_str(), 1, mostTenths, 0);
    game.endlessSolved = readNumber(config, endlessSection, solvedKey, 0, mostMoves, 0);
    al_destroy_config(config);
}

void loadDailyBest(const std::string& date)
{
    game.dailyDate = date;
    game.dailyBestMoves = game.dailyBestTenths = 0;
    ALLEGRO_CONFIG* config = loadSettingsFile();
    if (!config) return;
    const std::string moves = dailyBestKeyPrefix + date, time = dailyBestTimeKeyPrefix + date;
    game.dailyBestMoves = readNumber(config, dailySection, moves.c_str(), 1, mostMoves, 0);
    // A time without its moves is no best.
    if (game.dailyBestMoves > 0)
        game.dailyBestTenths = readNumber(config, dailySection, time.c_str(), 1, mostTenths, 0);
    al_destroy_config(config);
}

// The file as it is now, for our keys to be set in; null when it is there but cannot be read, since
// writing over it would lose what it holds.
static ALLEGRO_CONFIG* currentSettings()
{
    if (access(settingsFile, F_OK) == 0 && access(settingsFile, R_OK) != 0) return nullptr;
    ALLEGRO_CONFIG* config = loadSettingsFile();
    return config ? config : al_create_config();
}

static void setNumber(ALLEGRO_CONFIG* config, const char* section, const char* key, int number)
{
    char value[16];
    std::snprintf(value, sizeof value, "%d", number);
    al_set_config_value(config, section, key, value);
}

// A number kept only while there is one: 0 (never solved) removes the key.
static void setPositive(ALLEGRO_CONFIG* config, const char* section, const char* key, int number)
{
    if (number > 0)
        setNumber(config, section, key, number);
    else
        al_remove_config_key(config, section, key);
}

static void setOurKeys(ALLEGRO_CONFIG* config)
{
    al_set_config_value(config, windowSection, fullscreenKey, game.fullscreen ? yesWord : noWord);
    al_set_config_value(config, soundSection, mutedKey, game.muted ? yesWord : noWord);
    setNumber(config, levelsSection, reachedKey, game.levelReached);
    for (int level = firstLevel; level <= levelCount; ++level) {
        setPositive(config, levelsSection, bestKey(level).c_str(), game.bestMoves[level - 1]);
        setPositive(config, levelsSection, bestTimeKey(level).c_str(), game.bestTenths[level - 1]);
    }
    // Only what was played is written, so a file from before these sections stays as it was.
    if (game.endlessSolved > 0) setNumber(config, endlessSection, solvedKey, game.endlessSolved);
    if (!game.dailyDate.empty() && game.dailyBestMoves > 0) {
        setNumber(config, dailySection, (dailyBestKeyPrefix + game.dailyDate).c_str(), game.dailyBestMoves);
        setPositive(config, dailySection, (dailyBestTimeKeyPrefix + game.dailyDate).c_str(), game.dailyBestTenths);
    }
}

// The configuration as the text Allegro writes, through a file that lives only in memory.
static bool configText(const ALLEGRO_CONFIG* config, std::string& text)
{
    const int fd = memfd_create("plexaro-settings", MFD_CLOEXEC);
    if (fd < 0) return false;
    ALLEGRO_FILE* file = al_fopen_fd(fd, "w+");
    if (!file) {
        close(fd);
        return false;
    }
    bool done = al_save_config_file_f(file, config);
    const int64_t size = al_ftell(file);
    done = done && size >= 0 && al_fseek(file, 0, ALLEGRO_SEEK_SET);
    if (done) {
        text.resize(static_cast<size_t>(size));
        done = al_fread(file, text.data(), text.size()) == text.size();
    }
    al_fclose(file);
    return done;
}

void saveSettings()
{
    ALLEGRO_CONFIG* config = currentSettings();
    if (!config) return;
    setOurKeys(config);
    std::string text;
    if (configText(config, text)) saveFileSafely(settingsFile, text.data(), text.size());
    al_destroy_config(config);
}
