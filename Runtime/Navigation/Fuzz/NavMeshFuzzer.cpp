// libFuzzer entry over the NavMesh asset's stored form and its load; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Navigation/Fuzz/NavMeshFuzzBody.h"
#include "Runtime/Navigation/NavigationClasses.h"

#include <cstdarg>

namespace
{
int DiscardNavMeshFuzzOutput(int, const char*, va_list) { return 0; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardNavMeshFuzzOutput);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetNavigationClassImplementations()});
    StartObjectTestEnvironment(startup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzNavMeshInput(data, size);
    return 0;
}
