// libFuzzer entry over light-probe bytes (./build.sh fuzz).
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Effects/Fuzz/LightProbesFuzzBody.h"

#include <cstdarg>

namespace
{
int DiscardProbeConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

// libFuzzer calls this once before the first input, so the silenced console and the object
// environment serve every later run. LightProbes is the one class registered because it is the one
// FuzzLightProbesInput produces.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardProbeConsoleOutput);
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<LightProbes>()};
    StartObjectTestEnvironment(startup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzLightProbesInput(data, size);
    return 0;
}
