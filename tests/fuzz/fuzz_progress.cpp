// libFuzzer target: any bytes as the progress file, checked against a plain model of the two numbers.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "files/progress.h"
#include "core/records.h"
#include "scratch.h"

namespace {

// One decimal integer as a text stream reads it: blanks skipped, an optional sign, at least one digit,
// the value inside 32 bits. Returns false where the stream would fail.
bool readInteger(const std::string& text, size_t& at, int& value)
{
    while (at < text.size() && std::string(" \t\n\v\f\r").find(text[at]) != std::string::npos) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const size_t digitsFrom = at;
    long long magnitude = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), 1LL << 40);
        ++at;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (at == digitsFrom || signedValue < INT_MIN || signedValue > INT_MAX) return false;
    value = static_cast<int>(signedValue);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InScratchDirectory inScratch;
    placeInput(progressFile, data, size);
    game.level = 1;
    const int startSpeed = game.speed;
    loadProgress();

    // The file exists, so there is no missing-file default: the level read (or the 1 set before the
    // read), divided by 123, replaced by 1 outside 1..25; the speed read when it is 0..9, otherwise kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    int level = 1, speed = startSpeed, value = 0;
    if (readInteger(text, at, value)) {
        level = value;
        if (readInteger(text, at, value) && value >= 0 && value <= 9) speed = value;
    }
    level /= progressLevelFactor;
    if (level < 1 || level > 25) level = 1;
    if (game.level != level || game.speed != speed) std::abort();
    return 0;
}
