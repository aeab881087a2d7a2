// The game's words: "media/tekst.txt", line n in text slot n, and the few words of "media/labels.txt".
#pragma once

#include "../core/media.h"

// Reads the text file into textLines; a missing or unreadable file leaves the slots empty. Lines are
// kept as they are, up to 1024 bytes each.
void loadTextLines();

// Reads the words file, which may be missing: line 1 the goal's label, line 2 the finale's Escape line,
// line 3 the credit line, and from line 4 on the words of the lists and the new boards, one a line, in
// the order wordsFileLines gives (core/words.h: titles and hints, figures and times, the level list's
// entries, the new boards' names, then the key list's rows, keys and what they do). A line that is
// empty, not UTF-8 or holds control bytes leaves the game's own word (a broken edition still reads);
// a missing line likewise, so an older, shorter file still works; lines are cut like the text file's.
// The words are only ever drawn or filled as text, never read as a format.
void loadLabels();
