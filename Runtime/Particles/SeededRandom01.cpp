/*
 * Builds a new generator per call, so draws never affect each other.
 */
#include "Runtime/Particles/SeededRandom01.h"

#include "Runtime/Core/Math/Rand.h"

float SeededRandom01(std::uint32_t seed)
{
    Rand random(seed);
    return random.GetFloat();
}
