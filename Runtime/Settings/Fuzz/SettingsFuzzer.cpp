// libFuzzer entry over the settings managers' readers; built by run.sh only.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Settings/Fuzz/SettingsFuzzBody.h"
#include "Runtime/Settings/SettingsClasses.h"

#include <cstdarg>

namespace
{
int DiscardConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

// libFuzzer calls this once before the first input; FuzzSettingsInput needs the classes registered
// by then.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Set first, so messages from the start-up are dropped as well.
    SetConsoleOutputHook(&DiscardConsoleOutput);
    ObjectTestStartup startup;
    startup.classes = GetSettingsClassImplementations();
    StartObjectTestEnvironment(startup);
    return 0;
}

// Returning 0 lets libFuzzer keep the input in its corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSettingsInput(data, size);
    return 0;
}
