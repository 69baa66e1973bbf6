/*
 * Runs navigation for the world through one global manager, which the engine loop reaches through
 * an installed hook. Agents, obstacles and links sit in dense pointer lists and store their own
 * list index; the manager does not own them. SetNavMesh builds or reuses the crowd and lets the
 * registered components join it, while ClearNavMesh takes them out and destroys it. Update then
 * carves, refreshes links, advances the crowd and writes the agents back, carrying link crossings
 * over the carving step because polygon references may not survive it.
 */
#include "Runtime/Navigation/NavMeshManager.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/CrowdProfiler.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
NavMeshManager* gNavMeshManager = nullptr;

void NavMeshUpdateHook()
{
    if (gNavMeshManager != nullptr)
        gNavMeshManager->Update();
}

// The index parameter is the component's own field, so later removals can correct it through
// ManagerIndex().
template<class T> void RegisterInList(std::vector<T*>& list, T& element, int& index)
{
    index = int(list.size());
    list.push_back(&element);
}

// Removal takes constant time but changes the list order: with elements 0 to 4, removing 1 puts
// element 4 into slot 1. An index outside the list only resets the caller's field, so a second
// call does no harm.
template<class T> void UnregisterFromList(std::vector<T*>& list, int& index)
{
    if (index < 0 || index >= int(list.size()))
    {
        index = -1;
        return;
    }
    const int last = int(list.size()) - 1;
    if (index != last)
    {
        list[size_t(index)] = list[size_t(last)];
        list[size_t(index)]->ManagerIndex() = index;
    }
    list.pop_back();
    index = -1;
}

struct AvoidancePreset
{
    uint8_t divisions, rings, depth;
};
// Row n belongs to avoidance set n + 1, as set 0 keeps the crowd's own values. The table needs a
// row for each set from 1 up.
constexpr AvoidancePreset kAvoidancePresets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
} // namespace

NavMeshManager::NavMeshManager() : m_Profiler(std::make_unique<CrowdProfiler>()) {}

NavMeshManager::~NavMeshManager() { ClearNavMesh(); }

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int& index) { RegisterInList(m_Agents, agent, index); }
void NavMeshManager::UnregisterAgent(int& index) { UnregisterFromList(m_Agents, index); }
void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int& index) { RegisterInList(m_Obstacles, obstacle, index); }
void NavMeshManager::UnregisterObstacle(int& index) { UnregisterFromList(m_Obstacles, index); }
void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link, int& index) { RegisterInList(m_OffMeshLinks, link, index); }
void NavMeshManager::UnregisterOffMeshLink(int& index) { UnregisterFromList(m_OffMeshLinks, index); }

dtNavMeshQuery* NavMeshManager::GetCrowdQuery() const { return m_Crowd ? m_Crowd->query() : nullptr; }

const dtNavMesh* NavMeshManager::GetCrowdNavMesh() const
{
    const dtNavMeshQuery* query = GetCrowdQuery();
    return query ? query->navMesh() : nullptr;
}

void NavMeshManager::SetNavMesh(dtNavMesh* mesh, const HeightMeshQuery* heightQuery)
{
    // The carving state is created before the components join, since obstacles look it up in
    // ReregisterAll. ClearNavMesh leaves it alive, so carve entries outlast a change of mesh.
    if (!m_Carving)
        m_Carving = std::make_unique<NavMeshCarving>();
    // A null mesh, one without tiles or one whose first tile has no header ends in ClearNavMesh,
    // as does a failed crowd setup.
    const dtMeshTile* tile0 = mesh && mesh->tileCount() != 0 ? mesh->tileAt(0) : nullptr;
    if (tile0 && tile0->header && InitCrowd(mesh, heightQuery, *tile0->header))
    {
        SetupAvoidancePresets();
        ReregisterAll();
        return;
    }
    ClearNavMesh();
}

