// A view's state messages: who gets an update and who an initial state,
// packing the observed component's payload against the last state sent,
// and unpacking it against the last state received. Mode 1 keeps both ends'
// state buffers equal, so each update carries only what changed.
#include "Runtime/Network/NetworkView.h"

#include <cmath>
#include <initializer_list>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/KitTime.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/NetworkViewScriptState.h"
#include "Runtime/Network/RelayHeader.h"
#include "Runtime/Physics/IPhysics.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
// A peer's state is applied only when every value is a number.
bool AllFinite(std::initializer_list<float> values)
{
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// `c` is for states with a third vector, such as a body's angular velocity; null skips it.
bool IsFiniteState(const Vector3f& a, const Quaternionf& rotation, const Vector3f& b, const Vector3f* c = nullptr)
{
    return AllFinite({a.x, a.y, a.z, rotation.x, rotation.y, rotation.z, rotation.w, b.x, b.y, b.z}) &&
           (c == nullptr || AllFinite({c->x, c->y, c->z}));
}

void RefuseNonFiniteState(const Object& target)
{
    NetworkError(&target, "Received a state whose values are not all finite numbers. It was not applied.");
}

// One routine serves both directions, so the order position, rotation, scale cannot differ between
// sender and receiver. When reading, the zeros are placeholders that the packer fills.
void SerializeTransformState(NetworkPacker& packer, Transform& transform)
{
    Vector3f position{0, 0, 0};
    Quaternionf rotation{0, 0, 0, 0};
    Vector3f scale{0, 0, 0};
    if (!packer.IsReading())
    {
        position = transform.GetLocalPosition();
        rotation = transform.GetLocalRotation();
        scale = transform.GetLocalScale();
    }
    packer.Serialize(position, 0.00001f);
    packer.Serialize(rotation, 0.0001f);
    packer.Serialize(scale, 0.00001f);
    if (!packer.IsReading())
        return;
    // The three values are applied together or not at all; one NaN in the scale also holds back a
    // good position.
    if (IsFiniteState(position, rotation, scale))
        transform.SetLocalTRS(position, rotation, scale);
    else
        RefuseNonFiniteState(transform);
}

// Without a physics module the fields still pass through the packer, so the message keeps its
// layout: a writer sends the state as initialised here, and a reader consumes the values and drops
// them.
void SerializeRigidbodyState(NetworkPacker& packer, Rigidbody& body)
{
    const IPhysics* physics = GetIPhysics();
    RigidbodyState state;
    state.rotation = Quaternionf{0, 0, 0, 0};
    if (!packer.IsReading() && physics != nullptr)
        physics->GetRigidbodyState(body, state);
    packer.Serialize(state.position, 0.00001f);
    packer.Serialize(state.rotation, 0.0001f);
    packer.Serialize(state.velocity, 0.00001f);
    packer.Serialize(state.angularVelocity, 0.00001f);
    if (!packer.IsReading() || physics == nullptr)
        return;
    if (IsFiniteState(state.position, state.rotation, state.velocity, &state.angularVelocity))
        physics->SetRigidbodyState(body, state);
    else
        RefuseNonFiniteState(body);
}

void SerializeAnimationState(NetworkPacker& packer, Animation& animation)
{
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    if (provider == nullptr)
        return;
    // The count is not sent. Each end takes it from its own animation, so both need the same
    // number of states in the same order for the values to line up.
    const int count = provider->GetNetworkedAnimationStateCount(animation);
    if (count <= 0)
        return;
    std::vector<NetworkedAnimationState> states(static_cast<std::size_t>(count));
    if (!packer.IsReading())
        provider->GetNetworkedAnimationStates(animation, states.data(), count);
    for (NetworkedAnimationState& state : states)
    {
        packer.Serialize(state.enabled);
        packer.Serialize(state.weight, 0.01f);
        packer.Serialize(state.time, 0.01f);
    }
    if (packer.IsReading())
        provider->SetNetworkedAnimationStates(animation, states.data(), count);
}

std::string ObservedDescription(const Object& observed)
{
    return Format("%s (%s)", observed.GetName(), observed.GetClassName());
}
} // namespace

