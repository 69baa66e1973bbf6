/*
 * Runs the tests on the scene start-up with MotionUser added, the class that UserListTest creates
 * by class ID.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Utilities/Tests/UtilitiesTestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<MotionUser>(&MotionUser::InitializeClass));
    return RunObjectTests(argc, argv, startup);
}
