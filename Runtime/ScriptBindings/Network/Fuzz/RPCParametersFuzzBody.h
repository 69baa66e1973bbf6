#pragma once
// Fuzz body shared by the fuzzer and the replay test: a call's parameter
// bits from a connected player, decoded for one of the Receiver's [RPC]
// methods (byte 0 picks which) and run if they fit.
#include <cstddef>
#include <cstdint>

#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

inline void FuzzRPCParametersInput(NetworkScriptTests::NetworkScriptHarness& harness, const std::uint8_t* data, std::size_t size)
{
    static const char* const kMethods[] = {"Take", "TakeValues", "TakeBytes", "TakeSpots", "TakeDouble", "Stepwise", "Count"};
    if (size == 0)
        return;
    const char* method = kMethods[data[0] % (sizeof kMethods / sizeof kMethods[0])];
    BitStream parameters(data + 1, size - 1);
    harness.Deliver(method, parameters);
    MonoCallsTests::Trace::Take();
}
