#pragma once
// The per-particle random number a module derives from a particle's seed
// plus a constant of its own: the same particle gets the same number every
// frame. Draws come from the engine's Rand.
#include <cstdint>

float SeededRandom01(std::uint32_t seed);
