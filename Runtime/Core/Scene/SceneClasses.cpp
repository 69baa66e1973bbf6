/*
 * Lists the scene's class implementations and declares each to the class table. GameObject is the
 * one entry given explicit callbacks.
 */
#include "Runtime/Core/Scene/SceneClasses.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/RectTransformStandIn.h"
#include "Runtime/Core/Scene/Transform.h"

std::vector<ClassImplementation> GetSceneClassImplementations()
{
    return {
        MakeClassImplementation<Ruvov::GameObject>(&Ruvov::GameObject::InitializeClass, nullptr,
                                                   &Ruvov::GameObject::CleanupClass),
        MakeClassImplementation<Ruvov::Component>(),
        MakeClassImplementation<Transform>(),
        MakeClassImplementation<RectTransformStandIn>(),
    };
}

void RegisterSceneClasses()
{
    // The list is a temporary; the range-for keeps it alive until the loop ends.
    for (const ClassImplementation& implementation : GetSceneClassImplementations())
        RegisterClassImplementation(implementation);
}
