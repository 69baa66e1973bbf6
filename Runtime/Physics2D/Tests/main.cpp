/*
 * Starts the object test runner with a scene setup holding the lifecycle, time and 2D physics
 * classes, adds the test class MessageRecorder2D before the runner receives the setup, and returns
 * the runner's result as exit code.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Physics2D/Tests/MessageRecorder2D.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysics2DClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<MessageRecorder2D>(&MessageRecorder2D::InitializeClass));
    return RunObjectTests(argc, argv, startup);
}
