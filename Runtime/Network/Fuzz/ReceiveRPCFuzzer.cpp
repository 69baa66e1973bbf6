// libFuzzer entry: arbitrary script-call parameters through the views'
// call handler (./build.sh fuzz).
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Network/Fuzz/NetworkFuzzBodies.h"
#include "Runtime/Network/NetworkClasses.h"

#include <cstdarg>

namespace
{
int DiscardConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardConsoleOutput);
    // Views are behaviours: the scene's classes come first.
    StartObjectTestEnvironment(MakeSceneTestStartup({GetNetworkClassImplementations()}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzReceiveRPCInput(data, size);
    return 0;
}
