/*
 * Holds a view's identity, owner and per-player bits, and keeps the network manager's lists in
 * step with them. A view makes itself known to the manager on load, joins the synchronised or the
 * unsynchronised list through AddToManager, and calls ViewIDsChanged after SetupSceneViewID or
 * SetViewID has set its ID. SetViewID also works out the owner and widens the scope from what the
 * manager knows at that moment. The scope and initial-state bits are indexed by the players' scope
 * indices and grow on demand.
 */
#include "Runtime/Network/NetworkView.h"

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkViewIDTransfer.h"

NetworkView::NetworkView(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

// The manager was given a reference to this view in AwakeFromLoad, so the view has to be withdrawn
// before it dies. The manager itself may already be gone.
NetworkView::~NetworkView()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveView(*this);
}

void NetworkView::RegisterClass() { RegisterObjectClass<NetworkView>("NetworkView", false); }

// The hook is a single slot: installing replaces what was there, and removing clears it.
void NetworkView::InstallRPCHook() { GetEngineHooks().rpcMethodFound = &NetworkView::RegisterRPCName; }
void NetworkView::RemoveRPCHook() { GetEngineHooks().rpcMethodFound = nullptr; }

// Only these settings are stored with the object. The owner address, the scope and initial-state
// bits and the state buffers belong to the running session and start from their defaults.
template<class TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", 16);
}

void NetworkView::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NetworkView::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NetworkView::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NetworkView::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void NetworkView::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Done for inactive objects too, while the scene ID is set up only for active ones.
    manager->AddToAllViews(*this);
    if (IsGameObjectActive())
        SetupSceneViewID();
    // Must follow SetupSceneViewID, which can replace the whole ID and with it the level prefix
    // set here.
    if ((mode & kDidLoadFromDisk) != 0 && m_ViewID.IsSceneID())
        m_ViewID.levelPrefix = std::uint32_t(manager->GetLevelPrefix());
}

// Does nothing while the world is playing, so a scene ID is handed out or corrected only outside
// play. A view without an ID takes the next one; an existing ID is replaced by whatever
// ValidateSceneViewID returns for it.
void NetworkView::SetupSceneViewID()
{
    if (IsWorldPlaying())
        return;
    NetworkManager& manager = GetNetworkManager();
    if (m_ViewID.IsNone())
    {
        if (manager.GetDebugLevel() > 0)
            LogString("Allocating scene view ID to new object", GetInstanceID());
        m_ViewID = manager.GetNextSceneViewID();
    }
    else
        m_ViewID = manager.ValidateSceneViewID(*this, m_ViewID);
    manager.ViewIDsChanged();
}

void NetworkView::Reset()
{
    Super::Reset();
    // The second test catches a reference that is set but no longer leads to a component. An
    // observed component that still exists is kept; otherwise the view falls back to its object's
    // transform.
    if (m_Observed.IsNull() || static_cast<Ruvov::Component*>(m_Observed) == nullptr)
        if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
            m_Observed = gameObject->GetTransform();
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // The mode is read only at this point, so the list a view is in reflects the mode it had when
    // it joined.
    if (m_StateSynchronization != kStateSyncOff)
        manager->AddSyncedView(*this);
    else
        manager->AddUnsyncedView(*this);
}

void NetworkView::RemoveFromManager()
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RemoveFromViewLists(*this);
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    // Logged first, while m_ViewID still holds the old ID.
    NetworkLog(this, Format("Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
                            id.ToString().c_str()));
    NetworkManager* manager = GetNetworkManagerPtr();
    // The order matters: an ID allocated here gets our own address, on a server as well. For other
    // IDs only a server can look up the allocating player; elsewhere the owner stays unassigned.
    if (manager != nullptr && manager->WasViewIdAllocatedByMe(id))
        m_OwnerAddress = manager->GetOwnAddress();
    else if (manager != nullptr && manager->IsServer())
        m_OwnerAddress = manager->GetPlayerAddress(manager->GetViewIDOwner(id));
    else
        m_OwnerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    // Only the added entries become true; existing choices are kept. With 2 bits and a scope count
    // of 4, indices 2 and 3 come into scope while 0 and 1 stay as they were.
    if (manager != nullptr && std::size_t(manager->GetScopeIndexCount()) > m_Scope.size())
        m_Scope.resize(std::size_t(manager->GetScopeIndexCount()), true);
    m_ViewID = id;
    if (manager != nullptr)
        manager->ViewIDsChanged();
}

void NetworkView::ResetOwnerAndInitialState()
{
    // An empty list reads as not sent for every index, so each player counts as still lacking the
    // initial state. Scope and view ID are untouched.
    m_InitialStateSent.clear();
    m_OwnerAddress = UNASSIGNED_SYSTEM_ADDRESS;
}

// Not const, because asking about an index past the end stores it through SetScope. A negative
// index is never in scope.
bool NetworkView::GetScope(int scopeIndex)
{
    if (scopeIndex < 0)
        return false;
    if (std::size_t(scopeIndex) < m_Scope.size())
        return m_Scope[std::size_t(scopeIndex)];
    SetScope(scopeIndex, true);
    return true;
}

void NetworkView::SetScope(int scopeIndex, bool inScope)
{
    if (scopeIndex < 0)
        return;
    // Taken before the resize, since the message below still needs to know whether the index was
    // new.
    const bool grown = std::size_t(scopeIndex) >= m_Scope.size();
    if (grown)
        m_Scope.resize(std::size_t(scopeIndex) + 1, false);
    m_Scope[std::size_t(scopeIndex)] = inScope;
    NetworkInfo(this, Format(grown ? "New scope index %d is now %s scope for %s" : "Scope index %d is now %s scope for %s",
                             scopeIndex, inScope ? "in" : "out of", m_ViewID.ToString().c_str()));
}

// An index past the end means the initial state has not been sent.
bool NetworkView::GetInitialStateSent(int scopeIndex) const
{
    return scopeIndex >= 0 && std::size_t(scopeIndex) < m_InitialStateSent.size() && m_InitialStateSent[std::size_t(scopeIndex)];
}

void NetworkView::SetInitialStateSent(int scopeIndex, bool sent)
{
    if (scopeIndex < 0)
        return;
    if (std::size_t(scopeIndex) < m_InitialStateSent.size())
    {
        m_InitialStateSent[std::size_t(scopeIndex)] = sent;
        NetworkInfo(this, Format("Initial state being sent to index %d", scopeIndex));
        return;
    }
    // Clearing an index past the end needs no entry, as GetInitialStateSent already answers false
    // there.
    if (!sent)
        return;
    // Indices skipped by the growth stay unsent: with 1 entry, setting index 3 makes 4 entries,
    // and 1 and 2 are false.
    m_InitialStateSent.resize(std::size_t(scopeIndex) + 1, false);
    m_InitialStateSent[std::size_t(scopeIndex)] = true;
}
