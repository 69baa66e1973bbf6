/*
 * Builds the class table entry for Sprite, with its initialization and cleanup callbacks, and
 * registers it when RegisterSpriteClasses is called.
 */
#include "Runtime/Graphics/Sprites/SpriteClasses.h"

#include "Runtime/Graphics/Sprites/Sprite.h"

std::vector<ClassImplementation> GetSpriteClassImplementations()
{
    return {MakeClassImplementation<Sprite>(&Sprite::InitializeClass, nullptr, &Sprite::CleanupClass)};
}

void RegisterSpriteClasses()
{
    for (const ClassImplementation& implementation : GetSpriteClassImplementations())
        RegisterClassImplementation(implementation);
}
