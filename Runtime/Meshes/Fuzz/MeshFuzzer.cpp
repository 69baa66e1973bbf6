// libFuzzer entry over the vertex data and mesh readers; built outside the
// normal build with clang's -fsanitize=fuzzer,address,undefined.
#include <cstdarg>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Meshes/Fuzz/MeshFuzzBody.h"

namespace
{
int DiscardMeshConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardMeshConsoleOutput);
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    StartObjectTestEnvironment(startup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzMeshInput<ByteSource>(data, size);
    return 0;
}
