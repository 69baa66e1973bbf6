#pragma once
// dtCrowdSimulation: moves a level's agents over one navigation mesh
// together. Each update serves move requests through the path queue, keeps
// every member's corridor short and valid, steers, avoids, integrates,
// resolves overlaps and plays off-mesh traversals. Per-member stages run in
// slices on the job scheduler; everything else runs on the calling thread.
#include "Runtime/Navigation/Core/NavAvoidance.h"
#include "Runtime/Navigation/Core/NavContext.h"
#include "Runtime/Navigation/Core/NavCorridor.h"
#include "Runtime/Navigation/Core/NavLocalWalls.h"
#include "Runtime/Navigation/Core/NavPathRequestQueue.h"
#include "Runtime/Navigation/Core/NavProximityGrid.h"

class JobScheduler;

// What each member asks of the crowd.
constexpr uint8_t kDtCrowdAvoidance = 1;       // neighbours, walls and obstacle avoidance
constexpr uint8_t kDtCrowdAutoTraverse = 2;    // off-mesh links are crossed automatically
constexpr uint8_t kDtCrowdAutoBraking = 4;     // braking near the path's end

struct dtCrowdMemberParams
{
    float radius = 0.0f;
    float height = 0.0f;
    float maxAcceleration = 0.0f;
    float maxSpeed = 0.0f;
    int32_t priority = 0; // 0..99, a larger value is given way to
    uint8_t updateFlags = 0;
    uint8_t avoidanceType = 0; // 0..4
    uint32_t walkableMask = 0xFFFFFFFFu;
};

enum dtCrowdMemberState : uint8_t
{
    kDtMemberIdle = 0,
    kDtMemberWalking = 1,
    kDtMemberTraversing = 2,
    kDtMemberWaitingAtLink = 3,
};

struct dtCrowdNeighbour
{
    int32_t id;
    float time;
};

struct dtCrowdMember
{
    static constexpr int kMaxNeighbours = 8;
    static constexpr int kMaxCorners = 4;

    dtCorridor corridor;
    dtLocalWalls walls;
    dtCrowdMemberParams params;
    dtCrowdNeighbour neighbours[kMaxNeighbours];
    int32_t neighbourCount = 0; // the next free slot while the slot is free
    dtPolyRef cornerPolys[kMaxCorners];
    float cornerVerts[kMaxCorners * 3];
    uint8_t cornerFlags[kMaxCorners];
    int32_t cornerCount = 0;
    float position[3];
    float displacement[3];
    float desiredVelocity[3];
    float velocity[3];
    float newVelocity[3];
    float actualVelocity[3]; // the position before the step while it runs
    float remainingDistanceCache = -1.0f;
    float topologyTimer = 0.0f;
    float desiredSpeed = 0.0f;
    uint8_t state = kDtMemberIdle;
    uint8_t active = 0;
    uint8_t stopped = 0;
    uint8_t steeringOverridden = 0;
    uint8_t requestPending = 0;
};

struct dtCrowdLinkTraversal
{
    float initialPosition[3];
    float linkStart[3];
    float linkEnd[3];
    dtPolyRef connectionRef = 0;
    float t = 0.0f;
    float tMax = 0.0f;
};

struct dtCrowdObstacle
{
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

enum dtMoveRequestState : uint8_t
{
    kDtRequestNone = 0,
    kDtRequestDone = 1,
    kDtRequestPathWanted = 2,
    kDtRequestQueued = 3,
    kDtRequestAdjustOnly = 4,
};

struct dtMoveRequest
{
    static constexpr int kMaxPath = 32;
    uint8_t state;
    int32_t member;
    dtPolyRef targetRef;
    float target[3];
    uint32_t queueHandle;
    dtPolyRef adjustRef;
    float adjustTarget[3];
    dtPolyRef path[kMaxPath];
    int32_t pathCount;
};

class dtCrowdSimulation
{
public:
    static constexpr int kAvoidanceSets = 5;
    static constexpr int kMaxPath = 256;
    static constexpr int kSliceQueries = 16;
    static constexpr int kMembersPerSlice = 50;

    dtCrowdSimulation() = default;
    dtCrowdSimulation(const dtCrowdSimulation&) = delete;
    dtCrowdSimulation& operator=(const dtCrowdSimulation&) = delete;
    ~dtCrowdSimulation() { purge(); }

    bool init(int maxMembers, int pathIterationBudget);
    void purge();
    bool setNavMesh(const dtNavMesh* mesh, float extentBase);
    void setHeightQuery(const dtHeightQuery* heightQuery);
    // The scheduler whose workers run the slices; null (the default) means
    // the engine's.
    void setJobScheduler(JobScheduler* scheduler) { m_scheduler = scheduler; }

