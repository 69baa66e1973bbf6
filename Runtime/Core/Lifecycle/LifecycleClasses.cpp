/*
 * Lists Behaviour with its initialise and cleanup functions, and the delayed-call manager with no
 * functions passed for it.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"

std::vector<ClassImplementation> GetLifecycleClassImplementations()
{
    return {
        MakeClassImplementation<Behaviour>(&Behaviour::InitializeClass, nullptr, &Behaviour::CleanupClass),
        MakeClassImplementation<DelayedCallManager>(),
    };
}
