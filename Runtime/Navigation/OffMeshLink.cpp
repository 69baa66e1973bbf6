/*
 * Keeps an off-mesh connection of the level's live mesh in step with the component's settings.
 * m_DtPolyRef names a baked connection, whose cost and active flag are set in place;
 * m_ConnectionRef names one created at run time, which RebuildConnection replaces as a whole.
 * Setters such as SetCostOverride go through ApplySettingChange, while moved ends are found by
 * NeedsRebuild when UpdateIfNeeded is called. m_Dirty carries a pending rebuild between these
 * paths, and m_ManagerIndex records the registration with the navigation manager, -1 meaning none.
 */
#include "Runtime/Navigation/OffMeshLink.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"

namespace
{
dtNavMesh* LevelNavMesh()
{
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    return settings ? settings->GetDtNavMesh() : nullptr;
}

// b points at three floats in x, y, z order. The result stays squared because NeedsRebuild
// compares it with a squared radius.
float DistanceSqr(const Vector3f& a, const float* b)
{
    const float dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

OffMeshLink::~OffMeshLink() { RemoveConnection(true); }

void OffMeshLink::RegisterClass() { RegisterObjectClass<OffMeshLink>("OffMeshLink", false); }

template<class TransferFunction> void OffMeshLink::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
}

void OffMeshLink::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void OffMeshLink::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void OffMeshLink::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void OffMeshLink::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void OffMeshLink::Register()
{
    // AwakeFromLoad, AddConnection and SetAutoUpdatePositions can each get here for the same link;
    // a set index keeps it from being registered twice.
    if (m_ManagerIndex != -1)
        return;
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterOffMeshLink(*this, m_ManagerIndex);
}

void OffMeshLink::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A link with no baked connection, or one that follows its ends, is only registered and marked
    // here; the connection itself is made by a later RebuildConnection.
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_Dirty = true;
        Register();
        return;
    }
    // A baked link that is configured in place needs no upkeep, so a registration or run-time
    // connection left from before is dropped first.
    RemoveConnection(true);
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    if (settings && settings->SetConnectionUserId(m_DtPolyRef, GetInstanceID()))
    {
        settings->SetConnectionCost(m_DtPolyRef, m_CostOverride);
        settings->SetConnectionActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::AddToManager()
{
    if (m_DtPolyRef == 0)
        RebuildConnection();
    else if (NavMeshSettings* settings = GetNavMeshSettingsPtr())
        settings->SetConnectionActive(m_DtPolyRef, m_Activated);
}

void OffMeshLink::RemoveFromManager()
{
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettingsPtr())
            settings->SetConnectionActive(m_DtPolyRef, m_Activated);
    RemoveConnection(true);
}

// RebuildConnection passes false to stay registered while the connection is swapped; the
// destructor and RemoveFromManager pass true.
void OffMeshLink::RemoveConnection(bool unregister)
{
    if (unregister && m_ManagerIndex != -1)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(m_ManagerIndex);
    if (m_ConnectionRef == 0)
        return;
    // The marker does not name a connection in the mesh, so it is not passed on for removal. The
    // ref is cleared below even when the level has no live mesh.
    if (dtNavMesh* mesh = LevelNavMesh(); mesh && m_ConnectionRef != kNotWalkableMarker)
        mesh->removeDynamicOffMeshLink(m_ConnectionRef);
    m_ConnectionRef = 0;
}

void OffMeshLink::RebuildConnection()
{
    // Leaving here does not touch m_Dirty, so a pending rebuild is tried again at the next
    // UpdateIfNeeded.
    if (GetGameObjectPtr() == nullptr || !IsGameObjectActive())
        return;
    // The run-time connection takes over from the baked one, which would otherwise stay open
    // beside it.
    if (m_DtPolyRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettingsPtr())
            settings->SetConnectionActive(m_DtPolyRef, false);
    RemoveConnection(false);
    AddConnection();
    m_Dirty = false;
}

