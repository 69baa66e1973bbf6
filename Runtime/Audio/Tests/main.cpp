#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/Tests/AudioSourceTestSupport.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Time/TimeClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    for (const ClassImplementation& implementation : GetLifecycleClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetTimeClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetAudioClassImplementations())
        startup.classes.push_back(implementation);
    startup.classes.push_back(MakeClassImplementation<RigidbodyStandIn>());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return RunObjectTests(argc, argv, startup);
}
