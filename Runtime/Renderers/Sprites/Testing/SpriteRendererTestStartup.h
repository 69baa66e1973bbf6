/*
 * Builds the class list for sprite tests by extending the scene's list with textures, sprites,
 * materials and renderers.
 */
#pragma once
// Test support: the engine classes the sprite renderer tests and
// benchmarks start with.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Materials/MaterialClasses.h"

inline ObjectTestStartup MakeSpriteRendererTestStartup()
{
    // The scene's own classes stay at the front, and the rest are appended in the order written
    // below.
    ObjectTestStartup startup = MakeSceneTestStartup();
    startup.classes.push_back(MakeClassImplementation<Texture2D>());
    // The four functions must return the same type for this braced list to compile.
    for (const auto& list : {GetSpriteClassImplementations(), GetMaterialClassImplementations(),
                             GetRendererClassImplementations(), GetSpriteRendererClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    return startup;
}
