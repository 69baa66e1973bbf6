#pragma once
// One step's emission as the closed-form simulation records it: enough to
// rebuild the step's particles at any later age without stepping them.
#include <cstdint>

struct EmissionBatch
{
    float time = 0.0f;      // cycle time at the end of the emitting step
    float age = 0.0f;       // time since then
    float remainder = 0.0f; // the emission remainder at that emission
    float spacing = 0.0f;   // the step length times the emission spacing
    std::int32_t count = 0;
    std::int32_t continuous = 0; // the part of count that is not bursts
};