// Returns the existing ref if there is one, and 0 when the link is off, lacks an end or has no
// mesh to join. Registering comes first, so the manager knows the link even when no connection
// results.
dtPolyRef OffMeshLink::AddConnection()
{
    Register();
    if (m_ConnectionRef != 0)
        return m_ConnectionRef;
    Transform* start = m_Start;
    Transform* end = m_End;
    if (!m_Activated || start == nullptr || end == nullptr)
        return 0;
    if (m_NavMeshLayer == uint32_t(NavMeshLayers::kNotWalkable))
        return kNotWalkableMarker;
    dtNavMesh* mesh = LevelNavMesh();
    if (mesh == nullptr)
        return 0;
    const Vector3f from = start->GetPosition();
    const Vector3f to = end->GetPosition();
    // The layer is cut to its low eight bits: 3 stays 3, while 257 would become 1.
    m_ConnectionRef =
        mesh->addDynamicOffMeshLink(&from.x, &to.x, GetInstanceID(), m_BiDirectional, uint8_t(m_NavMeshLayer & 0xFF));
    if (m_ConnectionRef != 0)
        if (NavMeshSettings* settings = GetNavMeshSettingsPtr())
            settings->SetConnectionCost(m_ConnectionRef, m_CostOverride);
    return m_ConnectionRef;
}

bool OffMeshLink::NeedsRebuild()
{
    Transform* start = m_Start;
    Transform* end = m_End;
    if (start == nullptr || end == nullptr)
        return false;
    // Also covers an earlier attempt that failed, say because no mesh was loaded; a link that
    // follows its ends then tries again on each update.
    if (m_ConnectionRef == 0)
        return true;
    dtNavMesh* mesh = LevelNavMesh();
    if (mesh == nullptr)
        return false;
    const dtDynamicOffMeshLink* connection = mesh->findDynamicOffMeshLink(m_ConnectionRef);
    if (connection == nullptr)
        return true;
    // Either end moving by the connection's radius or more is enough. With radius 2, a shift of
    // 1.5 gives 2.25, below 4, and is kept; a shift of 2 gives 4 and rebuilds.
    const float radiusSqr = connection->radius * connection->radius;
    return DistanceSqr(start->GetPosition(), connection->start) >= radiusSqr ||
           DistanceSqr(end->GetPosition(), connection->end) >= radiusSqr;
}

void OffMeshLink::UpdateIfNeeded()
{
    if (!m_Dirty)
    {
        if (!m_AutoUpdatePositions)
            return;
        m_Dirty = NeedsRebuild();
        if (!m_Dirty)
            return;
    }
    RebuildConnection();
}

void OffMeshLink::ApplySettingChange()
{
    // In place, only cost and the active flag reach a baked connection; a new layer, direction or
    // end is stored without touching the mesh.
    if (m_DtPolyRef != 0 && !m_AutoUpdatePositions)
    {
        if (NavMeshSettings* settings = GetNavMeshSettingsPtr())
        {
            settings->SetConnectionCost(m_DtPolyRef, m_CostOverride);
            settings->SetConnectionActive(m_DtPolyRef, m_Activated);
        }
        return;
    }
    m_Dirty = true;
    if (IsAddedToManager())
        RebuildConnection();
}

void OffMeshLink::SetActivated(bool activated)
{
    m_Activated = activated;
    ApplySettingChange();
}

void OffMeshLink::SetCostOverride(float cost)
{
    m_CostOverride = cost;
    ApplySettingChange();
}

void OffMeshLink::SetBiDirectional(bool biDirectional)
{
    m_BiDirectional = biDirectional;
    ApplySettingChange();
}

void OffMeshLink::SetNavMeshLayer(uint32_t layer)
{
    m_NavMeshLayer = layer;
    ApplySettingChange();
}

void OffMeshLink::SetStartTransform(Transform* transform)
{
    m_Start = transform;
    ApplySettingChange();
}

void OffMeshLink::SetEndTransform(Transform* transform)
{
    m_End = transform;
    ApplySettingChange();
}

void OffMeshLink::SetAutoUpdatePositions(bool autoUpdate)
{
    m_AutoUpdatePositions = autoUpdate;
    if (!autoUpdate || !IsAddedToManager())
        return;
    m_Dirty = true;
    Register();
}

bool OffMeshLink::IsOccupied() const
{
    NavMeshManager* manager = GetNavMeshManager();
    dtCrowdSimulation* crowd = manager ? manager->GetCrowd() : nullptr;
    // 0 and the marker 1 are not run-time connections, so both fall back to the baked ref. With
    // neither, ref is 0 and the link counts as free.
    const dtPolyRef ref = m_ConnectionRef > kNotWalkableMarker ? m_ConnectionRef : m_DtPolyRef;
    return crowd && ref != 0 && crowd->isLinkInUse(ref);
}
