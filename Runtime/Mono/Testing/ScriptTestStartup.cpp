#include "Runtime/Mono/Testing/ScriptTestStartup.h"

#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Mono/MonoClasses.h"

ObjectTestStartup MakeScriptTestStartup()
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    for (const ClassImplementation& implementation : GetLifecycleClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetMonoClassImplementations())
        startup.classes.push_back(implementation);
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return startup;
}
