// Ray and point queries of the 2D world.
#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/box2d.h>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

namespace
{
// The largest finite float, standing in for an infinite depth bound.
constexpr float kMaxFloat = 3.4028235e38f;
// Length cast for an infinite distance. Box2D needs two finite end points.
constexpr float kUnboundedLength = 100000.0f;
// Squared length: rays shorter than about 1.2e-7 are not cast, because Box2D asserts that a ray's
// length is not zero.
constexpr float kMinRayLengthSquared = 1.4210855e-14f;

// Without a settings object the answer is true, the same as the default set by Reset;
// StartsInColliders follows the same rule.
bool HitsTriggers()
{
    Physics2DSettings* settings = TryGetPhysics2DSettings();
    return settings == nullptr || settings->m_RaycastsHitTriggers;
}

bool StartsInColliders()
{
    Physics2DSettings* settings = TryGetPhysics2DSettings();
    return settings == nullptr || settings->m_RaycastsStartInColliders;
}

// Gives AcceptedCollider an ordered range: 5 to -5 becomes -5 to 5. A NaN bound survives the swap
// and then fails each depth comparison, so the query finds nothing.
void NormalizeDepthRange(float& minDepth, float& maxDepth)
{
    if (minDepth == -std::numeric_limits<float>::infinity())
        minDepth = -kMaxFloat;
    if (maxDepth == std::numeric_limits<float>::infinity())
        maxDepth = kMaxFloat;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

// (3, 4) gives (0.6, 0.8). A zero, non-finite or overflowing vector gives (0, 0), which shrinks
// the ray built from it to a point.
Vector2f Normalized(Vector2f v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f && std::isfinite(length) ? Vector2f(v.x / length, v.y / length) : Vector2f(0.0f, 0.0f);
}

// A stable sort that takes no buffer for the few results a query usually
// has: one result needs nothing, a handful an insertion sort.
template<class T, class Less> void StableSortResults(std::vector<T>& values, Less less)
{
    constexpr std::size_t kInsertionLimit = 16;
    if (values.size() > kInsertionLimit)
    {
        std::stable_sort(values.begin(), values.end(), less);
        return;
    }
    for (std::size_t i = 1; i < values.size(); ++i)
    {
        T value = values[i];
        std::size_t j = i;
        // Moves a value only past strictly greater ones, so equal results keep their order, just
        // as stable_sort would leave them.
        for (; j > 0 && less(value, values[j - 1]); --j)
            values[j] = values[j - 1];
        values[j] = value;
    }
}

// A collider without a transform counts as being at depth 0.
float DepthOf(const Collider2D& collider)
{
    Ruvov::GameObject* gameObject = collider.GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    return transform ? transform->GetPosition().z : 0.0f;
}

// The collider of a fixture when the query may report it, else null.
Collider2D* AcceptedCollider(b2Fixture* fixture, int layerMask, float minDepth, float maxDepth)
{
    if (fixture->IsSensor() && !HitsTriggers())
        return nullptr;
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    Ruvov::GameObject* gameObject = collider ? collider->GetGameObjectPtr() : nullptr;
    // The mask has one bit per layer, so layer 8 needs the bit worth 256. Masking with 31 keeps
    // the shift within the width of an int.
    if (gameObject == nullptr || (layerMask & (1 << (gameObject->GetLayer() & 31))) == 0)
        return nullptr;
    const float depth = DepthOf(*collider);
    // Both ends are inclusive, so a range of 0 to 0 still finds colliders lying exactly at depth
    // 0.
    return depth >= minDepth && depth <= maxDepth ? collider : nullptr;
}

// Finds the colliders under a point in two stages: the world offers fixtures whose bounding boxes
// touch it, then ReportFixture tests the real shape. Results go straight into the caller's vector,
// held by reference, which must outlive the query.
class OverlapPointQuery2D : public b2QueryCallback
{
public:
    OverlapPointQuery2D(Vector2f point, int layerMask, float minDepth, float maxDepth, std::vector<Collider2D*>& out)
        : m_Point(point), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Out(out)
    {
    }

    int RunQuery(b2World& world)
    {
        m_Out.clear();
        b2AABB box;
        box.lowerBound = box.upperBound = b2Vec2(m_Point.x, m_Point.y);
        world.QueryAABB(this, box);
        // Lowest z first, whatever order the tree search met them in. OverlapPoint relies on this
        // when it takes the front element.
        StableSortResults(m_Out, [](Collider2D* a, Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
        return int(m_Out.size());
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = AcceptedCollider(fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        // A collider may own several fixtures, so one already listed is skipped before the shape
        // test. Returning true tells Box2D to go on searching.
        if (collider == nullptr || std::find(m_Out.begin(), m_Out.end(), collider) != m_Out.end())
            return true;
        if (fixture->TestPoint(b2Vec2(m_Point.x, m_Point.y)))
            m_Out.push_back(collider);
        return true;
    }

private:
    Vector2f m_Point;
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    std::vector<Collider2D*>& m_Out;
};

// Collects one hit per collider along a segment, joining a point test at the start with Box2D's
// ray cast. RunQuery adds to the output without clearing it, so callers must pass an empty vector.
class Raycast2DQuery : public b2RayCastCallback
{
public:
    Raycast2DQuery(int layerMask, float minDepth, float maxDepth, Vector2f from, Vector2f to,
                   std::vector<RaycastHit2D>& out)
        : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_From(from), m_To(to), m_Out(out)
    {
    }

    int RunQuery(Physics2DManager& manager, b2World& world)
    {
        const Vector2f delta(m_To.x - m_From.x, m_To.y - m_From.y);
        const float lengthSquared = delta.x * delta.x + delta.y * delta.y;
        const bool casts = lengthSquared > kMinRayLengthSquared;
        // Box2D's cast does not report a solid shape that the ray starts inside, so those
        // colliders come from a point query and enter with distance and fraction 0.
        if (StartsInColliders())
        {
            std::vector<Collider2D*> inside;
            manager.OverlapPointAll(m_From, m_LayerMask, m_MinDepth, m_MaxDepth, inside);
            // There is no surface to take a normal from, so it points back along the ray: a ray to
            // the right gives (-1, 0). A segment too short to cast has no direction and gets a
            // zero normal.
            const Vector2f normal = casts ? Normalized(Vector2f(-delta.x, -delta.y)) : Vector2f(0.0f, 0.0f);
            for (Collider2D* collider : inside)
                m_Out.push_back(RaycastHit2D{m_From, m_From, normal, 0.0f, 0.0f, collider});
        }
        // A segment below the length limit returns just the colliders around its start, already
        // sorted by depth.
        if (casts)
        {
            world.RayCast(this, b2Vec2(m_From.x, m_From.y), b2Vec2(m_To.x, m_To.y));
            // The sort has to be stable, so that colliders around the start stay in depth order
            // and ahead of a cast hit that also has fraction 0.
            StableSortResults(m_Out, [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
        }
        return int(m_Out.size());
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = AcceptedCollider(fixture, m_LayerMask, m_MinDepth, m_MaxDepth);
        // Box2D takes -1 as "ignore this fixture and go on", which leaves the ray at full length.
        if (collider == nullptr)
            return -1.0f;
        const Vector2f at(point.x, point.y);
        const float distance =
            fraction > 0.0f ? std::sqrt((at.x - m_From.x) * (at.x - m_From.x) + (at.y - m_From.y) * (at.y - m_From.y)) : 0.0f;
        const RaycastHit2D hit{at, at, Vector2f(normal.x, normal.y), distance, fraction, collider};
        // Fixtures arrive in tree order, not by distance. If one collider is met at 0.6 and then
        // at 0.4, the nearer hit replaces the first; an entry from the start test, at 0, is never
        // replaced.
        auto same = std::find_if(m_Out.begin(), m_Out.end(), [&](const RaycastHit2D& h) { return h.collider == collider; });
        if (same == m_Out.end())
            m_Out.push_back(hit);
        else if (fraction < same->fraction)
            *same = hit;
        return 1.0f; // never shorten the ray: every collider along it is met
    }

private:
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Vector2f m_From;
    Vector2f m_To;
    std::vector<RaycastHit2D>& m_Out;
};

// Both callers have already refused a null buffer and a capacity below 1. The result is the number
// written, not the number found: 10 hits with room for 4 returns 4.
int CopyFirst(const std::vector<RaycastHit2D>& all, RaycastHit2D* hits, int capacity)
{
    const int count = std::min(capacity, int(all.size()));
    std::copy_n(all.begin(), count, hits);
    return count;
}
} // namespace

// Turns the ray into a segment and hands it to Raycast2DQuery. The output is cleared first, so an
// early return leaves it empty instead of holding old hits.
int Physics2DManager::RaycastAll(Vector2f origin, Vector2f direction, float distance, int layerMask, float minDepth,
                                 float maxDepth, std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    RunDeferredRebuilds(); // the query sees every collider where its last move put it
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return 0;
    direction = Normalized(direction);
    const bool unbounded = distance == std::numeric_limits<float>::infinity();
    const float length = unbounded ? kUnboundedLength : distance;
    Vector2f to(origin.x + direction.x * length, origin.y + direction.y * length);
    // A distance that is NaN, or so large that the end point overflows, falls back to a ray of the
    // fixed length.
    if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(length))
        to = Vector2f(origin.x + direction.x * kUnboundedLength, origin.y + direction.y * kUnboundedLength);
    NormalizeDepthRange(minDepth, maxDepth);
    Raycast2DQuery query(layerMask, minDepth, maxDepth, origin, to, hits);
    query.RunQuery(*this, *world);
    // Fractions of the fixed length become world units: 0.002 turns into 200. The factor is the
    // same for all hits, so their order holds.
    if (unbounded)
        for (RaycastHit2D& hit : hits)
            hit.fraction *= kUnboundedLength;
    return int(hits.size());
}

int Physics2DManager::Raycast(Vector2f origin, Vector2f direction, float distance, int layerMask, float minDepth,
                              float maxDepth, RaycastHit2D* hits, int capacity)
{
    if (capacity <= 0 || hits == nullptr)
        return 0;
    // Everything is gathered and sorted before copying, so a small buffer receives the nearest
    // hits, not the first ones met.
    std::vector<RaycastHit2D> all;
    RaycastAll(origin, direction, distance, layerMask, minDepth, maxDepth, all);
    return CopyFirst(all, hits, capacity);
}

int Physics2DManager::LinecastAll(Vector2f from, Vector2f to, int layerMask, float minDepth, float maxDepth,
                                  std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    RunDeferredRebuilds(); // the query sees every collider where its last move put it
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) ||
        !std::isfinite(to.y))
        return 0;
    NormalizeDepthRange(minDepth, maxDepth);
    Raycast2DQuery query(layerMask, minDepth, maxDepth, from, to, hits);
    return query.RunQuery(*this, *world);
}

// Flattens the 3D ray onto the xy plane, uses LinecastAll to gather colliders below it, then works
// out where the ray crosses the depth plane of each candidate and tests that point.
int Physics2DManager::GetRayIntersectionAll(Vector3f origin, Vector3f direction, float distance, int layerMask,
                                            std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    const float zBefore = direction.z;
    const float magnitude = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(magnitude > 0.0f) || !std::isfinite(magnitude))
        return 0;
    direction *= 1.0f / magnitude;
    const bool unbounded = distance == std::numeric_limits<float>::infinity();
    // Turns a distance along the ray into a fraction of its length: 5 along a ray of 20 gives
    // 0.25. For an infinite ray the fraction is the distance itself.
    const float k = unbounded ? 1.0f : 1.0f / distance;
    const float length = unbounded ? kUnboundedLength : distance;
    Vector3f end = origin;
    end += Vector3f(direction.x * length, direction.y * length, direction.z * length);
    // A ray that hardly changes depth crosses no collider plane at a usable point. Written as a
    // negated test so that NaN is turned away too.
    if (!(std::fabs(origin.z - end.z) >= 1e-6f))
        return 0;

    std::vector<RaycastHit2D> candidates;
    // The ray's start and end depths serve as the depth range, reversed for a descending ray,
    // which LinecastAll puts in order. A ray straight along z flattens to a point, so its
    // candidates come solely from the start test, which m_RaycastsStartInColliders controls.
    LinecastAll(Vector2f(origin.x, origin.y), Vector2f(end.x, end.y), layerMask, origin.z, end.z, candidates);
    const bool ascending = origin.z < zBefore;
    StableSortResults(candidates, [&](const RaycastHit2D& a, const RaycastHit2D& b) {
        return ascending ? DepthOf(*a.collider) < DepthOf(*b.collider) : DepthOf(*a.collider) > DepthOf(*b.collider);
    });
    for (RaycastHit2D hit : candidates)
    {
        if (std::fabs(direction.z) < 1e-6f)
            continue;
        // The direction has unit length, so t is a world distance: from z -10 with direction z
        // 0.5, a collider at z 0 is reached at t 20. Planes behind the origin give a negative t
        // and are skipped.
        const float t = (DepthOf(*hit.collider) - origin.z) / direction.z;
        if (!(t >= 0.0f))
            continue;
        const Vector2f p(origin.x + direction.x * t, origin.y + direction.y * t);
        // Passing over a collider in the flattened view is not enough; the ray must be inside its
        // outline at the moment it reaches that depth.
        if (!hit.collider->OverlapPoint(p))
            continue;
        // Point, distance and fraction now describe the 3D crossing, while the normal stays the
        // one from the flat cast.
        hit.point = p;
        hit.distance = hit.fraction = t * k;
        hits.push_back(hit);
    }
    return int(hits.size());
}

int Physics2DManager::GetRayIntersection(Vector3f origin, Vector3f direction, float distance, int layerMask,
                                         RaycastHit2D* hits, int capacity)
{
    if (capacity <= 0 || hits == nullptr)
        return 0;
    std::vector<RaycastHit2D> all;
    GetRayIntersectionAll(origin, direction, distance, layerMask, all);
    return CopyFirst(all, hits, capacity);
}

// As in the ray queries, the output is emptied before the early return, so a missing world or a
// non-finite point yields no stale colliders.
int Physics2DManager::OverlapPointAll(Vector2f point, int layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>& out)
{
    out.clear();
    RunDeferredRebuilds(); // the query sees every collider where its last move put it
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    NormalizeDepthRange(minDepth, maxDepth);
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, out);
    return query.RunQuery(*world);
}

Collider2D* Physics2DManager::OverlapPoint(Vector2f point, int layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> found;
    return OverlapPointAll(point, layerMask, minDepth, maxDepth, found) > 0 ? found.front() : nullptr;
}
