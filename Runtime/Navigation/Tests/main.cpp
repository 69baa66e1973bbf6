/*
 * Runs the navigation tests in an environment made from the lifecycle, time and navigation
 * classes.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Navigation/NavigationClasses.h"
#include "Runtime/Navigation/Tests/TransformChangeHook.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup(
        {GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetNavigationClassImplementations()});
    // The hook class joins the list before RunObjectTests receives it, so tests can create it like
    // an engine class.
    startup.classes.push_back(MakeClassImplementation<TransformChangeHook>(&TransformChangeHook::InitializeClass));
    return RunObjectTests(argc, argv, startup);
}
