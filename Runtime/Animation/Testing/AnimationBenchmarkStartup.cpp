/*
 * Brings the engine up on the first call and does nothing on later ones, because the whole start
 * is the initializer of a function-local static. Memory, the runtime initializations, the object
 * environment and the time manager come up in that order.
 */
#include "Runtime/Animation/Testing/AnimationBenchmarkStartup.h"

#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

namespace animation_testing
{
void EnsureAnimationBenchmarkEnvironment()
{
    static const bool started = [] {
        // Memory comes first, since the steps after it allocate.
        InitializeMemory();
        ExecuteRuntimeInitializations();
        ObjectTestStartup startup;
        for (const auto& list : {GetSceneClassImplementations(), GetLifecycleClassImplementations(), GetTimeClassImplementations(),
                                 GetAnimationClassImplementations()})
            startup.classes.insert(startup.classes.end(), list.begin(), list.end());
        StartObjectTestEnvironment(startup);
        // The time manager is produced by class ID, so this has to wait until the class lists
        // above are registered.
        SetManagerPtrInContext(ManagerContext::kTimeManager,
                               Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        return true;
    }();
    (void)started;
}
} // namespace animation_testing
