// The game's words: "media/tekst.txt", line n in text slot n.
#pragma once

constexpr const char* textFile = "media/tekst.txt";

// Reads the text file into textLines; a missing or unreadable file leaves the slots empty. Lines are
// kept as they are, up to 1024 bytes each.
void loadTextLines();
