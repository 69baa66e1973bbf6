// Networked objects in the player loop: a small bundle whose scene holds a
// network view observing a transform and a script with an [RPC] method. A
// script puts the player's network manager into server state (scripts have
// no operation for it; the test stands in for one), and a kit peer on its
// own thread plays the client from the wire format: it joins, receives the
// view's initial state, calls the method, and receives the moved transform
// as a state update.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/Testing/NetworkManagerTesting.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/ValueTypes.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

namespace
{
namespace S = DivivUvozev;

// Carries the server's port from the script on the player's thread to the client's thread: 0 while
// the server has not started, -1 if it failed, otherwise the port to connect to.
std::atomic<int> gServerPort{0};
// Set when the client has finished or given up, and again by the test once the player has
// returned. NetHost slows its frames only while this is false.
std::atomic<bool> gClientDone{false};

void NetProbe(const std::string& line) { LogPrintf("netprobe: %s\n", line.c_str()); }

class NetHost : public S::MonoBehaviour
{
public:
    void Start()
    {
        NetworkManager& manager = GetNetworkManager();
        const bool up = NetworkManagerTesting::StartServer(manager, 4);
        NetProbe(up ? "server up" : "server failed");
        // Published last, because the client connects as soon as it sees a positive value and the
        // server must be listening by then. A failure is published too, so that the client stops
        // waiting.
        gServerPort = up ? manager.GetOwnPort() : -1;
    }
    // The headless player runs faster than packets cross: frames wait a
    // little while the client is still at work.
    void Update()
    {
        // With 1500 frames of 2 ms each, the client gets at least 3 seconds to finish. After that
        // the remaining frames run at full speed.
        if (!gClientDone)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

class NetMover : public S::MonoBehaviour
{
public:
    // No local code calls this; it runs when the client sends an RPC by the name "Hit". The sender
    // comes from the message info, and the test expects player 1.
    void Hit(int32_t amount, S::NetworkMessageInfo info)
    {
        NetProbe(Format("hit %d from player %d", amount, info.sender().index));
        // The network view observes this transform, so the new x goes out in a later state update.
        // The client's amount of 42 comes back to it as "update x 42.0".
        transform()->set_position(S::Vector3{float(amount), 0, 0});
    }
};

void RegisterNetTestsImage(ScriptRuntime::Image&)
{
    // The image name must match the entry SetUp adds to Managers.json, and the class names must
    // match the script names in the scene.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("NetTests.dll");
    ScriptRuntime::ClassBuilder<NetHost>(image)
        .Name("NetTests", "NetHost")
        .Base<S::MonoBehaviour>()
        .Method<&NetHost::Start>("Start")
        .Method<&NetHost::Update>("Update");
    // The attribute follows Hit's registration and marks that method as one that can be called
    // over the network.
    ScriptRuntime::ClassBuilder<NetMover>(image)
        .Name("NetTests", "NetMover")
        .Base<S::MonoBehaviour>()
        .Method<&NetMover::Hit>("Hit")
        .Attribute<S::RPC>();
}

// The mover starts at x 5, which is the value the client must read from the initial state. Its
// view ID has to stay equal to kMoverID, the address the client puts on its call.
constexpr const char* kSceneObjects = R"([
    {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
    {"class": "GameObject", "name": "Host", "components": [{"class": "MonoBehaviour", "script": "NetTests.NetHost"}]},
    {"class": "GameObject", "name": "Mover", "components": [
        {"class": "Transform", "id": "moverTransform", "fields": {"m_LocalPosition": {"x": 5, "y": 0, "z": 0}}},
        {"class": "NetworkView", "fields": {"m_StateSynchronization": 1, "m_Observed": {"ref": "moverTransform"},
                                            "m_ViewID": {"m_ID": 1, "m_Type": 1}}},
        {"class": "MonoBehaviour", "script": "NetTests.NetMover"}]}])";

// The same ID as the scene's network view, with m_ID 1 and m_Type 1. If they differed, the call
// would not be addressed to the mover.
const NetworkViewID kMoverID{0, 1, 1};

// What the client saw, in order.
struct ClientLog
{
    // Written only by the client's thread and read by the test after the join, so it needs no
    // lock.
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
};

// The x of a transform state, decoded against `state` (empty for an initial state).
float ReadStateX(const Packet& packet, std::vector<std::uint8_t>& state)
{
    BitStream stream(packet.data.data(), packet.length());
    // Ten bytes stand before the view ID in a state message. They are stepped over because only
    // the transform matters here.
    stream.IgnoreBits(8 + 64 + 8);
    NetworkViewID id;
    // The ID is not used, but it has to be read so that the stream stands at the first transform
    // field.
    NetworkViewID::Read(id, stream);
    std::vector<std::uint8_t> next;
    // The packer reads against the previous state and collects the full new one in `next`. The
    // first message has no previous state, so it passes null and a size of 0.
    NetworkPacker packer(stream, &next, state.empty() ? nullptr : state.data(), int(state.size()), true);
    Vector3f position(0, 0, 0), scale(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 0);
    // Position, rotation and scale must be read in this order, the order they have in the stream.
    // All three are read although only x is returned, so that `next` is a complete base for the
    // following update.
    packer.Serialize(position, 0.00001f);
    packer.Serialize(rotation, 0.0001f);
    packer.Serialize(scale, 0.00001f);
    // Makes this state the base for the next message. Without it, an update would be decoded
    // against the wrong values.
    state.swap(next);
    return position.x;
}

// Plays the client's side on its own thread, reacting to each message as it arrives: accepted,
// initialised, initial state, update. It ends at the first update or at the deadline, and on both
// ways out it sets gClientDone.
void PlayClient(ClientLog& log)
{
    // The limit of 20 seconds keeps a lost message from hanging the test at its join. A steady
    // clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto inTime = [&] { return std::chrono::steady_clock::now() < deadline; };
    while (gServerPort == 0 && inTime())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Covers both a server that failed (-1) and a wait that ran out with the port still at 0.
    if (gServerPort <= 0)
    {
        log.Add("no server");
        gClientDone = true;
        return;
    }
    const SystemAddress server("127.0.0.1", std::uint16_t(gServerPort.load()));
    NetworkPeer peer;
    peer.Startup(1, 0, "127.0.0.1");
    peer.Connect("127.0.0.1", server.port, "", 0);
    // Lives across the loop because the update is decoded against the initial state kept here.
    std::vector<std::uint8_t> state;
    bool updated = false;
    while (!updated && inTime())
    {
        Packet* packet = peer.Receive();
        if (packet == nullptr)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const int id = NetworkManager::PacketMessageID(*packet);
        // Being connected is not yet being a player. The client introduces itself with its
        // protocol version, and the initialisation message answers that.
        if (id == ID_CONNECTION_REQUEST_ACCEPTED)
        {
            BitStream init;
            init.Write(std::uint8_t(kMsgClientInit));
            init.Write(std::int32_t(kNetworkProtocolVersion));
            peer.Send(init, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false);
        }
        else if (id == kMsgInitialization)
            log.Add("initialised");
        else if (id == kMsgStateInitial)
        {
            // Logged before the call goes out, so this line shows the position before Hit moves
            // the object.
            log.Add(Format("initial state x %.1f", ReadStateX(*packet, state)));
            BitStream call;
            NetworkViewID::Write(kMoverID, call);
            // The call's body is the view ID, then a mode of 3 bits, here 0, then the argument.
            // The argument is written as 32 bits to match Hit's int32_t.
            const std::uint8_t toServer = 0;
            call.WriteBits(&toServer, 3);
            call.Write(std::int32_t(42));
            peer.RPC("Hit", &call, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server, false, true);
        }
        else if (id == kMsgStateUpdate)
        {
            log.Add(Format("update x %.1f", ReadStateX(*packet, state)));
            // One update is enough, so the log can't hold more than three lines.
            updated = true;
        }
        // The packet goes back to the peer only after the branches above, since ReadStateX reads
        // straight from its data.
        peer.DeallocatePacket(packet);
    }
    // The flag is set after the shutdown, so the server's frames stay slow while the connection
    // closes.
    peer.Shutdown(100);
    gClientDone = true;
}

class NetworkPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        S::AddEngineImageRegistration(&RegisterNetTestsImage);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, kSceneObjects);
        WriteContentFile(content, "ProjectSettings/NetworkManager.json",
                         R"({"objects": [{"class": "NetworkManager", "id": "NetworkManager", "fields": {"m_DebugLevel": 0, "m_Sendrate": 15}}]})");
        // Adds the test's assembly to the end of the list in the settings that WriteTestContent
        // has just written.
        std::ifstream in(content + "/ProjectSettings/Managers.json");
        std::string managers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string assemblies = R"("DivivUvozev.UI.dll"])";
        // The text must be found: with npos as its position, replace throws std::out_of_range, and
        // the set-up fails here instead of playing without the scripts.
        managers.replace(managers.find(assemblies), assemblies.size(), R"("DivivUvozev.UI.dll", "NetTests.dll"])");
        WriteContentFile(content, "ProjectSettings/Managers.json", managers);
        // Building the bundle needs a running engine. It is taken down again right after, because
        // RunPlayer starts its own in this same process.
        RuntimeInitialize();
        InstallPlayerScriptingHooks();
        InitializeEngine();
        BuildBundle(content, m_Folder / "Bundle");
        CleanupEngine();
        CleanupPersistentManager();
        // Both must be reset before the client's thread starts. A port left from an earlier run
        // would send it to a server that is gone.
        gServerPort = 0;
        gClientDone = false;
    }

    TempFolder m_Folder;
};
} // namespace

TEST_F(NetworkPlayerLoopTest, AClientSeesTheViewsStateAndItsCallMovesTheObject)
{
    ClientLog client;
    // Started before the player, because RunPlayer blocks until the last frame. The client waits
    // for gServerPort meanwhile.
    std::thread clientThread(&PlayClient, std::ref(client));
    const std::string logPath = m_Folder / "run.log";
    const int status =
        RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", "1500", "--log", logPath, "-batchmode"});
    gClientDone = true;
    // The join comes before the first ASSERT, which may return from the test: destroying a thread
    // that is still joinable ends the process. It also makes client.lines complete before they are
    // read.
    clientThread.join();
    ASSERT_EQ(0, status);
    // The two failure texts are collected as well, so a call that was refused shows up as an extra
    // line.
    EXPECT_EQ((std::vector<std::string>{"netprobe: server up", "netprobe: hit 42 from player 1"}),
              LogLinesStartingWith(logPath, {"netprobe: ", "RPC call failed", "Failed to invoke"}));
    EXPECT_EQ((std::vector<std::string>{"initialised", "initial state x 5.0", "update x 42.0"}), client.lines);
}