bool NavMeshManager::InitCrowd(dtNavMesh* mesh, const HeightMeshQuery* heightQuery, const dtTileHeader& tile0)
{
    if (!m_Crowd)
    {
        // Held locally until init succeeds, so a failure never leaves a half-built crowd in
        // m_Crowd.
        auto crowd = std::make_unique<dtCrowdSimulation>();
        if (!crowd->init(kInitialMembers, kPathIterationsPerUpdate))
            return false;
        m_Crowd = std::move(crowd);
    }
    // The extent scales with the baked agent radius: a walkable radius of 0.5 gives 5.
    if (!m_Crowd->setNavMesh(mesh, tile0.walkableRadius * kExtentBaseOverRadius))
        return false;
    m_Crowd->setHeightQuery(heightQuery);
    return true;
}

void NavMeshManager::SetupAvoidancePresets()
{
    const dtAvoidanceParams base = m_Crowd->getAvoidanceParams(0);
    for (int set = 1; set < dtCrowdSimulation::kAvoidanceSets; ++set)
    {
        dtAvoidanceParams params = base;
        params.sampleDivisions = kAvoidancePresets[set - 1].divisions;
        params.sampleRings = kAvoidancePresets[set - 1].rings;
        params.sampleDepth = kAvoidancePresets[set - 1].depth;
        m_Crowd->setAvoidanceParams(set, params);
    }
}

void NavMeshManager::ReregisterAll()
{
    // Loops over a copy, so the iteration stays valid if a callback registers or unregisters
    // agents.
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_Agents))
        agent->OnNavMeshChanged();
    // Obstacles enabled before the first mesh had no carving state to join.
    for (NavMeshObstacle* obstacle : m_Obstacles)
    {
        if (!obstacle->InCrowd())
        {
            obstacle->AddToCrowd();
            obstacle->MarkForFullUpdate();
        }
        // Must follow AddToCrowd: it takes carving obstacles out of the crowd again and marks the
        // obstacle for a full carve update on the new mesh.
        obstacle->UpdateCarvingRegistration();
    }
    for (OffMeshLink* link : m_OffMeshLinks)
        link->ResetConnection();
}

void NavMeshManager::ClearNavMesh()
{
    // Everyone leaves while m_Crowd still exists, because obstacles reach it through the manager
    // to give back their slot. Purging first would leave components holding indices into an
    // emptied crowd.
    for (NavMeshAgent* agent : m_Agents)
        agent->RemoveFromCrowd();
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->RemoveFromCrowd();
    for (OffMeshLink* link : m_OffMeshLinks)
        link->ClearConnectionRef();
    if (m_Crowd)
    {
        m_Crowd->purge();
        m_Crowd.reset();
    }
}

void NavMeshManager::OnNavMeshDestroyed(const dtNavMesh* mesh)
{
    // Meshes other than the one the crowd runs on are ignored, so destroying an old mesh after a
    // switch does not stop navigation.
    if (mesh != nullptr && GetCrowdNavMesh() == mesh)
        ClearNavMesh();
}

// Records each crossing by what outlasts a tile reload: tile and static index for a baked
// connection, or the owner's user ID for a dynamic one. A crossing with neither is dropped.
// Records name agents by list position, so they are meant for use within the same update only.
std::vector<LinkTraversalRecord> NavMeshManager::CaptureLinkTraversals() const
{
    std::vector<LinkTraversalRecord> records;
    const dtNavMesh* mesh = GetCrowdNavMesh();
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        const dtPolyRef ref = m_Agents[i]->GetCurrentOffMeshConnection();
        if (ref == 0 || mesh == nullptr)
            continue;
        LinkTraversalRecord record{int(i), int(mesh->decodePolyIdTile(ref)), mesh->offMeshIndexOf(ref), 0};
        if (record.staticIndex == -1 && dtStatusFailed(mesh->getOffMeshUserId(ref, &record.userId)))
            record.userId = 0;
        if (record.staticIndex != -1 || record.userId != 0)
            records.push_back(record);
    }
    return records;
}

