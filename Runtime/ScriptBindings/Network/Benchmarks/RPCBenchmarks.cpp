// 10,000 script calls arriving from a player (the kit's call framing, the
// views' handler, the method found by name and its parameter decoded)
// against calling the same script method through the runtime directly.
#include <benchmark/benchmark.h>

#include "Platform/NetworkKit/NetworkPeer.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

namespace
{
constexpr int kCalls = 10000;
const NetworkViewID kHostID{0, 21, 0};

// The kit's message of one call to Count(1).
BitStream CountMessage()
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

using Harness = NetworkScriptTests::NetworkScriptHarness;

void BM_ArrivingScriptCalls(benchmark::State& state)
{
    Harness harness(kHostID);
    const BitStream message = CountMessage();
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
            harness.DeliverMessage(message);
    state.counters["calls"] = double(harness.receiver->total);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_CallingTheScriptMethodDirectly(benchmark::State& state)
{
    Harness harness(kHostID);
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
