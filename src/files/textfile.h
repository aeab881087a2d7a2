// The game's words: "media/tekst.txt", line n in text slot n, and the few words of "media/labels.txt".
#pragma once

constexpr const char* textFile = "media/tekst.txt";

// Reads the text file into textLines; a missing or unreadable file leaves the slots empty. Lines are
// kept as they are, up to 1024 bytes each.
void loadTextLines();

constexpr const char* labelsFile = "media/labels.txt";

// Reads the words file, which may be missing: line 1 the goal's label, line 2 the finale's Escape line,
// line 3 the credit line. A line that is empty, not UTF-8 or holds control bytes leaves its word as
// designed; lines are cut like the text file's.
void loadLabels();
