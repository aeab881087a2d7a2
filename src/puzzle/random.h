// The game's own random numbers: SplitMix64, so a seed gives the same sequence on every machine and library.
#pragma once

#include <cstdint>

class GameRandom {
public:
    explicit GameRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t next();
    // A whole number in 0..count-1 (count at least 1).
    int below(int count);

private:
    std::uint64_t state;
};
