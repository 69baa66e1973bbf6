#pragma once
// The systems updated every frame, and the two job groups of the frame's
// updates: systems that spend world ray casts (waited for at once) and the
// rest (waited for before anything reads particles). One per process,
// started and stopped with the engine; main thread only.
#include "Runtime/Core/Memory/DynamicArray.h"

class ParticleSystem;

struct PlayingParticleSystems
{
    DynamicArray<ParticleSystem*> systems;
    int raycastGroup = -1;
    int otherGroup = -1;
    bool jobsPending = false;

    // Appends a system that is not listed; its index is stored in it.
    void Add(ParticleSystem& system);
    // Swaps the last entry into the system's slot.
    void Remove(ParticleSystem& system);
};

PlayingParticleSystems& GetPlayingParticleSystems();
// Start: an empty list with room for 32. Stop: waits for running jobs and
// unlists every system.
void StartParticleSystems();
void StopParticleSystems();
