#pragma once
// The one object that runs navigation at play time: the registries of
// enabled agents, obstacles and off-mesh links, the crowd on the level's
// mesh, the carving state, and the per-frame step the player loop calls.
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <memory>
#include <vector>

class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;
class NavMeshCarving;
class CrowdProfiler;
class HeightMeshQuery;
class dtCrowdSimulation;
class dtNavMesh;
class dtNavMeshQuery;
struct dtTileHeader;

// One agent crossing an off-mesh connection, kept across one update.
struct LinkTraversalRecord
{
    int agentIndex;
    int tileIndex;
    int staticIndex; // -1 for a dynamic connection
    int userId;      // an instance ID or 0
};

class NavMeshManager
{
public:
    static constexpr int kInitialMembers = 4;
    static constexpr int kPathIterationsPerUpdate = 100;
    static constexpr float kExtentBaseOverRadius = 10.0f;

    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // Append, writing the old count into index; unregister moves the last
    // element into the freed slot and sets the caller's index to -1.
    void RegisterAgent(NavMeshAgent& agent, int& index);
    void UnregisterAgent(int& index);
    void RegisterObstacle(NavMeshObstacle& obstacle, int& index);
    void UnregisterObstacle(int& index);
    void RegisterOffMeshLink(OffMeshLink& link, int& index);
    void UnregisterOffMeshLink(int& index);

    void SetNavMesh(dtNavMesh* mesh, const HeightMeshQuery* heightQuery);
    void ClearNavMesh();
    void OnNavMeshDestroyed(const dtNavMesh* mesh);

    // Null without a usable mesh.
    dtCrowdSimulation* GetCrowd() const { return m_Crowd.get(); }
    dtNavMeshQuery* GetCrowdQuery() const;
    const dtNavMesh* GetCrowdNavMesh() const;
    NavMeshCarving* GetCarving() const { return m_Carving.get(); }

    const std::vector<NavMeshAgent*>& GetAgents() const { return m_Agents; }
    const std::vector<NavMeshObstacle*>& GetObstacles() const { return m_Obstacles; }
    const std::vector<OffMeshLink*>& GetOffMeshLinks() const { return m_OffMeshLinks; }

    // The frame's step: carving, link upkeep, the crowd and the write-back.
    virtual void Update();

private:
    bool InitCrowd(dtNavMesh* mesh, const HeightMeshQuery* heightQuery, const dtTileHeader& tile0);
    void SetupAvoidancePresets();
    void ReregisterAll();
    std::vector<LinkTraversalRecord> CaptureLinkTraversals() const;
    void UpdateCarving();
    void UpdateOffMeshLinks();
    void RestoreLinkTraversals(const std::vector<LinkTraversalRecord>& records);
    void WriteBackAgents(float dt);

    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<OffMeshLink*> m_OffMeshLinks;
    std::unique_ptr<NavMeshCarving> m_Carving;
    std::unique_ptr<dtCrowdSimulation> m_Crowd;
    std::unique_ptr<CrowdProfiler> m_Profiler;
};

// Null before the navigation classes start and after they stop.
NavMeshManager* GetNavMeshManager();

// Class callbacks of NavMeshSettings: create and destroy the manager and
// hand the loop its navigation hook.
void CreateNavMeshManager();
void DestroyNavMeshManager();
