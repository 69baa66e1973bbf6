/*
 * Lists the animation module's engine classes with their start-up and cleanup functions and hands
 * each one to the class table. A static object at file scope ties the binding cache's creation and
 * teardown to the runtime's own initialization and cleanup.
 */
#include "Runtime/Animation/AnimationClasses.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"

// The binding cache is a process-wide table made before the classes start,
// so the handlers their initialization registers land in it.
static RegisterRuntimeInitializeAndCleanup sRegisterBindingCache(&InitializeAnimationBindingCache,
                                                                 &CleanupAnimationBindingCache, kRuntimeOrderDefault);

// Null or omitted slots mean the class has no work at that stage. The order is not base-first:
// AnimationClip stands ahead of Motion, the class it derives from.
std::vector<ClassImplementation> GetAnimationClassImplementations()
{
    return {MakeClassImplementation<Animation>(&Animation::InitializeClass, nullptr, &Animation::CleanupClass),
            MakeClassImplementation<AnimationClip>(&AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass),
            MakeClassImplementation<Motion>(),
            MakeClassImplementation<Avatar>(),
            MakeClassImplementation<RuntimeAnimatorController>(),
            MakeClassImplementation<AnimatorController>(&AnimatorController::InitializeClass),
            MakeClassImplementation<AnimatorOverrideController>(&AnimatorOverrideController::InitializeClass),
            MakeClassImplementation<Animator>(&Animator::InitializeClass, nullptr, &Animator::CleanupClass)};
}

void RegisterAnimationClassCallbacks()
{
    // The list is built anew on each call; the loop keeps that temporary alive until it ends.
    for (const ClassImplementation& implementation : GetAnimationClassImplementations())
        RegisterClassImplementation(implementation);
}
