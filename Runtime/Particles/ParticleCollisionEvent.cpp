/*
 * Appending and sorting act on the list that m_Current selects, so sort before swapping, which
 * turns that list into the previous one.
 */
#include "Runtime/Particles/ParticleCollisionEvent.h"

#include <algorithm>

ParticleCollisionEventList::ParticleCollisionEventList()
    : m_Events{DynamicArray<ParticleCollisionEvent>(kMemDynamicArray), DynamicArray<ParticleCollisionEvent>(kMemDynamicArray)}
{
}

bool ParticleCollisionEventList::AddCollisionEvent(const ParticleCollisionEvent& event)
{
    return m_Events[m_Current].push_back(event);
}

void ParticleCollisionEventList::SortCollisionEvents()
{
    DynamicArray<ParticleCollisionEvent>& events = m_Events[m_Current];
    // std::sort is not stable, so events with equal IDs may change their relative order.
    std::sort(events.begin(), events.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.rigidbodyOrColliderInstanceID < b.rigidbodyOrColliderInstanceID;
    });
}

void ParticleCollisionEventList::SwapCollisionEventBuffers()
{
    m_Current = (m_Current + 1) % 2;
    // Just the newly current list is emptied; the one filled until now stays readable through
    // GetPrevious.
    m_Events[m_Current].clear_dealloc();
}

void ParticleCollisionEventList::ClearCollisionEvents()
{
    m_Events[0].clear_dealloc();
    m_Events[1].clear_dealloc();
}
