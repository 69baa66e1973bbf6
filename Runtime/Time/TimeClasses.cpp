/*
 * Names TimeManager as the module's one class; registration walks the same list, so the two agree.
 */
#include "Runtime/Time/TimeClasses.h"

#include "Runtime/Time/TimeManager.h"

std::vector<ClassImplementation> GetTimeClassImplementations() { return {MakeClassImplementation<TimeManager>()}; }

void RegisterTimeClasses()
{
    for (const ClassImplementation& implementation : GetTimeClassImplementations())
        RegisterClassImplementation(implementation);
}
