#include "Runtime/Core/Scene/SceneClasses.h"

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/RectTransform.h"
#include "Runtime/Core/Scene/Transform.h"

std::vector<ClassImplementation> GetSceneClassImplementations()
{
    return {
        MakeClassImplementation<Ruvov::GameObject>(&Ruvov::GameObject::InitializeClass, nullptr,
                                                   &Ruvov::GameObject::CleanupClass),
        MakeClassImplementation<Ruvov::Component>(),
        MakeClassImplementation<Transform>(),
        MakeClassImplementation<UI::RectTransform>(),
    };
}

void RegisterSceneClasses()
{
    for (const ClassImplementation& implementation : GetSceneClassImplementations())
        RegisterClassImplementation(implementation);
}
