// libFuzzer target: any bytes as the text file, checked against a plain model of the 50 line slots.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/atlas.h"
#include "core/records.h"
#include "files/textfile.h"
#include "lines.h"
#include "scratch.h"

namespace {

// Line n of the bytes in slot n, empty where the file has no such line.
std::vector<std::string> expectedSlots(const std::string& text)
{
    std::vector<std::string> slots = modelLines(text, textSlots, true);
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