// Picks the serializer by the observed object's class, for sending and receiving alike. False
// means only that the class is not supported; a serializer that returns early, for example for an
// animation without states, still counts as success.
bool NetworkView::SerializeObserved(NetworkPacker& packer, Object& observed, const NetworkMessageInfo& info)
{
    if (observed.Is<Rigidbody>())
        SerializeRigidbodyState(packer, static_cast<Rigidbody&>(observed));
    else if (observed.Is<Transform>())
        SerializeTransformState(packer, static_cast<Transform&>(observed));
    else if (observed.Is<Animation>())
        SerializeAnimationState(packer, static_cast<Animation&>(observed));
    else if (observed.Is<MonoBehaviour>())
        SerializeScriptState(packer, static_cast<MonoBehaviour&>(observed), info);
    else
        return false;
    return true;
}

// Builds one complete message: optional relay byte, timestamp, message ID, view ID, then the
// payload. `newState` collects the state being packed and `previous` is the state to compare it
// with; both are null outside delta mode. False tells SendState that there is no update to send,
// because nothing is observed, the class is not supported or the packer saw no change.
bool NetworkView::Pack(BitStream& stream, std::vector<std::uint8_t>* newState, const std::uint8_t* previous, int previousSize,
                       int messageID)
{
    Object* observed = static_cast<Ruvov::Component*>(m_Observed);
    if (observed == nullptr)
        return false;
    stream.Reset();
    // The relay byte must come before everything else, since it is the first thing the proxy
    // reads.
    if (GetNetworkManager().IsClientThroughProxy())
        stream.Write(std::uint8_t(kMsgRelayToServer));
    // The kit expects a timestamped message to start with this identifier and the time; the
    // message's own ID comes after them.
    stream.Write(std::uint8_t(ID_TIMESTAMP));
    stream.Write(GetKitTimeMS());
    stream.Write(std::uint8_t(messageID));
    NetworkViewID::Write(m_ViewID, stream);
    NetworkPacker packer(stream, newState, previous, previousSize, false);
    // Only the view ID is filled in. A script that is writing sees the other members at their
    // defaults.
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    if (!SerializeObserved(packer, *observed, info))
    {
        NetworkError(this, Format("Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                                  ObservedDescription(*observed).c_str()));
        return false;
    }
    return packer.HasChanged();
}

void NetworkView::Unpack(BitStream& stream, const NetworkMessageInfo& info, int messageID)
{
    if (messageID == kMsgStateInitial)
    {
        // An initial state is packed against nothing, so the old base has to go before the packer
        // below is built from it.
        m_HasReceivedInitialState = true;
        m_LastReceivedState.clear();
    }
    else if (m_StateSynchronization == kStateSyncReliableDeltaCompressed && !m_HasReceivedInitialState)
    {
        // An update in delta mode has meaning only against a base that both ends hold. The other
        // modes pass no previous state to the packer, so their updates are accepted without an
        // initial one.
        NetworkError(this, Format("Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                                  m_ViewID.ToString().c_str()));
        return;
    }
    const bool delta = m_StateSynchronization == kStateSyncReliableDeltaCompressed;
    // Exchanged with the stored state below, so a steady stream of states
    // reuses the same two buffers.
    std::vector<std::uint8_t>& newState = GetNetworkManager().GetStateBuffers().receivedState;
    // The buffer is shared by the manager's views and still holds what the last swap left in it.
    newState.clear();
    NetworkPacker packer(stream, delta ? &newState : nullptr, delta ? m_LastReceivedState.data() : nullptr,
                         delta ? int(m_LastReceivedState.size()) : 0, true);
    if (Object* observed = static_cast<Ruvov::Component*>(m_Observed))
    {
        if (!SerializeObserved(packer, *observed, info))
            ErrorString("Network View synchronization error. Received packet but the observed class is not supported as a "
                        "synchronization type",
                        GetInstanceID());
    }
    else
        LogString("Receiving state for an object whose network view exists but the observed object no longer exists", GetInstanceID());
    if (NetworkLogEnabled())
        NetworkLog(this, Format("Received state update for view ID %s\n", m_ViewID.ToString().c_str()));
    // The state just read becomes the base for the next update, even if its values were refused as
    // not finite: the sender has already moved its own base on. Outside delta mode the packer was
    // given no buffer, so an empty one is stored.
    m_LastReceivedState.swap(newState);
}

// Sends one packed message to each listed player, directly or wrapped for the proxy. A failed send
// is reported and the loop goes on to the next player; nothing is retried here.
void NetworkView::SendToPlayers(const std::vector<const NetworkPlayerRecord*>& players, BitStream& message,
                                PacketReliability reliability, bool initial)
{
    NetworkManager& manager = GetNetworkManager();
    NetworkPeer& peer = *manager.GetPeer();
    for (const NetworkPlayerRecord* record : players)
    {
        const NetworkPlayerRecord& player = *record;
        if (!player.relayed)
        {
            if (!peer.Send(message, HIGH_PRIORITY, reliability, 0, player.address, false))
                NetworkError(this, initial ? "Failed to send initial update" : "Failed to send state update");
            continue;
        }
        // The header carries the player's address, so each relayed player needs a wrapper of its
        // own around the same message bytes.
        BitStream wrapped;
        WriteRelayHeader(wrapped, kMsgRelayToClient, player.address);
        wrapped.WriteBytes(message.GetData(), message.GetNumberOfBytesUsed());
        NetworkLog(this, Format(initial ? "Sending initial state relay message through proxy, destination is %s"
                                        : "Sending state update relay message through proxy, destination is %s",
                                player.address.ToString().c_str()));
        if (!peer.Send(wrapped, HIGH_PRIORITY, reliability, 0, manager.GetProxyAddress(), false))
            NetworkError(this, initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
    }
}

// With `broadcast` set, `target` is the one address left out; otherwise it is the only one served.
// The eligible players are first sorted into two lists, then each list gets a message that is
// packed once and shared by its players.
void NetworkView::SendState(const SystemAddress& target, bool broadcast)
{
    NetworkManager& manager = GetNetworkManager();
    // Sending never changes the player list, so the records are pointed at
    // where they are, and the buffers are kept from send to send: a still
    // view then costs no allocation.
    NetworkStateBuffers& buffers = manager.GetStateBuffers();
    // The lists outlive the call but their pointers may not, so they are emptied before use.
    buffers.updates.clear();
    buffers.initials.clear();
    for (const NetworkPlayerRecord& player : manager.GetPlayerList())
    {
        const bool addressTest = broadcast ? player.address != target : player.address == target;
        // A client skips the address and group tests, but the player must be in scope in either
        // case.
        const bool eligible =
            ((addressTest && manager.MaySendGroupTo(player.address, m_Group)) || manager.IsClient()) && GetScope(player.scopeIndex);
        if (!eligible)
            continue;
        // With three eligible players of whom one is new, two get the update and the third the
        // initial state. The flag is set at once, so the next call counts the new player among the
        // updates.
        if (GetInitialStateSent(player.scopeIndex))
            buffers.updates.push_back(&player);
        else
        {
            buffers.initials.push_back(&player);
            SetInitialStateSent(player.scopeIndex, true);
        }
    }
    const bool delta = m_StateSynchronization == kStateSyncReliableDeltaCompressed;
    std::vector<std::uint8_t>& newState = buffers.newState;
    // Updates go before initial states because they are packed against m_LastSentState, the base
    // their receivers hold, and the block for initial states replaces it.
    if (!buffers.updates.empty())
    {
        newState.clear();
        // If there is no change, nothing is sent and m_LastSentState stays as it is, still
        // matching what the receivers have.
        if (Pack(buffers.message, delta ? &newState : nullptr, delta ? m_LastSentState.data() : nullptr,
                 delta ? int(m_LastSentState.size()) : 0, kMsgStateUpdate))
        {
            // A lost or reordered delta would leave the receiver with a different base, so deltas
            // travel reliably and in order. Other updates do not build on each other, so a late
            // one can be dropped in favour of a newer one.
            SendToPlayers(buffers.updates, buffers.message, delta ? RELIABLE_ORDERED : UNRELIABLE_SEQUENCED, false);
            if (NetworkLogEnabled())
                NetworkLog(this, Format("Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                                        m_ViewID.ToString().c_str()));
            m_LastSentState.swap(newState);
        }
    }
    if (!buffers.initials.empty())
    {
        // After the swap above, this buffer holds the older sent state, which must not be mixed
        // into the new one.
        newState.clear();
        // No previous state is passed, since a new receiver has nothing to compare with.
        Pack(buffers.message, delta ? &newState : nullptr, nullptr, 0, kMsgStateInitial);
        // Reliable in every mode, because the flag set above means that this player is not sent an
        // initial state again by the next call.
        SendToPlayers(buffers.initials, buffers.message, RELIABLE_ORDERED, true);
        if (NetworkLogEnabled())
            NetworkLog(this, Format("Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                                    m_ViewID.ToString().c_str()));
        // The next delta starts from here, for the new players and for those already receiving
        // updates.
        m_LastSentState.swap(newState);
    }
}
