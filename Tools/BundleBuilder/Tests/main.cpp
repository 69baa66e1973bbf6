/*
 * Runs the bundle builder's tests with the runtime and its classes started. The class list joins
 * the player, animation, navigation and terrain classes with MotionUser, and goes to
 * RunObjectTests along with two GameObject callbacks for class start-up. The runtime's
 * initializations come before all this and its cleanups after it.
 */
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Testing/MotionUser.h"
#include "Runtime/Navigation/NavigationClasses.h"
#include "Runtime/Player/PlayerClasses.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Terrain/TerrainClasses.h"
#include "Tools/BundleBuilder/BundleBuilderEngine.h"

int main(int argc, char** argv)
{
    GetRuntimeInitializeAndCleanupTable().ExecuteInitializations();
    ObjectTestStartup startup;
    startup.classes = GetPlayerClassImplementations();
    for (const auto& list : {GetAnimationClassImplementations(), GetNavigationClassImplementations(), GetTerrainClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.classes.push_back(
        MakeClassImplementation<animation_testing::MotionUser>(&animation_testing::MotionUser::InitializeClass));
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    // The status is kept until after the cleanups, so they run for failed tests too.
    const int status = RunObjectTests(argc, argv, startup);
    GetRuntimeInitializeAndCleanupTable().ExecuteCleanups();
    return status;
}
