// libFuzzer target: any bytes as the words file, checked against a plain model of every word it names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/words.h"
#include "files/textfile.h"
#include "lines.h"
#include "scratch.h"

namespace {

bool in(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// The length of the well-formed UTF-8 sequence at i by the table of the Unicode standard (the allowed
// range of each byte after the first depends on the first), or 0 where the bytes are not one.
size_t wellFormedAt(const std::string& s, size_t i)
{
    auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
    const unsigned char first = byte(0);
    if (first <= 0x7F) return 1;
    if (in(first, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
    unsigned char low = 0x80, high = 0xBF;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
    if (in(first, 0xE0, 0xEF))
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
    if (in(first, 0xF0, 0xF4))
        return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// A word the game can draw: something, all of it well-formed UTF-8, with no control character: neither
// C0 and DEL as single bytes, nor C1 (U+0080 to U+009F, the two bytes C2 80 to C2 9F).
bool drawable(const std::string& line)
{
    if (line.empty()) return false;
    for (size_t i = 0; i < line.size();) {
        const size_t length = wellFormedAt(line, i);
        const unsigned char first = static_cast<unsigned char>(line[i]);
        if (length == 0 || first < 0x20 || first == 0x7F) return false;
        if (first == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InScratchDirectory inScratch;
    placeInput(labelsFile, data, size);
    loadLabels();

    // The three words, then the lists' words in the game's order, each against the game's own.
    const PanelWords ownWords;
    std::vector<std::string> designed = {patternLabelText, finaleEscapeText, creditLine};
    std::vector<const std::string*> words = {&game.patternLabel, &game.finaleEscape, &game.credit};
    for (const std::string* word : wordsFileLines(ownWords)) designed.push_back(*word);
    for (const std::string* word : wordsFileLines(std::as_const(game.words))) words.push_back(word);
    const std::vector<std::string> lines =
        modelLines(std::string(reinterpret_cast<const char*>(data), size), words.size(), false);
    for (size_t n = 0; n < words.size(); ++n) {
        const bool replaced = n < lines.size() && drawable(lines[n]);
        if (*words[n] != (replaced ? lines[n] : designed[n])) std::abort();
    }
    // The words file touches nothing else: the text slots stay empty, the choices at their defaults.
    const GameState fresh{};
    for (const std::string& line : game.textLines)
        if (!line.empty()) std::abort();
    if (game.level != fresh.level || game.muted != fresh.muted || game.board != fresh.board) std::abort();
    return 0;
}
