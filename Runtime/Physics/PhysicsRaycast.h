#pragma once
// The ray casts other engine modules reach through IRaycast: one ray, and a
// batch of segments tested against the (at most 256) shapes around them.
// Per-shape tests run under a lock so that job threads may call it.
#include <atomic>

#include "Runtime/Base/Semaphore.h"
#include "Runtime/Interfaces/IRaycast.h"

namespace PhysicsKit
{
class Shape;
struct RaycastHit;
}

class PhysicsRaycast : public IRaycast
{
public:
    static constexpr int kMaxBatchShapes = 256;

    int BatchIntersect(const DynamicArray<RaycastSegment>& segments, DynamicArray<BatchRaycastHit>& hits,
                       std::uint32_t layerMask, bool staticOnly) override;
    bool Raycast(const Ray& ray, float distance, std::uint32_t layerMask, RaycastResult& result) override;

private:
    // The nearest solid hit among the gathered shapes whose boxes the ray's
    // box touches.
    bool RaycastShapes(const Ray& ray, float length, PhysicsKit::Shape* const* shapes, const AABB* boxes, int count,
                       RaycastResult& result);
    void Lock();
    void Unlock();

    std::atomic<int> m_Waiters{0};
    Semaphore m_Semaphore;
};
