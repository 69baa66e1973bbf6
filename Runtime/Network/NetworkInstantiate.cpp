// Objects created and removed on every peer by the reserved calls
// "__RPCNetworkInstantiate" and "__RPCNetworkDestroy". An instantiation
// names its prefab by asset GUID, its pose, and the view IDs its network
// views take, depth first; a server relays both calls and buffers
// instantiations for players who join later.
#include <algorithm>
#include <optional>
#include <vector>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/MonoCalls/DestroyFromScripting.h"
#include "Runtime/Network/GUIDTransfer.h"
#include "Runtime/Network/NetworkInstantiate.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/RPCInvocation.h"

namespace
{
// The component index travels as a single byte, so 255 is given up as an index: it selects the
// game object itself, and 0 to 254 select a component.
constexpr int kWholeGameObject = 255;
// Every player, kept in the buffer for later ones.
constexpr int kAllBufferedMode = 6;
// The shortest compact view ID.
constexpr std::uint32_t kMinimumViewIDBits = 16;

// A zero remote stamp counts as no stamp, so a relayed call carries one only if it arrived with
// one.
std::optional<std::uint64_t> CallStamp(const RPCParameters& parameters)
{
    return parameters.remoteTimestamp != 0 ? std::optional<std::uint64_t>(parameters.remoteTimestamp) : std::nullopt;
}

// Stamps count milliseconds: 2500 becomes 2.5 seconds. A call without a stamp gives -1.0.
double StampSeconds(std::optional<std::uint64_t> stamp) { return stamp ? double(*stamp) / 1000.0 : -1.0; }

// Parents hear the message before their children. The component count and each component are
// fetched again at every step, because a script that has just run may have changed the list.
void SendOnNetworkInstantiateTo(Transform& transform, const NetworkMessageInfo& info)
{
    Ruvov::GameObject* owner = transform.GetGameObjectPtr();
    if (owner == nullptr)
        return;
    Ruvov::GameObject& gameObject = *owner;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Ruvov::Component* component = gameObject.GetComponentAt(i);
        if (component == nullptr || !component->Is<MonoBehaviour>())
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(*component);
        // A component whose script is missing is reported and passed over; the rest of the
        // hierarchy still gets the message.
        if (behaviour.GetInstance() == nullptr)
        {
            NetworkError(&gameObject, Format("Network instantiated object, %s, has a missing script component attached", gameObject.GetName()));
            continue;
        }
        const ScriptingMethod method = behaviour.GetCachedMethod(kOnNetworkInstantiateMethod);
        if (method.IsEmpty())
            continue;
        // The message takes nothing from the call's parameters, so the stream is empty; what a
        // script learns about the call comes through the message info.
        BitStream noParameters;
        UnpackAndInvokeRPCMethod(behaviour, method, noParameters, info, &gameObject);
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            SendOnNetworkInstantiateTo(*child, info);
}
} // namespace

// The cursor and the remaining count are references shared by the whole recursion, so each subtree
// goes on where the previous one stopped. With three views and three IDs the walk ends at 0; with
// four IDs it ends at 1; with two, the third view sets -1. Any result but 0 therefore tells the
// caller that the numbers differ.
void AssignViewIDs(Transform& transform, const NetworkViewID*& cursor, int& remaining, bool assign)
{
    Ruvov::GameObject* gameObject = transform.GetGameObjectPtr();
    for (int i = 0; gameObject != nullptr && i < gameObject->GetComponentCount(); ++i)
    {
        Ruvov::Component* component = gameObject->GetComponentAt(i);
        if (component == nullptr || !component->Is<NetworkView>())
            continue;
        // Counting doesn't touch the cursor, so no ID array is needed for it.
        if (!assign)
        {
            ++remaining;
            continue;
        }
        // Tested before the cursor is read, so the walk can't run past the last ID.
        if (remaining <= 0)
        {
            remaining = -1;
            return;
        }
        static_cast<NetworkView&>(*component).SetViewID(*cursor++);
        --remaining;
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        if (child == nullptr)
            continue;
        AssignViewIDs(*child, cursor, remaining, assign);
        // A shortage found in a subtree has to end the loop at each level above it as well, so
        // that no sibling is walked afterwards.
        if (remaining < 0)
            return;
    }
}

