/*
 * Starts the physics test program: it gathers the lifecycle, time and physics classes, adds the
 * MessageRecorder class the tests use, and passes the list to the runner, whose result becomes the
 * exit code.
 */
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Physics/Tests/MessageRecorder.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetPhysicsClassImplementations()});
    startup.classes.push_back(MakeClassImplementation<MessageRecorder>(&MessageRecorder::InitializeClass));
    return RunObjectTests(argc, argv, startup);
}
