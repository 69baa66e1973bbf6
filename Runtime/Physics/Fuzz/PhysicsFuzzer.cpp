// libFuzzer entry over the 3D physics readers and the fixed step; built
// outside the normal build with clang's -fsanitize=fuzzer,address,undefined.
#include <cstdarg>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Physics/Fuzz/PhysicsFuzzBody.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// Drops console text, such as the error a hinge joint logs for each limit out of range.
int DiscardPhysicsConsole(int, const char*, va_list) { return 0; }
} // namespace

// libFuzzer calls this once, before the first input. Classes must be started before
// Object::Produce can make the managers, and both managers stay in their slots for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetConsoleOutputHook(&DiscardPhysicsConsole);
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysicsClassImplementations()});
    StartObjectTestEnvironment(startup);
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Object* manager = Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // No stored data is read into this manager, so Reset gives it its defaults before it wakes.
    manager->Reset();
    SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return 0;
}

// Runs once per input in the same process, so each input meets the managers the earlier ones used.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzPhysicsInput<ByteSource>(data, size);
    return 0;
}