void NavMeshManager::UpdateCarving()
{
    if (!m_Carving || !m_Carving->Update())
        return;
    // Order matters: dynamic links are reset on the mesh first, then each link component resets
    // its connection, and the agents are told last, when mesh and links have settled.
    if (NavMeshSettings* settings = GetNavMeshSettingsPtr())
        if (dtNavMesh* mesh = settings->GetDtNavMesh())
            mesh->resetDynamicOffMeshLinks();
    for (OffMeshLink* link : m_OffMeshLinks)
        link->ResetConnection();
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_Agents))
        agent->OnNavMeshChanged();
}

void NavMeshManager::UpdateOffMeshLinks()
{
    const bool playing = IsWorldPlaying();
    // In play only links that report a need are updated; outside play each one is rebuilt on every
    // pass.
    for (OffMeshLink* link : std::vector<OffMeshLink*>(m_OffMeshLinks))
    {
        if (playing)
            link->UpdateIfNeeded();
        else
            link->RebuildConnection();
    }
}

void NavMeshManager::RestoreLinkTraversals(const std::vector<LinkTraversalRecord>& records)
{
    const dtNavMesh* mesh = GetCrowdNavMesh();
    for (const LinkTraversalRecord& record : records)
    {
        // The list may have become shorter since the capture, so the position is checked first.
        if (record.agentIndex >= int(m_Agents.size()))
            continue;
        dtPolyRef ref = 0;
        // Looked up by ID, because the link component may be gone by now; the type is checked
        // before the cast. If neither way yields a reference, ref stays 0 and the agent is left as
        // it is.
        Object* owner = record.userId != 0 ? Object::IDToPointer(record.userId) : nullptr;
        if (owner && owner->IsDerivedFrom(OffMeshLink::kClassID))
            ref = static_cast<OffMeshLink*>(owner)->GetConnectionRef();
        else if (record.staticIndex != -1 && mesh)
            ref = mesh->offMeshRefOf(record.tileIndex, record.staticIndex);
        if (ref != 0)
            m_Agents[size_t(record.agentIndex)]->SetCurrentOffMeshConnection(ref);
    }
}

// A write-back notification may disable or destroy agents: each is looked
// up again by instance ID and skipped once it left the manager.
void NavMeshManager::WriteBackAgents(float dt)
{
    std::vector<int> ids;
    ids.reserve(m_Agents.size());
    for (NavMeshAgent* agent : m_Agents)
        ids.push_back(agent->GetInstanceID());
    for (int id : ids)
    {
        NavMeshAgent* agent = LookUpAgain<NavMeshAgent>(id);
        if (agent != nullptr && agent->ManagerIndex() != -1)
            agent->WriteBackTransform(dt);
    }
}

void NavMeshManager::Update()
{
    if (!m_Crowd || GetCrowdQuery() == nullptr)
        return;
    // Has to come before carving, which can invalidate the references the agents hold.
    const std::vector<LinkTraversalRecord> records = CaptureLinkTraversals();
    UpdateCarving();
    // Checked again because the callbacks run by carving may have cleared the mesh.
    if (!m_Crowd)
        return;
    UpdateOffMeshLinks();
    RestoreLinkTraversals(records);
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    // With time standing still, carving and link upkeep have still run; only the simulation and
    // the write-back are skipped.
    if (dt == 0.0f)
        return;
    m_Crowd->update(dt, m_Profiler.get());
    // Each agent takes in the crowd's result before the first transform is written, since
    // write-back notifications can run other code.
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(m_Agents))
        agent->PostCrowdUpdate();
    WriteBackAgents(dt);
}

NavMeshManager* GetNavMeshManager() { return gNavMeshManager; }

void CreateNavMeshManager()
{
    if (gNavMeshManager == nullptr)
        gNavMeshManager = new NavMeshManager();
    if (auto install = GetEngineHooks().installNavMeshPass)
        install(&NavMeshUpdateHook);
}

void DestroyNavMeshManager()
{
    // The hook is removed before the manager goes. The global is cleared only after the delete,
    // because the destructor's ClearNavMesh has obstacles call GetNavMeshManager() to leave the
    // crowd.
    if (auto install = GetEngineHooks().installNavMeshPass)
        install(nullptr);
    delete gNavMeshManager;
    gNavMeshManager = nullptr;
}
