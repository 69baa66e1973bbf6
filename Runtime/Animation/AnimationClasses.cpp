#include "Runtime/Animation/AnimationClasses.h"

#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Motion.h"

std::vector<ClassImplementation> GetAnimationClassImplementations()
{
    return {MakeClassImplementation<Animation>(&Animation::InitializeClass, nullptr, &Animation::CleanupClass),
            MakeClassImplementation<AnimationClip>(&AnimationClip::InitializeClass, nullptr, &AnimationClip::CleanupClass),
            MakeClassImplementation<Motion>()};
}

void RegisterAnimationClassCallbacks()
{
    for (const ClassImplementation& implementation : GetAnimationClassImplementations())
        RegisterClassImplementation(implementation);
}
