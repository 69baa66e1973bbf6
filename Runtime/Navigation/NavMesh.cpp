/*
 * Turns the stored tile bytes into a live mesh, a query over it and, when needed, a height query,
 * and tears them down again. Loading runs Create, which starts with Cleanup, so the three objects
 * are replaced together. The manager is told before the old mesh is freed, and is handed the new
 * one only if the level settings name this asset.
 */
#include "Runtime/Navigation/NavMesh.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMemory.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"

namespace
{
// The height probe is lifted slightly more than a climbable step: a climb of 0.4 gives a range of
// 0.42.
constexpr float kHeightRangeOverClimb = 1.05f;
} // namespace

NavMesh::~NavMesh() { Cleanup(); }

void NavMesh::RegisterClass() { RegisterObjectClass<NavMesh>("NavMesh", false); }

template<class TransferFunction> void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    // The byte array can end at any offset, so the stream is realigned before the heightmaps. The
    // order of these calls is the stored layout.
    transfer.Align();
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

void NavMesh::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NavMesh::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NavMesh::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NavMesh::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void NavMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Create();
    // Rebuilding the level's mesh after its settings woke up: the manager
    // lost the old mesh and takes the new one.
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    NavMeshManager* manager = GetNavMeshManager();
    if (settings && manager && settings->GetNavMeshAsset() == this)
        manager->SetNavMesh(m_DtNavMesh, m_HeightMeshQuery);
}

void NavMesh::Create()
{
    Cleanup();
    if (m_MeshData.empty())
        return;
    m_DtNavMesh = dtNavMesh::create();
    const dtStatusCode status =
        m_DtNavMesh ? m_DtNavMesh->loadTileSet(m_MeshData.data(), int(m_MeshData.size())) : kDtFailure;
    if (m_DtNavMesh == nullptr || dtStatusFailed(status))
    {
        ErrorString("Creating NavMesh failed", GetInstanceID());
        Cleanup();
        return;
    }
    if (m_DtNavMesh->tileCount() == 0)
    {
        Cleanup();
        return;
    }
    m_DtNavMeshQuery = dtNavMeshQuery::create(m_DtNavMesh, kQueryNodes);
    if (m_DtNavMeshQuery == nullptr)
    {
        ErrorString("Creating NavMesh failed", GetInstanceID());
        Cleanup();
        return;
    }
    // The first tile's header speaks for the whole set, both for the height mesh flag and for the
    // climb.
    const dtMeshTile* first = m_DtNavMesh->tileAt(0);
    if (first == nullptr || first->header == nullptr)
        return;
    if ((first->header->flags & kDtTileHeightMesh) || !m_Heightmaps.empty())
    {
        m_HeightMeshQuery = navNew<HeightMeshQuery>();
        if (m_HeightMeshQuery == nullptr)
            return;
        // The height query keeps a pointer to m_Heightmaps, so that member must outlive it.
        m_HeightMeshQuery->Init(&m_Heightmaps, first->header->walkableClimb * kHeightRangeOverClimb);
        m_DtNavMeshQuery->setHeightQuery(m_HeightMeshQuery);
    }
}

void NavMesh::Cleanup()
{
    // The manager must hear of this while the mesh pointer is still valid.
    if (NavMeshManager* manager = GetNavMeshManager(); manager && m_DtNavMesh)
        manager->OnNavMeshDestroyed(m_DtNavMesh);
    dtNavMesh::destroy(m_DtNavMesh);
    dtNavMeshQuery::destroy(m_DtNavMeshQuery);
    navDelete(m_HeightMeshQuery);
    // Cleared so that a later Cleanup, such as the destructor's, does not free the same objects
    // twice.
    m_DtNavMesh = nullptr;
    m_DtNavMeshQuery = nullptr;
    m_HeightMeshQuery = nullptr;
}
