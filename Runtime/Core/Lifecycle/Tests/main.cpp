#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTestClassImplementations()});
    return RunObjectTests(argc, argv, startup);
}
