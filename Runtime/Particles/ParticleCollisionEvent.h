#pragma once
// Collision events of a particle system, double-buffered: the update appends
// to the current list while the end of the frame reads the other one.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    std::int32_t colliderInstanceID = 0;
    // The collider's rigidbody, or the collider when it has none: the
    // target of the collision messages and the sort key.
    std::int32_t rigidbodyOrColliderInstanceID = 0;
};

class ParticleCollisionEventList
{
public:
    ParticleCollisionEventList();

    // Appends to the current list; false when memory could not be had.
    bool AddCollisionEvent(const ParticleCollisionEvent& event);
    // Orders the current list by the rigidbody-or-collider ID, ascending.
    void SortCollisionEvents();
    // Makes the other list current and empties it (storage freed).
    void SwapCollisionEventBuffers();
    void ClearCollisionEvents();

    const DynamicArray<ParticleCollisionEvent>& GetCurrent() const { return m_Events[m_Current]; }
    const DynamicArray<ParticleCollisionEvent>& GetPrevious() const { return m_Events[1 - m_Current]; }

private:
    DynamicArray<ParticleCollisionEvent> m_Events[2];
    int m_Current = 0;
};
