// libFuzzer entry over avatar constant bytes (./build.sh fuzz).
#include "Runtime/Animation/Fuzz/Avatar/AvatarFuzzBody.h"
#include "Runtime/Base/Log.h"

#include <cstdarg>

namespace
{
int DiscardAvatarConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardAvatarConsoleOutput);
    return 0;
}

// Returns 0 for refused avatars too, so libFuzzer may keep such inputs in its corpus; the body's
// answer is not passed on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    animation_testing::FuzzAvatarInput(data, size);
    return 0;
}
