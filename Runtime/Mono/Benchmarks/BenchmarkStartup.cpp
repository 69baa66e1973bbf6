#include "Runtime/Mono/Benchmarks/BenchmarkStartup.h"
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"

void StartBenchmarkObjects()
{
    static bool started = [] {
        ObjectTestStartup startup;
        startup.classes = GetSceneClassImplementations();
        for (const ClassImplementation& implementation : GetLifecycleClassImplementations())
            startup.classes.push_back(implementation);
        startup.classes.push_back(MakeClassImplementation<MonoBehaviour>(&MonoBehaviour::InitializeClass, nullptr,
                                                                         &MonoBehaviour::CleanupClass));
        startup.classes.push_back(MakeClassImplementation<TextAsset>());
        startup.classes.push_back(MakeClassImplementation<MonoScript>());
        startup.classes.push_back(MakeClassImplementation<MonoManager>());
        startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
        startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
        StartObjectTestEnvironment(startup);
        return true;
    }();
    (void)started;
}
