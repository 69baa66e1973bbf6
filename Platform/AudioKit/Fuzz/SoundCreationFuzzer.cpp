// libFuzzer entry over sound creation of every type and a short mix; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Platform/AudioKit/Fuzz/SoundCreationFuzzBody.h"

namespace
{
AudioKit::System* g_System = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AudioKit::CreateSystem(&g_System);
    g_System->SetOutput(AudioKit::kOutputNoSound);
    g_System->Init(100, 0, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AudioKitFuzz::CreateAndPlay(*g_System, data, size);
    return 0;
}
