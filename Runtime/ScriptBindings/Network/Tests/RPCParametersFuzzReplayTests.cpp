// Replays the call-parameter fuzz body over the inputs the fuzzer kept and
// over seeded random parameters for every method.
#include <random>

#include "Runtime/Base/Testing/SavedFuzzInputs.h"
#include "Runtime/ScriptBindings/Network/Fuzz/RPCParametersFuzzBody.h"

#include <gtest/gtest.h>

TEST(RPCParametersFuzzReplay, SavedAndRandomParametersRunCleanly)
{
    NetworkScriptTests::NetworkScriptHarness harness(NetworkViewID{0, 12, 0});
    ReplaySavedFuzzInputs(FUZZ_CRASHES_DIR, [&](const std::uint8_t* data, std::size_t size) { FuzzRPCParametersInput(harness, data, size); });
    std::mt19937 random(1620);
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<std::uint8_t> input(1 + random() % 40);
        for (std::uint8_t& byte : input)
            byte = std::uint8_t(random());
        FuzzRPCParametersInput(harness, input.data(), input.size());
    }
}
