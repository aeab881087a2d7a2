// SplitMix64 with its published constants; `below` scales the top 32 bits by multiplication, never by a library distribution.
#include "random.h"

std::uint64_t GameRandom::next()
{
    std::uint64_t z = state += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int GameRandom::below(int count)
{
    return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(count)) >> 32);
}
