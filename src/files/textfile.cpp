// Reads "media/tekst.txt" line by line into the 50 text slots, and "media/labels.txt" into the words it names.
#include "textfile.h"

#include <fstream>
#include <vector>

#include "../core/records.h"
#include "../core/media.h"
#include "utf8.h"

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

// Length of the UTF-8 sequence at i that encodes a printable letter; 0 for a malformed, overlong or
// surrogate sequence and for a control character (C0, DEL, C1), none of which a label can show.
static std::size_t printableLetterAt(const std::string& s, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x20 || lead == 0x7F) return 0;
    unsigned long letter = 0;
    const std::size_t length = utf8LetterAt(s, i, letter);
    return letter < 0xA0 && length > 1 ? 0 : length;
}

static bool showable(const std::string& line)
{
    if (line.empty()) return false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = printableLetterAt(line, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// One line of the words file, its line end and any CR before it taken off, cut like the text file's.
static bool readLabelLine(std::ifstream& file, std::string& line)
{
    if (!std::getline(file, line)) return false;
    const bool endedByLineFeed = !file.eof();
    if (endedByLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
    cutToLongest(line);
    return true;
}

void loadLabels()
{
    std::vector<std::string*> words = {&game.patternLabel, &game.finaleEscape, &game.credit};
    for (std::string* word : wordsFileLines(game.words)) words.push_back(word);
    std::ifstream file(labelsFile, std::ios::binary);
    // A directory of that name or an unreadable file fails the first read and changes nothing; a short
    // file leaves the words after its last line the game's own.
    std::string line;
    for (std::string* word : words) {
        if (!readLabelLine(file, line)) return;
        if (showable(line)) *word = line;
    }
}
