#pragma once
// The 2D module's one world for the process, its static ground body, and
// the manager that steps it: once per fixed step it advances the world and
// writes awake bodies' poses back into their transforms, parents first;
// once per frame it interpolates or extrapolates between fixed steps.
// Main thread only.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Interfaces/IPhysics2D.h"
#include "Runtime/Physics2D/PolygonTriangulation2D.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Physics2D/SolverTunables.h"
#include "Runtime/Utilities/OwnerList.h"

class b2World;
class b2Body;
class Collider2D;
class Rigidbody2D;
class CollisionListener2D;

struct ColliderPairHash
{
    size_t operator()(const std::pair<Collider2D*, Collider2D*>& pair) const
    {
        return std::hash<Collider2D*>()(pair.first) * 31u ^ std::hash<Collider2D*>()(pair.second);
    }
};

class Physics2DManager : public IPhysics2D
{
public:
    static constexpr int kDepthListCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    void FixedUpdate() override;
    void DynamicUpdate() override;

    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    void SetTransformMessageEnabled(bool enabled) { m_TransformMessageEnabled = enabled; }
    bool IsTransformMessageEnabled() const { return m_TransformMessageEnabled; }
    // False while the per-frame interpolation writes poses.
    bool IsRigidbodyTransformMessageEnabled() const { return m_RigidbodyTransformMessageEnabled; }

    // Static colliders moved since their fixtures were built, in the order
    // of their last move; their rebuilds run before the next step or query.
    void DeferRebuild(Collider2D& collider);
    void DropDeferredRebuild(Collider2D& collider);
    void RunDeferredRebuilds();
    size_t GetDeferredRebuildEntryCount() const { return m_DeferredRebuilds.size(); }

    bool IsCollisionIgnored(Collider2D* a, Collider2D* b) const;
    void RemoveIgnoredCollisionPairs(Collider2D* collider);
    void SetColliderContactsState(Collider2D* collider, int state);
    void RemoveColliderContacts(Collider2D* collider);
    void RemoveRigidbodyContacts(Rigidbody2D* rigidbody);

    // Queries (Physics2DQueries.cpp). Depth ranges are on the colliders'
    // world z, swapped when reversed; an infinite distance means 100000
    // with fractions in world units; one hit per collider, sorted by
    // fraction, colliders containing the start first at fraction 0.
    int Raycast(Vector2f origin, Vector2f direction, float distance, int layerMask, float minDepth, float maxDepth,
                RaycastHit2D* hits, int capacity);
    int RaycastAll(Vector2f origin, Vector2f direction, float distance, int layerMask, float minDepth, float maxDepth,
                   std::vector<RaycastHit2D>& hits);
    int LinecastAll(Vector2f from, Vector2f to, int layerMask, float minDepth, float maxDepth,
                    std::vector<RaycastHit2D>& hits);
    // A 3D ray picking colliders by their depth plane, for cameras.
    int GetRayIntersectionAll(Vector3f origin, Vector3f direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& hits);
    int GetRayIntersection(Vector3f origin, Vector3f direction, float distance, int layerMask, RaycastHit2D* hits,
                           int capacity);
    // Nearest depth first.
    Collider2D* OverlapPoint(Vector2f point, int layerMask, float minDepth, float maxDepth);
    int OverlapPointAll(Vector2f point, int layerMask, float minDepth, float maxDepth, std::vector<Collider2D*>& out);

    OwnerList<Rigidbody2D>& GetDepthList(int depth) { return m_DepthLists[size_t(depth)]; }
    OwnerList<Rigidbody2D>& GetInterpolationList() { return m_InterpolationList; }

    // What the settings last asked of the solver (Box2DAdapter.h).
    void SetRequestedSolverTunables(const SolverTunables& tunables) { m_RequestedSolverTunables = tunables; }
    const SolverTunables& GetRequestedSolverTunables() const { return m_RequestedSolverTunables; }
    // The polygon colliders' decomposition buffers, kept between rebuilds.
    PolygonTriangulation2D& GetPolygonTriangulation() { return m_PolygonTriangulation; }

private:
    using ColliderPair = std::pair<Collider2D*, Collider2D*>;
    void WriteBackPose(Rigidbody2D& rigidbody);

    google::dense_hash_map<ColliderPair, bool, ColliderPairHash> m_IgnoredCollisionPairs;
    std::array<OwnerList<Rigidbody2D>, kDepthListCount> m_DepthLists;
    OwnerList<Rigidbody2D> m_InterpolationList;
    std::vector<int> m_ColliderClassIDs;
    std::vector<Collider2D*> m_DeferredRebuilds;  // in the order of the last moves; null: dropped during a drain
    bool m_DrainingRebuilds = false;
    SolverTunables m_RequestedSolverTunables = GetInitialSolverTunables();
    PolygonTriangulation2D m_PolygonTriangulation;
    bool m_TransformMessageEnabled = true;
    bool m_RigidbodyTransformMessageEnabled = true;
    bool m_InterpolationListDirty = true;
};

// Module life cycle: the settings class's initialize and cleanup callbacks.
void InitializePhysics2DModule();
void CleanupPhysics2DModule();
void CreatePhysics2DWorld(const Vector2f& gravity);
void DestroyPhysics2DWorld();
// After a non-additive level load: a world left with only an empty ground
// body is recreated with the settings' gravity.
void ResetPhysics2DWorldIfEmpty();

b2World* GetPhysics2DWorld();
b2Body* GetGroundBody();
Physics2DManager* GetPhysics2DManager();
// The manager's waiting collider rebuilds, when there is a manager.
void RunDeferredCollider2DRebuilds();
CollisionListener2D* GetCollisionListener2D();

// The player-loop entries; each does nothing without a manager.
void Physics2DFixedUpdate();
void Physics2DDynamicUpdate();
