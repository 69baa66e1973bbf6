// libFuzzer entry over the audio clip's stored form and its load; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Fuzz/AudioClipFuzzBody.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"

namespace
{
int DiscardConsoleOutput(int, const char*, va_list) { return 0; }
std::string g_Companion;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardConsoleOutput);
    ObjectTestStartup startup;
    startup.classes = GetAudioClassImplementations();
    StartObjectTestEnvironment(startup);
    Object* manager = Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // A companion of 64 KB of a repeated pattern for offsets to point into.
    g_Companion = (std::filesystem::temp_directory_path() / "audio-clip-fuzz.resS").string();
    if (std::FILE* file = std::fopen(g_Companion.c_str(), "wb"))
    {
        for (int i = 0; i < 65536; ++i)
            std::fputc(i * 31, file);
        std::fclose(file);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzAudioClipInput<ByteSource>(data, size, g_Companion);
    return 0;
}
