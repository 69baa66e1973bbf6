#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    startup.classes.push_back(MakeClassImplementation<RecordingComponent>(&RecordingComponent::InitializeClass));
    startup.classes.push_back(MakeClassImplementation<PlainComponent>());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