    void setAvoidanceParams(int set, const dtAvoidanceParams& params) { m_avoidanceParams[set] = params; }
    const dtAvoidanceParams& getAvoidanceParams(int set) const { return m_avoidanceParams[set]; }

    // Members. Indices are slots; -1 is none.
    bool addMember(int* index, const float* position, const dtCrowdMemberParams& params);
    void removeMember(int* index);
    void updateMemberParams(int index, const dtCrowdMemberParams& params);
    void setMemberAreaCosts(int index, const float* costs, int count);
    const dtCrowdMember& getMember(int index) const { return m_members[index]; }
    dtCrowdMember& getMember(int index) { return m_members[index]; }
    const dtQueryFilter& getMemberFilter(int index) const { return m_filters[index]; }
    const dtCrowdLinkTraversal& getMemberTraversal(int index) const { return m_traversals[index]; }
    void setMemberTraversalRef(int index, dtPolyRef ref) { m_traversals[index].connectionRef = ref; }
    void teleportMember(int index, const float* position);
    bool requestMoveTarget(int index, dtPolyRef ref, const float* point);
    bool adjustMoveTarget(int index, dtPolyRef ref, const float* point);
    void resetMoveTarget(int index);
    void stopMember(int index) { m_members[index].stopped = 1; }
    void resumeMember(int index) { m_members[index].stopped = 0; }
    float remainingDistance(int index) const;
    bool replaceMember(int index);
    void completeTraversal(int index);
    bool isLinkInUse(dtPolyRef ref) const;
    void markLinkInUse(dtPolyRef ref);

    // Obstacles.
    bool addObstacle(int* index);
    void removeObstacle(int* index);
    void setObstaclePosition(int index, float x, float y, float z);
    void setObstacleVelocity(int index, float x, float y, float z);
    void setObstacleShape(int index, float radius, float height);
    const dtCrowdObstacle& getObstacle(int index) const { return m_obstacles[index]; }

    // One step; a non-finite or negative dt does no step.
    void update(float dt, dtContext* profiler);

    int capacity() const { return m_capacity; }
    int obstacleCapacity() const { return m_obstacleCapacity; }
    int activeMemberCount() const { return m_activeMemberCount; }
    int requestCount() const { return m_requestCount; }
    const dtMoveRequest* findRequest(int member) const;
    const float* queryExtents() const { return m_queryExtents; }
    dtNavMeshQuery* query() { return m_query; }
    // Slices the member stages use for `activeMembers` members.
    static int sliceCountFor(int activeMembers, int workerCount);

private:
    friend struct dtCrowdStages;

    // Both only when every slot is in use (the free list is empty).
    bool growMembers(int newCapacity);
    bool growObstacles(int newCapacity);
    bool rebuildGrid();
    dtMoveRequest* findOrAddRequest(int member, uint8_t newState);
    void rebuildLinksInUse();
    void serveMoveRequests();
    void optimizeTopology(float dt);
    void buildProximityGrid();
    void runMemberStages(float dt);
    void triggerOffMeshLinks();
    void traverseLinks(float dt);
    void destroySliceQueries();

    int32_t m_capacity = 0;
    int32_t m_freeHead = 0;
    int32_t m_pathIterationBudget = 0;
    dtCrowdMember* m_members = nullptr;
    dtCrowdLinkTraversal* m_traversals = nullptr;
    dtQueryFilter* m_filters = nullptr;
    dtPathRequestQueue m_pathQueue;
    dtAvoidanceParams m_avoidanceParams[kAvoidanceSets];
    dtProximityGrid m_grid;
    dtPolyRef* m_pathBuffer = nullptr;
    dtPolyRef* m_linksInUse = nullptr;
    int32_t m_linksInUseCount = 0;
    int32_t m_linksInUseCapacity = 0;
    int32_t* m_activeMembers = nullptr;
    int32_t* m_activeObstacles = nullptr;
    int32_t m_activeMemberCount = 0;
    int32_t m_activeObstacleCount = 0;
    int32_t m_obstacleCapacity = 0;
    int32_t m_obstaclesInUse = 0;
    uint8_t* m_obstacleUsed = nullptr;
    dtCrowdObstacle* m_obstacles = nullptr;
    float m_queryExtents[3] = {};
    dtMoveRequest* m_requests = nullptr;
    int32_t m_requestCount = 0;
    dtNavMeshQuery* m_query = nullptr;
    dtNavMeshQuery* m_sliceQueries[kSliceQueries] = {};
    const dtNavMesh* m_mesh = nullptr;
    JobScheduler* m_scheduler = nullptr;
};
