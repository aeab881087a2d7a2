// Keys pressed on the scripted layer's timeline as a player presses them: modifiers first, then the key.
#pragma once

#include <vector>

// Virtual seconds between two changes of the keys held, long enough for the game to see each.
constexpr double chordStep = 0.05;

// From `at`: each modifier goes down in turn, then the key; then the key is let go before the modifiers
// (or after them, with `modifiersUpFirst`). Returns the time when every key is up again.
double pressChordFrom(double at, const std::vector<int>& modifiers, int key, bool modifiersUpFirst = false);
