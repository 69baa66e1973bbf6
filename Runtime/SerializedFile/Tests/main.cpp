#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    startup.classes.push_back(MakeClassImplementation<TextAsset>());
    startup.classes.push_back(MakeClassImplementation<TestMesh>());
    startup.classes.push_back(MakeClassImplementation<TestScriptBehaviour>());
    startup.classes.push_back(MakeClassImplementation<TestAudioClip>());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
