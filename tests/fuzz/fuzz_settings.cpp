// libFuzzer target: any bytes as the settings file, checked against a plain model of the file and a save read back.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/records.h"
#include "files/settings.h"
#include "scratch.h"

// The save flushes to the disk; here only the bytes matter, and a flush per input would slow the fuzzer
// to a crawl (the binary is linked with -Wl,--wrap=fsync).
extern "C" int __wrap_fsync(int) { return 0; }

namespace {

using Key = std::pair<std::string, std::string>;  // section, key
using Values = std::map<Key, std::string>;

constexpr const char* blanks = " \t\r";

std::string trimmed(const std::string& text)
{
    const size_t from = text.find_first_not_of(blanks);
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(blanks) - from + 1);
}

// Printable ASCII with tabs and line ends: the model below reads such a file as the library does. Other
// bytes (letters of other scripts, NUL, broken UTF-8) are only checked for ranges and the save.
bool plain(const std::string& text)
{
    for (const char c : text)
        if (!(c >= 0x20 && c <= 0x7E) && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// An INI file as the player writes it: a line is trimmed; empty and '#' lines are comments; '[' opens a
// section named up to the last ']' (or the line's end); any other line is a key, up to the first '=',
// and its value after it, both trimmed. A key given twice keeps its last value.
Values parse(const std::string& text)
{
    Values values;
    std::string section;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t feed = text.find('\n', from);
        const std::string line = trimmed(text.substr(from, feed == std::string::npos ? std::string::npos : feed - from));
        from = feed == std::string::npos ? text.size() + 1 : feed + 1;
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.rfind(']');
            section = line.substr(1, (close == std::string::npos ? line.size() : close) - 1);
            continue;
        }
        const size_t equals = line.find('=');
        values[{section, trimmed(line.substr(0, equals))}] =
            equals == std::string::npos ? "" : trimmed(line.substr(equals + 1));
    }
    return values;
}

std::string lower(std::string word)
{
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

bool flagOf(const Values& values, const Key& key)
{
    const auto found = values.find(key);
    if (found == values.end()) return false;
    const std::string word = lower(found->second);
    return word == "true" || word == "yes" || word == "on" || word == "1";
}

// An optional sign and decimal digits only, within [lowest, highest]; otherwise the fallback.
int numberOf(const Values& values, const Key& key, int lowest, int highest, int fallback)
{
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const std::string& text = found->second;
    size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    if (at == text.size()) return fallback;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return fallback;
        value = value * 10 + (text[at] - '0');
        if (value > 1LL << 40) return fallback;
    }
    if (text[0] == '-') value = -value;
    return value < lowest || value > highest ? fallback : static_cast<int>(value);
}

std::string bestName(int level) { return "best_" + std::to_string(level); }

// What the reader must give for a file the model reads.
GameState expectedFields(const Values& values)
{
    GameState expected{};
    expected.fullscreen = flagOf(values, {"window", "fullscreen"});
    expected.muted = flagOf(values, {"sound", "muted"});
    expected.levelReached = numberOf(values, {"levels", "reached"}, firstLevel, levelCount, firstLevel);
    for (int level = firstLevel; level <= levelCount; ++level)
        expected.bestMoves[level - 1] = numberOf(values, {"levels", bestName(level)}, 1, 999999, 0);
    return expected;
}

bool sameFields(const GameState& a, const GameState& b)
{
    return a.fullscreen == b.fullscreen && a.muted == b.muted && a.levelReached == b.levelReached &&
           a.bestMoves == b.bestMoves;
}

bool inRange(const GameState& state)
{
    if (state.levelReached < firstLevel || state.levelReached > levelCount) return false;
    for (const int best : state.bestMoves)
        if (best < 0 || best > 999999) return false;
    return true;
}

bool ours(const Key& key)
{
    if (key == Key{"window", "fullscreen"} || key == Key{"sound", "muted"} || key == Key{"levels", "reached"})
        return true;
    for (int level = firstLevel; level <= levelCount; ++level)
        if (key == Key{"levels", bestName(level)}) return true;
    return false;
}

// Other choices, taken from the input's bytes so every kind of value gets saved: either flag, any level,
// bests missing, small or the largest.
void chooseOtherFields(const uint8_t* data, size_t size)
{
    uint32_t mix = 2166136261u;
    for (size_t i = 0; i < size; ++i) mix = (mix ^ data[i]) * 16777619u;
    game.fullscreen = !game.fullscreen;
    game.muted = (mix & 1) != 0;
    game.levelReached = firstLevel + static_cast<int>(mix % levelCount);
    for (int level = firstLevel; level <= levelCount; ++level) {
        mix = mix * 1103515245u + 12345u;
        const uint32_t pick = (mix >> 16) % 4;
        game.bestMoves[level - 1] = pick == 0 ? 0 : pick == 1 ? 1 + static_cast<int>(mix % 200) : pick == 2 ? 999999 : 45;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InScratchDirectory inScratch;
    placeInput(settingsFile, data, size);
    loadSettings();
    if (!inRange(game)) std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool modelled = plain(text);
    if (modelled && !sameFields(game, expectedFields(parse(text)))) std::abort();

    // Saved and read again, the choices come back as they were set, and whatever else the player wrote stays.
    chooseOtherFields(data, size);
    const GameState saved = game;
    saveSettings();
    game = GameState{};
    loadSettings();
    if (!sameFields(game, saved)) std::abort();
    if (modelled) {
        const std::string after = fileBytes(settingsFile);
        if (!plain(after)) std::abort();
        const Values before = parse(text), now = parse(after);
        if (!sameFields(expectedFields(now), saved)) std::abort();
        for (const auto& [key, value] : before) {
            if (ours(key)) continue;
            const auto kept = now.find(key);
            if (kept == now.end() || kept->second != value) std::abort();
        }
    }
    return 0;
}
