// The few words the game draws itself rather than from the text file: its own, for when the words file gives none.
#pragma once

// The goal's label on the play screen.
constexpr const char* patternLabelText = "Wzór";
// The finale's line that says Escape now ends the game.
constexpr const char* finaleEscapeText = "ESC to wyjscie z gry";
// Thirty bytes, the last a blank: it replaces text slot 10 and types out 390 pixels wide.
constexpr const char* creditLine = "Plexaro v1.5 - zespol Plexaro ";
