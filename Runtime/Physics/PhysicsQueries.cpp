// The manager's queries of the main scene, filtered by layer mask.
#include <limits>

#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
// An unbounded ray reaches the largest finite distance; a sweep 1e6.
constexpr float kLargestDistance = std::numeric_limits<float>::max();
// The sweep limit stays far below the ray limit because CapsuleCast multiplies it into a motion
// vector and again into the reported distance.
constexpr float kUnboundedSweep = 1e6f;


PhysicsKit::Ray KitRay(const Ray& ray) { return {ToKit(ray.origin), ToKit(ray.direction)}; }

// Only positive infinity is replaced; every other distance goes to the kit unchanged.
float RayDistance(float distance)
{
    return distance == std::numeric_limits<float>::infinity() ? kLargestDistance : distance;
}

// The collider is recovered from the shape's user data, so this may run only on a record the kit
// filled in for a real hit, where the shape pointer is set.
RaycastHit ToRaycastHit(const PhysicsKit::RaycastHit& hit)
{
    RaycastHit out;
    out.m_Point = FromKit(hit.point);
    out.m_Normal = FromKit(hit.normal);
    out.m_FaceID = hit.faceID;
    out.m_Distance = hit.distance;
    out.m_UV = Vector2f(hit.u, hit.v);
    out.m_Collider = static_cast<Collider*>(hit.shape->GetUserData());
    return out;
}

// Converts each reported hit at once, so the list keeps no reference to the kit's record. It
// borrows the vector, which must outlive the cast.
class RaycastCollector : public PhysicsKit::UserRaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool OnHit(const PhysicsKit::RaycastHit& hit) override
    {
        m_Hits.push_back(ToRaycastHit(hit));
        // True asks the kit to go on to the next hit.
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};
} // namespace

// Asks for any shape rather than the closest, so no hit data comes back. The signed mask is
// reinterpreted bit for bit: -1 becomes 0xFFFFFFFF and selects all 32 layers.
bool PhysicsManager::RaycastTest(const Ray& ray, float distance, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetMainPhysicsScene();
    return scene && scene->RaycastAnyShape(KitRay(ray), PhysicsKit::kAllShapes, uint32_t(layerMask),
                                           RayDistance(distance));
}

// On a miss or without a scene the caller's hit is left untouched.
bool PhysicsManager::Raycast(const Ray& ray, float distance, RaycastHit& hit, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetMainPhysicsScene();
    PhysicsKit::RaycastHit kitHit;
    if (scene == nullptr || !scene->RaycastClosestShape(KitRay(ray), PhysicsKit::kAllShapes, kitHit,
                                                        uint32_t(layerMask), RayDistance(distance)))
        return false;
    hit = ToRaycastHit(kitHit);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float distance, int layerMask)
{
    // Cleared before the scene is looked up, so that a call without a scene returns an empty list
    // and not the previous hits.
    m_RaycastAllHits.clear();
    if (const PhysicsKit::Scene* scene = GetMainPhysicsScene())
    {
        RaycastCollector collector(m_RaycastAllHits);
        scene->RaycastAllShapes(KitRay(ray), collector, PhysicsKit::kAllShapes, uint32_t(layerMask),
                                RayDistance(distance));
    }
    return m_RaycastAllHits;
}

bool PhysicsManager::CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                                 const Vector3f& direction, float distance, RaycastHit& hit, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetMainPhysicsScene();
    if (scene == nullptr)
        return false;
    // Infinity times a zero component of the direction would be NaN and spoil the motion vector,
    // so a finite length takes its place first.
    if (distance == std::numeric_limits<float>::infinity())
        distance = kUnboundedSweep;
    PhysicsKit::SweepHit sweep;
    if (!scene->LinearCapsuleSweep(ToKit(point1), ToKit(point2), radius, ToKit(direction * distance),
                                   PhysicsKit::kAllShapes, uint32_t(layerMask), sweep))
        return false;
    hit.m_Point = FromKit(sweep.point);
    hit.m_Normal = FromKit(sweep.normal);
    hit.m_FaceID = sweep.faceID;
    // The sweep reports a fraction of the motion: 0.25 of a distance of 8 gives 2. For an
    // unbounded cast the distance is the replaced 1e6, which keeps both uses consistent.
    hit.m_Distance = sweep.fraction * distance;
    // The sweep fills in no barycentric coordinates, so any value left from an earlier use of the
    // struct is overwritten.
    hit.m_UV = Vector2f(0.0f, 0.0f);
    hit.m_Collider = static_cast<Collider*>(sweep.shape->GetUserData());
    return true;
}

// Answers whether something overlaps, without saying which collider; static and moving shapes both
// count.
bool PhysicsManager::CheckSphere(const Vector3f& center, float radius, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetMainPhysicsScene();
    return scene && scene->CheckOverlapSphere(ToKit(center), radius, PhysicsKit::kAllShapes, uint32_t(layerMask));
}

bool PhysicsManager::CheckCapsule(const Vector3f& point1, const Vector3f& point2, float radius, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetMainPhysicsScene();
    return scene && scene->CheckOverlapCapsule(ToKit(point1), ToKit(point2), radius,
                                               PhysicsKit::kAllShapes, uint32_t(layerMask));
}
