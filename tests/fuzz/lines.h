// Shared by the fuzzers of the text file and the words file: the lines a plain reading of the bytes gives.
#pragma once

#include <string>
#include <vector>

// No more than `most` lines, split at line feeds, a CR before a line feed dropped, each cut to at most
// 1024 bytes where no UTF-8 letter is split (the cut leaves no continuation byte in front). A final
// line feed is followed by one empty line when `lineAfterLastFeed`, by none otherwise.
inline std::vector<std::string> modelLines(const std::string& text, size_t most, bool lineAfterLastFeed)
{
    constexpr size_t longestLine = 1024;
    std::vector<std::string> lines;
    size_t from = 0;
    while (lines.size() < most && (lineAfterLastFeed || from < text.size())) {
        const size_t feed = text.find('\n', from);
        std::string line = text.substr(from, feed == std::string::npos ? std::string::npos : feed - from);
        if (feed != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > longestLine) {
            size_t keep = longestLine;
            while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0) == 0x80) --keep;
            line.resize(keep);
        }
        lines.push_back(line);
        if (feed == std::string::npos) break;
        from = feed + 1;
    }
    return lines;
}
