/*
 * Adds the two test components to the scene's startup classes, which must happen before
 * RunObjectTests receives the startup and runs the tests.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<RecordingComponent>(&RecordingComponent::InitializeClass));
    startup.classes.push_back(MakeClassImplementation<PlainComponent>());
    return RunObjectTests(argc, argv, startup);
}
