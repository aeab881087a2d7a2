// Reads "media/tekst.txt" line by line into the 50 text slots.
#include "textfile.h"

#include <fstream>

#include "../core/records.h"

// No screen shows more of a line than this (1024 pixels hold far fewer letters); a longer line is cut
// here, where it would otherwise be typed out for hours and drawn in full every frame.
static constexpr std::size_t longestLine = 1024;

// Cut at a letter boundary, so the kept part stays whole UTF-8 where it was.
static void cutToLongest(std::string& line)
{
    if (line.size() <= longestLine) return;
    std::size_t end = longestLine;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line.resize(end);
}

void loadTextLines()
{
    std::ifstream file(textFile);
    // Stops at end of file, and also on a read error (a directory of that name, say), which never
    // reaches end of file; lines after the last slot have nowhere to go.
    for (int n = 0; n < textSlots && file && !file.eof(); ++n) {
        std::string line;
        std::getline(file, line);
        const bool endedByLineFeed = !file.eof();
        if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
        cutToLongest(line);
        game.textLines[n] = line;
    }
}
