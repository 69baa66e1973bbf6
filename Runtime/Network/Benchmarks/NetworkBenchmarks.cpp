// The network step's receive loop against draining the transport directly,
// delta packing against writing the same floats plain, arriving script
// calls through the kit and the views' handler against calling the view,
// and the network step with 100 still synchronised views against none.
#include <benchmark/benchmark.h>

#include <enet/enet.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Network/NetworkClasses.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Testing/NetworkManagerTesting.h"

namespace
{
// Shared by both drain benchmarks, so that their items per second compare like for like.
constexpr int kPackets = 10000;

// A view that counts the states it is handed.
class CountingView : public NetworkView
{
public:
    CountingView() : NetworkView(kMemBaseObject, kCreateObjectDefault) {}
    void SendState(const SystemAddress&, bool) override {}
    // Adds the argument rather than one. CallParameters writes 1, so the total still rises by one
    // for each delivered call.
    void InvokeRPC(const char*, BitStream& parameters, const NetworkMessageInfo&) override
    {
        std::int32_t value = 0;
        parameters.Read(value);
        calls += value;
    }
    void Unpack(BitStream& stream, const NetworkMessageInfo&, int) override
    {
        std::int32_t value = 0;
        stream.Read(value);
        // Goes up whatever the read returned: this counts messages delivered, which is what the
        // drain loop waits for.
        ++count;
    }
    int count = 0;
    long calls = 0;
};

// The small message both sides drain: a state update for scene view 1.
std::vector<std::uint8_t> StateMessage()
{
    // The ID has to equal the one the drain benchmark gives its view, or no view would count the
    // message. The raw transport run looks only at the first byte.
    BitStream stream;
    stream.Write(std::uint8_t(kMsgStateUpdate));
    NetworkViewID::Write(NetworkViewID{0, 1, 1}, stream);
    stream.Write(std::int32_t(7));
    return std::vector<std::uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// The packets are sent (unreliable, sequenced: no acknowledgements) and
// given time to reach the receiver's socket before the clock runs, so both
// runs time the receiving side alone.
void LetDatagramsLand() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Each iteration connects a new client and queues kPackets states with the clock paused, then
// times only the NetworkUpdate calls that deliver them to the view.
void BM_DrainThroughNetworkUpdate(benchmark::State& state)
{
    // The benchmark library may enter this function several times while it settles the iteration
    // count; a static's initialiser runs on the first entry alone.
    static bool started = [] {
        StartObjectTestEnvironment(MakeSceneTestStartup({GetNetworkClassImplementations()}));
        return true;
    }();
    (void)started;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    NetworkManagerTesting::StartServer(*manager, 4);
    // The still-view benchmark uses a huge rate to send at every step; this tiny one keeps the
    // manager's own state sends out of the timed loop.
    NetworkManagerTesting::SetSendRate(*manager, 0.001f);
    CountingView view;
    view.SetViewID(NetworkViewID{0, 1, 1});
    manager->AddToAllViews(view);
    manager->AddSyncedView(view);
    const std::vector<std::uint8_t> message = StateMessage();
    const SystemAddress server("127.0.0.1", std::uint16_t(manager->GetOwnPort()));
    long lost = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        NetworkPeer client;
        client.Startup(1, 0, "127.0.0.1");
        client.Connect("127.0.0.1", server.port, "", 0);
        bool accepted = false;
        // Both ends live on this thread, so they take turns: the manager answers the request, then
        // the client looks for the reply. Waiting on one end alone would never finish.
        while (!accepted)
        {
            manager->NetworkUpdate();
            if (Packet* packet = client.Receive())
            {
                accepted = packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED;
                client.DeallocatePacket(packet);
            }
        }
        // Goes out before the wait on the connection count, so the states below come from a client
        // the manager already counts.
        const std::uint8_t init[] = {kMsgClientInit, 0, 0, 0, 1};
        client.Send(init, sizeof(init), HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false);
        while (manager->GetConnectionCount() == 0)
            manager->NetworkUpdate();
        // The view outlives the iteration, so a count left from the last one would end the timed
        // loop at once.
        view.count = 0;
        for (int i = 0; i < kPackets; ++i)
            client.Send(message.data(), message.size(), MEDIUM_PRIORITY, UNRELIABLE_SEQUENCED, 0, server, false);
        client.Receive(); // services the peer: the queued packets go out
        LetDatagramsLand();
        state.ResumeTiming();
        // Unreliable datagrams can be dropped, so the loop also stops after 100 updates. If 9,990
        // of 10,000 arrive, it runs to that limit and 10 are added to the losses.
        for (int idle = 0; view.count < kPackets && idle < 100; ++idle)
            manager->NetworkUpdate();
        state.PauseTiming();
        lost += kPackets - view.count;
        client.Shutdown(0);
        // The manager has to see this client leave. Otherwise the next iteration's wait for a
        // non-zero count would pass on the old connection, before the new client is counted.
        while (manager->GetConnectionCount() != 0)
            manager->NetworkUpdate();
        state.ResumeTiming();
    }
    // The item count below assumes kPackets for every iteration, lost or not, so the rate is only
    // meaningful while this total stays near zero.
    state.counters["lost"] = double(lost);
    state.SetItemsProcessed(state.iterations() * kPackets);
    // The view is on the stack and the manager holds it in its lists, so it is taken out before
    // the manager is destroyed.
    manager->RemoveView(view);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}

// The baseline: the same message bytes and packet count through ENet alone. The receiving host
// lasts for the whole run, while the sender is made anew in each iteration.
void BM_DrainStraightFromTheTransport(benchmark::State& state)
{
    enet_initialize();
    // The zeroed port lets the system choose a free one, which is read back from the socket below.
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    ENetHost* receiver = enet_host_create(&address, 4, 34, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(receiver->socket, &bound);
    const std::vector<std::uint8_t> message = StateMessage();
    long lost = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ENetHost* sender = enet_host_create(nullptr, 1, 34, 0, 0);
        bound.host = address.host;
        ENetPeer* link = enet_host_connect(sender, &bound, 34, 0);
        ENetEvent event;
        ENetPeer* accepted = nullptr;
        bool connected = false;
        // The handshake needs both hosts serviced. The loop ends when each side has reported the
        // connection, and the receiver's peer is kept because it must be reset later.
        while (!connected || accepted == nullptr)
        {
            if (enet_host_service(receiver, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                accepted = event.peer;
            if (enet_host_service(sender, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                connected = true;
        }
        int count = 0;
        for (int i = 0; i < kPackets; ++i)
            enet_peer_send(link, 0, enet_packet_create(message.data(), message.size(), 0));
        enet_host_flush(sender);
        LetDatagramsLand();
        state.ResumeTiming();
        // The same limit as in the manager's run. Each service call yields at most one event, so
        // the inner loop repeats until nothing is waiting.
        for (int idle = 0; count < kPackets && idle < 100; ++idle)
            while (enet_host_service(receiver, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    count += event.packet->data[0] == kMsgStateUpdate;
                    enet_packet_destroy(event.packet);
                }
        state.PauseTiming();
        lost += kPackets - count;
        // A reset does not notify the other end, so both are reset. Otherwise the receiver would
        // keep a dead peer in one of its four slots until it timed out.
        enet_peer_reset(link);
        enet_peer_reset(accepted);
        enet_host_destroy(sender);
        // Clears what is still waiting while the clock is stopped, so that late datagrams do not
        // burden the next iteration.
        while (enet_host_service(receiver, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        state.ResumeTiming();
    }
    state.counters["lost"] = double(lost);
    state.SetItemsProcessed(state.iterations() * kPackets);
    enet_host_destroy(receiver);
}

constexpr int kTransforms = 1000;

// The input of both transform benchmarks: current values, plus an earlier state encoded by the
// packer itself so that its layout is the one delta packing reads.
struct TransformStates
{
    std::vector<Vector3f> positions;
    std::vector<Quaternionf> rotations;
    std::vector<std::uint8_t> previous;

    TransformStates()
    {
        for (int i = 0; i < kTransforms; ++i)
        {
            positions.emplace_back(float(i), 1.5f * float(i), -float(i));
            rotations.emplace_back(0.1f * float(i % 7), 0.2f, 0.3f, 0.9f);
        }
        // The previous state: every other transform somewhere else.
        BitStream scratch;
        // With no earlier state to compare against, the packer records the full values in
        // previous. The scratch stream is thrown away.
        NetworkPacker packer(scratch, &previous, nullptr, 0, false);
        for (int i = 0; i < kTransforms; ++i)
        {
            // Works on copies, because the originals stay as the current state. For i = 1, x goes
            // from 1 to 2 and w from 0.9 to 0.5, both far beyond the 0.001 tolerance; i = 2 stays
            // equal.
            Vector3f position = positions[i];
            Quaternionf rotation = rotations[i];
            if (i % 2 == 1)
            {
                position.x += 1.0f;
                rotation.w = 0.5f;
            }
            packer.Serialize(position, 0.001f);
            packer.Serialize(rotation, 0.001f);
        }
    }
};

// Packs the current values against the earlier state, in which 500 of the 1000 transforms differ.
void BM_DeltaPackTransforms(benchmark::State& state)
{
    TransformStates states;
    BitStream stream;
    std::vector<std::uint8_t> next(states.previous.size());
    for (auto _ : state)
    {
        stream.Reset();
        // The new state is never swapped in as the previous one, so each iteration meets the same
        // differences and does the same work.
        NetworkPacker packer(stream, &next, states.previous.data(), int(states.previous.size()), false);
        for (int i = 0; i < kTransforms; ++i)
        {
            // Position before rotation, as in the constructor: the previous state is matched by
            // order, so a different order would compare unrelated fields.
            packer.Serialize(states.positions[i], 0.001f);
            packer.Serialize(states.rotations[i], 0.001f);
        }
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
    // The stream is reset at the start of each iteration, so this is the size of one pass, to set
    // against the plain run's counter.
    state.counters["bits"] = double(stream.GetNumberOfBitsUsed());
}

// The baseline for size and time: seven 32-bit floats for each of 1000 transforms make 224,000
// bits, whatever has changed.
void BM_PlainFloatsOfTransforms(benchmark::State& state)
{
    TransformStates states;
    BitStream stream;
    for (auto _ : state)
    {
        stream.Reset();
        for (int i = 0; i < kTransforms; ++i)
        {
            const Vector3f& p = states.positions[i];
            const Quaternionf& q = states.rotations[i];
            for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
                stream.Write(value);
        }
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kTransforms);
    state.counters["bits"] = double(stream.GetNumberOfBitsUsed());
}
constexpr int kCalls = 10000;

// [view ID][mode 0: the server][int 1]
BitStream CallParameters()
{
    BitStream parameters;
    NetworkViewID::Write(NetworkViewID{0, 1, 0}, parameters);
    const std::uint8_t mode = 0;
    parameters.WriteBits(&mode, 3);
    // The integer must stay last, since the direct benchmark finds it by skipping everything but
    // the final 32 bits.
    parameters.Write(std::int32_t(1));
    return parameters;
}

// Times dispatch alone, with no socket: one prepared message is handed to the peer again and
// again, and the registered handler has to find the view and call it.
void BM_ArrivingCallsThroughTheHandler(benchmark::State& state)
{
    static bool started = [] {
        StartObjectTestEnvironment(MakeSceneTestStartup({GetNetworkClassImplementations()}));
        return true;
    }();
    (void)started;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    const SystemAddress sender("127.0.0.2", 5000);
    // The session, the player record and each packet use the same address, so the calls come from
    // a player the manager knows.
    NetworkManagerTesting::SetSession(*manager, NetworkManager::kServer, sender);
    NetworkPlayerRecord player;
    player.playerID = 1;
    player.address = sender;
    NetworkManagerTesting::AddPlayer(*manager, player);
    CountingView view;
    view.SetViewID(NetworkViewID{0, 1, 0});
    manager->AddUnsyncedView(view);
    // The name has to match the one in the message and be registered before the first packet is
    // handled.
    NetworkView::RegisterRPCName("Move");
    const BitStream parameters = CallParameters();
    BitStream message;
    NetworkPeer::WriteStampedRPCMessage(message, "Move", &parameters, 1234);
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
            manager->GetPeer()->HandleRPCPacket(message.GetData(), message.GetNumberOfBytesUsed(), sender);
    benchmark::DoNotOptimize(view.calls);
    state.SetItemsProcessed(state.iterations() * kCalls);
    manager->RemoveView(view);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}

// The baseline for the handler: the same parameters and the same InvokeRPC, without name lookup,
// view lookup or sender.
void BM_CallingTheViewDirectly(benchmark::State& state)
{
    CountingView view;
    const BitStream parameters = CallParameters();
    NetworkMessageInfo info;
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
        {
            // Reading moves a stream's position, so each call gets a fresh one. Parameters of 43
            // bits, say, would fill 6 bytes, and skipping 43 - 32 = 11 bits would land on the
            // integer.
            BitStream stream(parameters.GetData(), parameters.GetNumberOfBytesUsed());
            stream.IgnoreBits(parameters.GetNumberOfBitsUsed() - 32);
            view.InvokeRPC("Move", stream, info);
        }
    benchmark::DoNotOptimize(view.calls);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// A server with one connected client and `views` synchronised transform
// views whose initial states the client has had: from then on nothing
// changes, so every send finds nothing to send.
void NetworkStepWithStillViews(benchmark::State& state, int views)
{
    static bool started = [] {
        StartObjectTestEnvironment(MakeSceneTestStartup({GetNetworkClassImplementations()}));
        return true;
    }();
    (void)started;
    auto* manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
    NetworkManagerTesting::StartServer(*manager, 4);
    NetworkManagerTesting::SetSendRate(*manager, 1.0e6f); // a send at every step
    std::vector<Ruvov::GameObject*> objects;
    for (int i = 0; i < views; ++i)
    {
        Ruvov::GameObject* gameObject = MakeGameObject("Still");
        auto* view = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*view);
        view->Reset();
        // IDs run from 1000 upwards, so 100 views take 1000 to 1099 without a duplicate. The ID is
        // set before the view awakes.
        view->SetViewID(NetworkViewID{0, std::uint32_t(1000 + i), 0});
        view->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(gameObject);
    }
    NetworkPeer client;
    client.Startup(1, 0, "127.0.0.1");
    client.Connect("127.0.0.1", std::uint16_t(manager->GetOwnPort()), "", 0);
    const SystemAddress server("127.0.0.1", std::uint16_t(manager->GetOwnPort()));
    int initials = 0;
    bool accepted = false;
    // Waits until the client is accepted and counted and has received one initial state per view;
    // with no views the connection is enough. The 20,000 steps of at least 100 microseconds give
    // it two seconds or more before it gives up.
    for (int step = 0; step < 20000 && (!accepted || manager->GetConnectionCount() == 0 || initials < views); ++step)
    {
        manager->NetworkUpdate();
        while (Packet* packet = client.Receive())
        {
            if (packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED)
            {
                accepted = true;
                const std::uint8_t init[] = {kMsgClientInit, 0, 0, 0, 1};
                client.Send(init, sizeof(init), HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false);
            }
            initials += NetworkManager::PacketMessageID(*packet) == kMsgStateInitial;
            client.DeallocatePacket(packet);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // The client is not serviced here, so its work stays out of the measured time.
    for (auto _ : state)
        manager->NetworkUpdate();
    LetDatagramsLand();
    long sent = 0;
    // Anything the timed steps sent is still waiting at the client. A statesSent above zero means
    // the views were not still and the timing includes real sends.
    while (Packet* packet = client.Receive())
    {
        const int id = NetworkManager::PacketMessageID(*packet);
        sent += id == kMsgStateUpdate || id == kMsgStateInitial;
        client.DeallocatePacket(packet);
    }
    // Fewer initials than views means the wait above ran out before the setup was complete.
    state.counters["initials"] = double(initials);
    state.counters["statesSent"] = double(sent);
    client.Shutdown(0);
    // The views awoke with this manager in the context and are destroyed while it is still there;
    // only then is the context cleared.
    for (Ruvov::GameObject* gameObject : objects)
        DestroyObjectHighLevel(gameObject);
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(manager);
}

// Subtracting the run without views from this one gives the cost of checking 100 unchanged views.
void BM_NetworkUpdateWith100StillViews(benchmark::State& state) { NetworkStepWithStillViews(state, 100); }
void BM_NetworkUpdateWithoutViews(benchmark::State& state) { NetworkStepWithStillViews(state, 0); }
} // namespace

BENCHMARK(BM_NetworkUpdateWith100StillViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetworkUpdateWithoutViews)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArrivingCallsThroughTheHandler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallingTheViewDirectly)->Unit(benchmark::kMillisecond);
// Both drain runs are measured in wall-clock time, so time spent blocked in socket calls counts as
// well as CPU time.
BENCHMARK(BM_DrainThroughNetworkUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrainStraightFromTheTransport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeltaPackTransforms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFloatsOfTransforms)->Unit(benchmark::kMicrosecond);
