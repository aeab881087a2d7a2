// Reading UTF-8 one letter at a time, for the files players and editions may have written by hand.
#include "utf8.h"

std::size_t utf8LetterAt(const std::string& text, std::size_t i, unsigned long& letter)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    letter = lead;
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
    letter = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        letter = letter << 6 | (next & 0x3F);
    }
    static constexpr unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (letter < smallest[length] || letter > 0x10FFFF || (letter >= 0xD800 && letter < 0xE000)) return 0;
    return length;
}