void SendOnNetworkInstantiate(Transform& transform, double timestamp, int senderID)
{
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = senderID;
    SendOnNetworkInstantiateTo(transform, info);
}

// The binary search relies on the GUID order that Transfer restores after reading. A null result
// has two meanings, which `known` separates: false means there is no entry for the GUID, true
// means an entry exists but gives no object.
Ruvov::GameObject* NetworkManager::FindPrefab(const GUID& guid, bool& known) const
{
    auto it = std::lower_bound(m_AssetToPrefab.begin(), m_AssetToPrefab.end(), guid,
                               [](const auto& entry, const GUID& key) { return GUIDLess(entry.first, key); });
    known = it != m_AssetToPrefab.end() && !GUIDLess(guid, it->first);
    return known ? static_cast<Ruvov::GameObject*>(it->second) : nullptr;
}

// Reads the whole message before creating anything, so a malformed call leaves no half-built
// object behind. The order of the reads is the wire format: group, GUID, component index,
// position, rotation, count, then the view IDs. A change here must be matched where the call is
// written.
Object* NetworkManager::InstantiateFromMessage(BitStream& parameters, const SystemAddress& sender, std::optional<std::uint64_t> stamp)
{
    NetworkPacker packer(parameters, true);
    int group = 0;
    GUID guid{};
    char componentIndex = 0;
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    int count = 0;
    // The group is read only to move past it; RPCNetworkInstantiate has already tested it.
    packer.Serialize(group);
    for (std::uint32_t& word : guid.data)
        packer.Serialize(reinterpret_cast<int&>(word));
    packer.Serialize(componentIndex);
    packer.Serialize(position);
    packer.Serialize(rotation);
    // For a count of 3 at least 48 unread bits must follow; with 40 the call is dropped. Negative
    // counts are refused before the conversion to 64 bits, where they would turn into huge values.
    packer.Serialize(count);
    // The count comes from a peer: it must fit in what the call still holds.
    if (!packer.HasNoErrors() || count < 0 || std::uint64_t(count) * kMinimumViewIDBits > parameters.GetNumberOfUnreadBits())
    {
        NetworkError(nullptr, Format("Dropped Network.Instantiate from %s: its parameters are cut short", sender.ToString().c_str()));
        return nullptr;
    }
    // The count is bounded by now, so a peer can't force a large allocation: 160 unread bits allow
    // at most 10 IDs.
    std::vector<NetworkViewID> viewIDs(static_cast<std::size_t>(count));
    for (NetworkViewID& id : viewIDs)
        packer.Serialize(id);
    // The first test assumed the shortest form of an ID. Longer ones can still run out of bits, so
    // the reads are checked again.
    if (!packer.HasNoErrors())
    {
        NetworkError(nullptr, Format("Dropped Network.Instantiate from %s: its view IDs are cut short", sender.ToString().c_str()));
        return nullptr;
    }

    bool known = false;
    Ruvov::GameObject* prefab = FindPrefab(guid, known);
    if (!known)
    {
        NetworkError(nullptr, "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    if (prefab == nullptr)
    {
        NetworkError(nullptr, "Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    // A plain char may be signed, and 0xFF would then read as -1. Going through an unsigned byte
    // gives the 255 that the comparison expects.
    const int index = static_cast<std::uint8_t>(componentIndex);
    if (index != kWholeGameObject)
    {
        if (index >= prefab->GetComponentCount())
        {
            NetworkError(nullptr, "Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab->GetComponentAt(index);
    }

    // The table ties the cloning to AwakeClonedObjects below. The view IDs are assigned between
    // the two, so the views already carry them when they wake.
    TempRemapTable clones;
    Object* clone = CloneObjectWithPose(*source, position, rotation, clones);
    if (clone == nullptr)
        return nullptr;
    // When a component was cloned, the walks start from the game object that owns the clone.
    Ruvov::GameObject* cloneObject = clone->Is<Ruvov::GameObject>() ? static_cast<Ruvov::GameObject*>(clone)
                                                                    : static_cast<Ruvov::Component*>(clone)->GetGameObjectPtr();
    Transform* transform = cloneObject != nullptr ? cloneObject->GetTransform() : nullptr;
    if (transform != nullptr)
    {
        const NetworkViewID* cursor = viewIDs.data();
        int remaining = count;
        AssignViewIDs(*transform, cursor, remaining, true);
        // A mismatch is only reported: the clone stays, and views left without an ID from the
        // message keep the one they had.
        if (remaining != 0)
            NetworkError(nullptr, "Network.Instantiate received non-matching number of view id's as contained in prefab");
    }
    AwakeClonedObjects(clones);
    // Scripts are told last, once the IDs are set and the clones are awake. The sender's ID is -1
    // if its address is not among the players.
    if (transform != nullptr)
        SendOnNetworkInstantiate(*transform, StampSeconds(stamp), GetPlayerID(sender));
    return clone;
}

// The same stream serves three times: for the group, for the instantiation and for the relay, with
// the read position set back to the start before each further use.
void NetworkManager::RPCNetworkInstantiate(RPCParameters* call)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    BitStream parameters;
    parameters.SetBits(call->input, call->numberOfBitsOfData);
    std::int32_t group = 0;
    if (!parameters.Read(group))
    {
        NetworkError(nullptr, Format("Dropped Network.Instantiate from %s: its parameters are cut short", call->sender.ToString().c_str()));
        return;
    }
    // An unknown sender fails this test too. Returning here skips both the clone and the relay, so
    // a refused call goes no further.
    if (!manager->MayReceiveGroupFrom(call->sender, group))
    {
        NetworkInfo(nullptr, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    const std::optional<std::uint64_t> stamp = CallStamp(*call);
    parameters.SetReadOffset(0);
    // The result is not looked at: a call that this peer couldn't clone is still relayed, since
    // others may have the prefab.
    manager->InstantiateFromMessage(parameters, call->sender, stamp);
    parameters.SetReadOffset(0);
    // Mode 6 is 2 (all) plus 4 (buffered). The call belongs to no existing view, so it is kept
    // under an empty view ID and later matched by group or sender. On a client RelayRPC does
    // nothing.
    manager->RelayRPC(kRPCNetworkInstantiate, kAllBufferedMode, NetworkViewID{}, group, stamp, call->sender, parameters);
}

void NetworkManager::RPCNetworkDestroy(RPCParameters* call)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Only a connected player (or this client's server) may remove objects.
    if (manager->FindPlayer(call->sender) == nullptr)
    {
        NetworkError(nullptr, Format("Ignored Network.Destroy from %s, which is not a connected player", call->sender.ToString().c_str()));
        return;
    }
    BitStream parameters;
    parameters.SetBits(call->input, call->numberOfBitsOfData);
    NetworkViewID viewID;
    if (!NetworkViewID::Read(viewID, parameters))
    {
        NetworkError(nullptr, Format("Dropped Network.Destroy from %s: its view ID is cut short", call->sender.ToString().c_str()));
        return;
    }
    NetworkLog(nullptr, Format("Network destroying view ID '%s'", viewID.ToString().c_str()));
    // Stays 0 when the view isn't found; a server then still passes the call on, under group 0.
    int group = 0;
    if (NetworkView* view = manager->ViewIDToNetworkView(viewID))
    {
        // Taken before the destroy call, because the view belongs to the object being removed and
        // the broadcast below needs its group.
        group = view->GetGroup();
        DestroyObjectFromScripting(view->GetGameObjectPtr(), 0.0f);
    }
    else
        NetworkError(nullptr, Format("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                                     viewID.ToString().c_str()));
    if (manager->IsServer())
    {
        // Reading the view ID moved the read position; the rewind lets the message go out whole.
        // The sender is excluded from the broadcast.
        parameters.SetReadOffset(0);
        manager->BroadcastRPC(kRPCNetworkDestroy, parameters, HIGH_PRIORITY, call->sender, std::nullopt, group);
    }
}
