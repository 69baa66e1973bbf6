// libFuzzer entry over the 2D physics readers and the world step; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include <cstdarg>

#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Physics2D/Fuzz/Physics2DFuzzBody.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
int DiscardConsoleOutput(int, const char*, va_list) { return 0; }
} // namespace

// Runs once before the first input, so the classes and the time manager set up here are shared by
// every input of the process.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Hooked before startup so that console output from startup is dropped as well.
    SetConsoleOutputHook(&DiscardConsoleOutput);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysics2DClassImplementations()});
    StartObjectTestEnvironment(startup);
    // Produced after the environment has started, because Object::Produce needs the TimeManager
    // class to be registered.
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    return 0;
}

// The ByteSource reader is chosen here; the result is 0 for any input, since failures show up as
// crashes or sanitizer reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzPhysics2DInput<ByteSource>(data, size);
    return 0;
}
