#pragma once
// The timing settings of a particle system, stored inline in the component.
#include <cstdint>

struct ParticleSystemMainSettings
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    std::uint32_t randomSeed = 0; // 0: an automatic seed each time the generators are seeded
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles live in the system's local space and move with its transform.
    bool moveWithTransform = true;
};
