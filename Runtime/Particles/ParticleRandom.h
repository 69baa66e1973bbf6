#pragma once
// The particle code's xorshift128 generator, and the per-particle random
// number a module derives from a particle's seed plus a constant of its own:
// the same particle gets the same number every frame.
#include <cstdint>

struct ParticleRandom
{
    std::uint32_t x = 0, y = 0, z = 0, w = 0;

    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // In [0, 1], both ends reachable (the 23 low bits over 2^23 - 1).
    float NextFloat01();
};

float SeededRandom01(std::uint32_t seed);
