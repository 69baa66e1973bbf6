/*
 * Answers ray queries with instance IDs instead of object pointers. A single ray goes through
 * PhysicsManager, while BatchIntersect gathers the shapes around all segments once and then tests
 * each segment against that list in RaycastShapes. Boxes are compared first, so the kit's exact
 * test, which needs the lock, runs only for likely pairs. Both paths fill their answer through
 * FillResult.
 */
#include "Runtime/Physics/PhysicsRaycast.h"

#include <cmath>
#include <limits>
#include <memory>

#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
// Gives flat boxes some thickness: a ray along one axis has no extent on the other two.
constexpr float kBoundsGrowth = 1e-5f;
constexpr float kShortestSegment = 1e-6f;


// Reads only the point and normal of the kit hit, which lets Raycast pass a record with just those
// two set. Without a rigidbody the second ID repeats the collider's.
void FillResult(const Collider& collider, const PhysicsKit::RaycastHit& hit, RaycastResult& result)
{
    result.point = FromKit(hit.point);
    result.normal = FromKit(hit.normal);
    result.colliderInstanceID = collider.GetInstanceID();
    const Rigidbody* body = collider.GetRigidbody();
    result.rigidbodyOrColliderInstanceID = body ? body->GetInstanceID() : collider.GetInstanceID();
}

AABB GrownBounds(const MinMaxAABB& bounds)
{
    const Vector3f growth(kBoundsGrowth, kBoundsGrowth, kBoundsGrowth);
    return AABB{(bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f + growth};
}
} // namespace

// The counter lets an uncontended caller skip the semaphore: the first sees 0 and enters, a second
// sees 1 and waits. A thread must not lock twice, as it would wait for itself.
void PhysicsRaycast::Lock()
{
    if (m_Waiters.fetch_add(1, std::memory_order_acquire) > 0)
        m_Semaphore.WaitForSignal();
}

// A previous count of 2 means one caller is waiting, so one signal passes the lock on; a count of
// 1 needs none.
void PhysicsRaycast::Unlock()
{
    if (m_Waiters.fetch_sub(1, std::memory_order_release) > 1)
        m_Semaphore.Signal();
}

bool PhysicsRaycast::Raycast(const Ray& ray, float distance, std::uint32_t layerMask, RaycastResult& result)
{
    RaycastHit hit;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    // A shape without user data yields a hit with a null collider, which counts as a miss.
    if (manager == nullptr || !manager->Raycast(ray, distance, hit, int(layerMask)) || hit.m_Collider == nullptr)
        return false;
    PhysicsKit::RaycastHit kitHit;
    kitHit.point = ToKit(hit.m_Point);
    kitHit.normal = ToKit(hit.m_Normal);
    FillResult(*hit.m_Collider, kitHit, result);
    return true;
}

bool PhysicsRaycast::RaycastShapes(const Ray& ray, float length, PhysicsKit::Shape* const* shapes, const AABB* boxes,
                                   int count, RaycastResult& result)
{
    // The box is centred halfway along the ray. Direction (0, 0, -1) with length 4 gives half (0,
    // 0, -2); the absolute values keep the extent positive.
    const Vector3f half = ray.direction * (length * 0.5f);
    const AABB rayBox{ray.origin + half, Vector3f(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)) +
                                             Vector3f(kBoundsGrowth, kBoundsGrowth, kBoundsGrowth)};
    const PhysicsKit::Ray kitRay{ToKit(ray.origin), ToKit(ray.direction)};
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        if (!IntersectAABBAABBInclusive(rayBox, boxes[i]))
            continue;
        PhysicsKit::RaycastHit hit;
        Lock();
        const bool found = shapes[i]->Raycast(kitRay, length, hit);
        Unlock();
        const Collider* collider = static_cast<const Collider*>(shapes[i]->GetUserData());
        // Triggers never block the ray. At equal distances the earlier shape stays, because only a
        // strictly nearer hit replaces the result.
        if (!found || collider == nullptr || collider->GetIsTrigger() || hit.distance >= nearest)
            continue;
        nearest = hit.distance;
        FillResult(*collider, hit, result);
    }
    return nearest != std::numeric_limits<float>::infinity();
}

// Appends to hits without clearing it and returns the number added by this call.
int PhysicsRaycast::BatchIntersect(const DynamicArray<RaycastSegment>& segments, DynamicArray<BatchRaycastHit>& hits,
                                   std::uint32_t layerMask, bool staticOnly)
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    if (scene == nullptr || segments.empty())
        return 0;
    const AABB box = GrownBounds(CalculateSegmentBounds(segments));
    const Vector3f min = box.m_Center - box.m_Extent, max = box.m_Center + box.m_Extent;
    // The two arrays run in parallel: boxes[i] holds the grown world bounds of shapes[i].
    auto shapes = std::make_unique<PhysicsKit::Shape*[]>(kMaxBatchShapes);
    auto boxes = std::make_unique<AABB[]>(kMaxBatchShapes);
    const int count = scene->OverlapAABBShapes(ToKit(min), ToKit(max),
                                               staticOnly ? PhysicsKit::kStaticShapes : PhysicsKit::kAllShapes,
                                               layerMask, kMaxBatchShapes, shapes.get());
    for (int i = 0; i < count; ++i)
    {
        PhysicsKit::Vec3 low, high;
        shapes[size_t(i)]->GetWorldBounds(low, high);
        MinMaxAABB bounds;
        bounds.m_Min = FromKit(low);
        bounds.m_Max = FromKit(high);
        boxes[size_t(i)] = GrownBounds(bounds);
    }
    int written = 0;
    for (size_t index = 0; index < segments.size(); ++index)
    {
        const RaycastSegment& segment = segments[index];
        if (!SegmentBoundsIntersectAny(segment, boxes.get(), std::uint32_t(count)))
            continue;
        const Vector3f delta = segment.end - segment.start;
        const float length = Magnitude(delta);
        // Guards the division by length below; written as a negation, the test also rejects a NaN
        // length.
        if (!(length > kShortestSegment))
            continue;
        BatchRaycastHit hit;
        // Misses leave no record, so the index leads back to the input: if segments 0 and 2 hit,
        // two records carry 0 and 2.
        hit.segmentIndex = std::int32_t(index);
        if (!RaycastShapes({segment.start, delta / length}, length, shapes.get(), boxes.get(), count, hit.hit))
            continue;
        hits.push_back(hit);
        ++written;
    }
    return written;
}
