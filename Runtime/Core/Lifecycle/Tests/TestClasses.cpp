#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"

std::vector<ClassImplementation> GetTestClassImplementations()
{
    return {MakeClassImplementation<TestBehaviour>()};
}
