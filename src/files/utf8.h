// Reading UTF-8 one letter at a time, for the files players and editions may have written by hand.
#pragma once

#include <cstddef>
#include <string>

// Length of the well-formed UTF-8 sequence at i (1 for a plain byte), its letter put in `letter`; 0
// where it is broken: a stray continuation byte, a sequence cut short, overlong, a surrogate, or beyond
// U+10FFFF.
std::size_t utf8LetterAt(const std::string& text, std::size_t i, unsigned long& letter);
