// libFuzzer entry over controller and avatar constant bytes (./build.sh fuzz).
#include "Runtime/Animation/Fuzz/Controller/ControllerFuzzBody.h"
#include "Runtime/Base/Log.h"

#include <cstdarg>

namespace
{
int DiscardControllerConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardControllerConsoleOutput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    animation_testing::FuzzControllerInput(data, size);
    return 0;
}
