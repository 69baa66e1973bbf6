/*
 * Keeps the list of playing systems, in which each system stores its own index, so that adding and
 * removing need no search. Removal does not keep the order, and -1 marks a system as unlisted.
 */
#include "Runtime/Particles/PlayingParticleSystems.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
PlayingParticleSystems gPlayingParticleSystems;
} // namespace

void PlayingParticleSystems::Add(ParticleSystem& system)
{
    if (system.GetPlayingListIndex() >= 0)
        return;
    if (!systems.push_back(&system))
        return; // refused memory: the system stays unlisted and does not play
    system.SetPlayingListIndex(int(systems.size()) - 1);
}

void PlayingParticleSystems::Remove(ParticleSystem& system)
{
    const int index = system.GetPlayingListIndex();
    if (index < 0)
        return;
    RUVOV_ASSERT(size_t(index) < systems.size() && systems[size_t(index)] == &system);
    // Removing B from A, B, C, D puts D into slot 1. The index of -1 is written last, so it also
    // holds when the system is itself the last entry.
    ParticleSystem* last = systems.back();
    systems[size_t(index)] = last;
    last->SetPlayingListIndex(index);
    systems.pop_back();
    system.SetPlayingListIndex(-1);
}

PlayingParticleSystems& GetPlayingParticleSystems()
{
    return gPlayingParticleSystems;
}

void StartParticleSystems()
{
    gPlayingParticleSystems = PlayingParticleSystems();
    gPlayingParticleSystems.systems.reserve(32);
}

void StopParticleSystems()
{
    // Running jobs hold pointers to the systems, so they are waited for before the list goes.
    ParticleSystem::SyncJobs();
    for (ParticleSystem* system : gPlayingParticleSystems.systems)
        system->SetPlayingListIndex(-1);
    gPlayingParticleSystems.systems.clear_dealloc();
    gPlayingParticleSystems.jobsPending = false;
}
