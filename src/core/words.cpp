// Numbers put into the words where their placeholders stand.
#include "words.h"

std::string filledWords(const std::string& words, std::initializer_list<std::string> values)
{
    std::string out;
    out.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A placeholder is exactly three characters, a brace, one digit 1 to 9 and a brace, so
        // "{0}" and "{12}" are copied as they stand.
        const bool placeholder = words[i] == '{' && i + 2 < words.size() && words[i + 1] >= '1' &&
                                 words[i + 1] <= '9' && words[i + 2] == '}';
        // A non-placeholder gets n equal to values.size(), so the single test below copies it.
        // "{3}" with two values gives n 2, not below 2, so it stays.
        const std::size_t n = placeholder ? static_cast<std::size_t>(words[i + 1] - '1') : values.size();
        if (n < values.size()) {
            out += values.begin()[n];
            // Skips the digit and the closing brace; the loop's ++i moves past the rest.
            i += 2;
        } else {
            out += words[i];
        }
    }
    return out;
}
