#pragma once
// Test support: the engine classes the sprite renderer tests and
// benchmarks start with.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Materials/MaterialClasses.h"

inline ObjectTestStartup MakeSpriteRendererTestStartup()
{
    ObjectTestStartup startup;
    startup.classes = GetSceneClassImplementations();
    startup.classes.push_back(MakeClassImplementation<Texture2D>());
    for (const auto& list : {GetSpriteClassImplementations(), GetMaterialClassImplementations(),
                             GetRendererClassImplementations(), GetSpriteRendererClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.afterInitializeAllClasses = &Ruvov::GameObject::InitializeMessageIdentifiers;
    startup.afterCallInitializeClass = &Ruvov::GameObject::InitializeMessageHandlers;
    return startup;
}
