// libFuzzer entry: arbitrary parameters of script calls from a connected
// player (./build.sh fuzz).
#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Network/Fuzz/RPCParametersFuzzBody.h"

#include <cstdarg>

namespace
{
int DiscardConsoleOutput(int, const char*, va_list) { return 0; }
// Kept for the life of the process: its teardown needs the class registry,
// which the exit's static destruction may already have taken down.
NetworkScriptTests::NetworkScriptHarness* gHarness = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardConsoleOutput);
    gHarness = new NetworkScriptTests::NetworkScriptHarness(NetworkViewID{0, 12, 0});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzRPCParametersInput(*gHarness, data, size);
    return 0;
}
