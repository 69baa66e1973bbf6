#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/RectTransform.h"
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {
        MakeClassImplementation<Ruvov::GameObject>(&Ruvov::GameObject::InitializeClass, nullptr,
                                                   &Ruvov::GameObject::CleanupClass),
        MakeClassImplementation<Ruvov::Component>(),
        MakeClassImplementation<Transform>(),
        MakeClassImplementation<UI::RectTransform>(),
        MakeClassImplementation<RecordingComponent>(&RecordingComponent::InitializeClass),
        MakeClassImplementation<PlainComponent>(),
    };
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
