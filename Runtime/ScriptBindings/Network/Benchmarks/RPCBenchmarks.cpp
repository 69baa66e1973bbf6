// 10,000 script calls arriving from a player (the kit's call framing, the
// views' handler, the method found by name and its parameter decoded)
// against calling the same script method through the runtime directly.
#include <benchmark/benchmark.h>

#include "Platform/NetworkKit/NetworkPeer.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/Network/NetworkClasses.h"
#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

namespace
{
constexpr int kCalls = 10000;
const NetworkViewID kHostID{0, 21, 0};

// The test fixture's start-up, one host with a Receiver.
class Harness : public NetworkScriptTests::NetworkScriptTest
{
public:
    Harness()
    {
        static bool started = [] {
            ObjectTestStartup startup = MakeScriptTestStartup();
            for (const ClassImplementation& implementation : MonoCallsTests::GetStandInClassImplementations())
                startup.classes.push_back(implementation);
            for (const ClassImplementation& implementation : GetNetworkClassImplementations())
                startup.classes.push_back(implementation);
            startup.afterCallInitializeClass = &MonoCallsTests::BuildScriptMessageHandlers;
            StartObjectTestEnvironment(startup);
            return true;
        }();
        (void)started;
        SetUp();
        NetworkView* host = MakeHost("host", kHostID);
        behaviour = Add<NetworkScriptTests::Receiver>(host->GetGameObjectPtr());
        receiver = static_cast<NetworkScriptTests::Receiver*>(behaviour->GetInstance());
    }
    ~Harness() override { TearDown(); }
    void TestBody() override {}

    // The kit's message of one call to Count(1).
    BitStream CountMessage() const
    {
        BitStream call;
        NetworkViewID::Write(kHostID, call);
        const std::uint8_t mode = 0;
        call.WriteBits(&mode, 3);
        call.Write(std::int32_t(1));
        BitStream message;
        NetworkPeer::WriteStampedRPCMessage(message, "Count", &call, 1234);
        return message;
    }
    void Deliver(const BitStream& message) { network->GetPeer()->HandleRPCPacket(message.GetData(), message.GetNumberOfBytesUsed(), player); }

    MonoBehaviour* behaviour = nullptr;
    NetworkScriptTests::Receiver* receiver = nullptr;
};

void BM_ArrivingScriptCalls(benchmark::State& state)
{
    Harness harness;
    const BitStream message = harness.CountMessage();
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
            harness.Deliver(message);
    state.counters["calls"] = double(harness.receiver->total);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_CallingTheScriptMethodDirectly(benchmark::State& state)
{
    Harness harness;
    ScriptingMethod method;
    FindMethod(*harness.behaviour, method, "Count");
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
        {
            std::int32_t value = 1;
            void* arguments[] = {&value};
            Ref<System::Exception> exception;
            ScriptRuntime::Invoke(method.method, harness.behaviour->GetInstance(), arguments, &exception);
        }
    state.counters["calls"] = double(harness.receiver->total);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
} // namespace

BENCHMARK(BM_ArrivingScriptCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallingTheScriptMethodDirectly)->Unit(benchmark::kMillisecond);
