#pragma once
// Scripts that receive calls and synchronise state, and a fixture that
// hands the engine calls as they arrive from a connected player.
#include "Platform/NetworkKit/BitStream.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "ScriptAPI/Core/BitStream.h"
#include "ScriptAPI/Core/ValueTypes.h"

namespace NetworkScriptTests
{
namespace S = DivivUvozev;

class Receiver : public S::MonoBehaviour
{
public:
    void Take(int32_t value, S::NetworkMessageInfo info);
    void TakeValues(float number, Ref<System::String> text, S::Vector3 spot, S::Quaternion turn, S::NetworkPlayer player,
                    S::NetworkViewID view, bool flag);
    void TakeNumbers(float number, bool flag, int32_t value, S::NetworkMessageInfo info, bool last);
    void TakeBytes(System::ArrayOf<uint8_t> bytes);
    void TakeSpots(System::ArrayOf<S::Vector3> spots);
    void TakeDouble(double value);
    void TakeByte(uint8_t value);
    void Fails(int32_t value);
    MonoCallsTests::IEnumeratorRef Stepwise(int32_t value);
    void NotMarked(int32_t value);
    void Count(int32_t value) { total += value; }
    // Destroys its own game object at once, then raises.
    void Vanish(int32_t value);
    // Destroys its own behaviour at once, then hands back steps to run.
    MonoCallsTests::IEnumeratorRef Leave(int32_t value);
    void OnSerializeNetworkView(Ref<S::BitStream> stream, S::NetworkMessageInfo info);

    int32_t health = 0;
    int64_t total = 0;
    S::Vector3 spot;
    bool reading = false;
};

class SecondReceiver : public S::MonoBehaviour
{
public:
    void Take(int32_t value);
    void Fails(int32_t value);
    void Vanish(int32_t value);
};

// Tells its instantiation.
class Spawned : public S::MonoBehaviour
{
public:
    void OnNetworkInstantiate(S::NetworkMessageInfo info);
};

void RegisterNetworkTestScripts();

// The script test start-up with the network classes.
ObjectTestStartup MakeNetworkScriptTestStartup();

class NetworkScriptTest : public MonoCallsTests::MonoCallsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object whose view serves calls (and sends no state).
    NetworkView* MakeHost(const char* name, const NetworkViewID& id);
    // Delivers a call to `name` from the connected player; `parameters`
    // follow the view and mode header.
    void Arrive(const char* name, const NetworkViewID& id, BitStream parameters, std::uint64_t stamp = 2500);
    // Delivers a reserved call (no view header) from `from`.
    void ArriveReserved(const char* name, const BitStream& parameters, const SystemAddress& from, std::uint64_t stamp = 2500);

    NetworkManager* network = nullptr;
    const SystemAddress player{"127.0.0.2", 5000};
};

// The fixture outside a test (benchmarks, fuzzers): the object environment
// started once, then a host whose view has `hostID`, with a Receiver.
class NetworkScriptHarness : public NetworkScriptTest
{
public:
    explicit NetworkScriptHarness(const NetworkViewID& hostID);
    ~NetworkScriptHarness() override;
    void TestBody() override {}
    void Deliver(const char* name, BitStream parameters) { Arrive(name, m_HostID, std::move(parameters)); }
    // A whole kit message of a call, as the peer hands it over.
    void DeliverMessage(const BitStream& message);

    MonoBehaviour* behaviour = nullptr;
    Receiver* receiver = nullptr;

private:
    NetworkViewID m_HostID;
};
} // namespace NetworkScriptTests
