/*
 * Each draw depends only on the four state words that the seed fills, so equal seeds replay equal
 * sequences.
 */
#include "Runtime/Particles/ParticleRandom.h"

#include <bit>

void ParticleRandom::Seed(std::uint32_t seed)
{
    x = seed;
    // The added 1 keeps seed 0 from leaving all four words zero, a state xorshift never escapes.
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

std::uint32_t ParticleRandom::NextU32()
{
    const std::uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
    return w;
}

float ParticleRandom::NextFloat01()
{
    // 0x34000001 is just above 2^-23, so 0x7fffff maps to exactly 1.
    constexpr float kScale = std::bit_cast<float>(0x34000001u);
    return float(NextU32() & 0x7fffffu) * kScale;
}

float SeededRandom01(std::uint32_t seed)
{
    ParticleRandom random;
    random.Seed(seed);
    return random.NextFloat01();
}
