/*
 * Starts the test program: takes the scene tests' startup settings, adds four more classes to them
 * and returns the result of RunObjectTests as the exit code.
 */
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<TextAsset>());
    startup.classes.push_back(MakeClassImplementation<TestMesh>());
    startup.classes.push_back(MakeClassImplementation<TestScriptBehaviour>());
    startup.classes.push_back(MakeClassImplementation<TestAudioClip>());
    return RunObjectTests(argc, argv, startup);
}
