// New patterns in the style of the 25 levels, made from a seed: the daily puzzle's and the endless ones.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "../core/levels.h"

struct CalendarDate {
    int year, month, day;
};

// The seed of a day's puzzle: the date alone goes in, so every player has the same puzzle that day.
std::uint64_t dailySeed(CalendarDate date);
// The seed of endless pattern n, counted from 0.
std::uint64_t endlessSeed(int count);
// Two to six kinds of tile in one of the levels' kinds of shape: frames, bands, crosses, diamonds,
// checks or a figure mirrored about the middle column.
LevelPattern generatedPattern(std::uint64_t seed);
// The pattern scrambled as a level is (199 exchanges, the last cell left alone) by the game's own
// generator from the seed; drawn again in the rare case that leaves it solved.
LevelPattern scrambledPattern(const LevelPattern& pattern, std::uint64_t seed);

// The date where the player is (the local calendar day) of a calendar time.
CalendarDate localDate(std::time_t seconds);
// The date as the settings file and the key list write it: 2026-12-13.
std::string dateText(CalendarDate date);
