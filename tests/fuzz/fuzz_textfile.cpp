// libFuzzer target: any bytes as the text file, checked against a plain model of the 50 line slots.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/atlas.h"
#include "core/records.h"
#include "files/textfile.h"
#include "scratch.h"

namespace {

constexpr size_t longestLine = 1024;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Line n of the bytes in slot n: split at line feeds, a CR before a line feed dropped, a final line
// feed followed by one empty line, no more than 50 lines, each cut to at most 1024 bytes where no
// UTF-8 letter is split.
std::vector<std::string> expectedSlots(const std::string& text)
{
    std::vector<std::string> slots;
    size_t from = 0;
    while (slots.size() < static_cast<size_t>(textSlots)) {
        const size_t feed = text.find('\n', from);
        std::string line = text.substr(from, feed == std::string::npos ? std::string::npos : feed - from);
        if (feed != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > longestLine) {
            size_t keep = longestLine;
            while (keep > 0 && continuationByte(line[keep])) --keep;
            line.resize(keep);
        }
        slots.push_back(line);
        if (feed == std::string::npos) break;
        from = feed + 1;
    }
    slots.resize(textSlots);
    return slots;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InScratchDirectory inScratch;
    placeInput(textFile, data, size);
    loadTextLines();

    const std::vector<std::string> expected = expectedSlots(std::string(reinterpret_cast<const char*>(data), size));
    for (int n = 0; n < textSlots; ++n)
        if (game.textLines[n] != expected[n]) std::abort();
    // Lines after the last slot go nowhere: the grids stored behind the slots are untouched.
    const GameState fresh{};
    if (game.target != fresh.target || game.board != fresh.board || game.levelPatterns != fresh.levelPatterns)
        std::abort();
    return 0;
}
