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

    // The clamps a stored system gets: a cycle of 0.1 to 100000 seconds, no
    // negative delay or speed. A NaN takes the lower bound, and so do an
    // infinite delay or speed, so no step count is computed from them.
    void CheckConsistency();

    // Stored inline, without alignment between the fields; the clamps run
    // after every transfer.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
        CheckConsistency();
    }
};
