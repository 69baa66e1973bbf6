/*
 * Ties a level's NavMesh to the navigation manager: waking the settings builds the live mesh and
 * passes it over, and destroying them tells the manager that this mesh is going away. The
 * connection calls forward an off-mesh polygon's user id, cost and active flag to the live mesh,
 * and do nothing when there is none. That mesh is looked up through m_NavMesh on each call, so no
 * raw pointer to it is kept here.
 */
#include "Runtime/Navigation/NavMeshSettings.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/NavMeshManager.h"

void NavMeshSettings::RegisterClass() { RegisterObjectClass<NavMeshSettings>("NavMeshSettings", false); }

template<class TransferFunction> void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_NavMesh, "m_NavMesh");
}

void NavMeshSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshSettings::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshSettings::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshSettings::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void NavMeshSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NavMesh* navMesh = m_NavMesh;
    // Create has to come before the getters below, which hand out the mesh it builds.
    if (navMesh)
        navMesh->Create();
    // Without a NavMesh the manager is still called, with two nulls, so it is told that this level
    // has no mesh.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->SetNavMesh(navMesh ? navMesh->GetNavMesh() : nullptr, navMesh ? navMesh->GetHeightMeshQuery() : nullptr);
}

NavMeshSettings::~NavMeshSettings()
{
    // Destruction runs under the object mutex, which comes after the
    // persistent manager's locks: only a nav mesh already in memory is
    // looked at, one still on disk or in the loading queue is never read.
    NavMeshManager* manager = GetNavMeshManager();
    const auto* navMesh = dynamic_cast<const NavMesh*>(Object::IDToPointer(m_NavMesh.GetInstanceID()));
    if (manager != nullptr && navMesh != nullptr)
        manager->OnNavMeshDestroyed(navMesh->GetNavMesh());
}

void NavMeshSettings::InitializeClass() { CreateNavMeshManager(); }
void NavMeshSettings::CleanupClass() { DestroyNavMeshManager(); }

dtNavMesh* NavMeshSettings::GetDtNavMesh() const
{
    const NavMesh* navMesh = m_NavMesh;
    return navMesh ? navMesh->GetNavMesh() : nullptr;
}

// False means there is no live mesh or it refused ref; OffMeshLink::AwakeFromLoad then skips the
// cost and active calls.
bool NavMeshSettings::SetConnectionUserId(dtPolyRef ref, int instanceID)
{
    dtNavMesh* mesh = GetDtNavMesh();
    return mesh && dtStatusSucceeded(mesh->setOffMeshUserId(ref, instanceID));
}

void NavMeshSettings::SetConnectionCost(dtPolyRef ref, float cost)
{
    if (dtNavMesh* mesh = GetDtNavMesh())
        mesh->setOffMeshCostOverride(ref, cost);
}

void NavMeshSettings::SetConnectionActive(dtPolyRef ref, bool active)
{
    if (dtNavMesh* mesh = GetDtNavMesh())
        mesh->setOffMeshActive(ref, active);
}

NavMeshSettings& GetNavMeshSettings()
{
    return static_cast<NavMeshSettings&>(GetManagerFromContext(ManagerContext::kNavMeshSettings));
}

// For callers that can run without level settings, such as OffMeshLink, which tests the result for
// null.
NavMeshSettings* GetNavMeshSettingsPtr()
{
    return static_cast<NavMeshSettings*>(GetManagerPtrFromContext(ManagerContext::kNavMeshSettings));
}
