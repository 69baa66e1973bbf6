/*
 * Assembles the classes and message set-up hooks that a scene test process starts with.
 */
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"

ObjectTestStartup MakeSceneTestStartup(std::initializer_list<std::vector<ClassImplementation>> lists)
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    for (const std::vector<ClassImplementation>& list : lists)
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    // Runs after the class callbacks because those may register handlers themselves, as
    // CollisionRecorder::InitializeClass does.
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return startup;
}
