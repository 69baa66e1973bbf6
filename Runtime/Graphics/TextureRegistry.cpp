/*
 * Each call goes to one map shared by the whole process and first checks that the map exists, so
 * registering, unregistering and finding have no effect or return null before it is created and
 * after it is destroyed.
 */
#include "Runtime/Graphics/TextureRegistry.h"

#include "Runtime/Base/ManagerSlot.h"

#include <map>

namespace
{
ManagerSlot<std::map<TextureID, Texture*>> gRegistry;
}

void CreateTextureRegistry()
{
    gRegistry.GetOrCreate();
}

void DestroyTextureRegistry()
{
    gRegistry.Destroy();
}

void RegisterTextureID(TextureID id, Texture* texture)
{
    if (gRegistry.Exists())
        gRegistry.Get().emplace(id, texture);
}

void UnregisterTextureID(TextureID id)
{
    if (gRegistry.Exists())
        gRegistry.Get().erase(id);
}

Texture* FindTextureWithID(TextureID id)
{
    if (!gRegistry.Exists())
        return nullptr;
    auto found = gRegistry.Get().find(id);
    return found == gRegistry.Get().end() ? nullptr : found->second;
}
