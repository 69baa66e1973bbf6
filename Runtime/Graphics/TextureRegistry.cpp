#include "Runtime/Graphics/TextureRegistry.h"

#include <map>

namespace
{
std::map<TextureID, Texture*>* gRegistry = nullptr;
} // namespace

void CreateTextureRegistry()
{
    if (gRegistry == nullptr)
        gRegistry = new std::map<TextureID, Texture*>();
}

void DestroyTextureRegistry()
{
    delete gRegistry;
    gRegistry = nullptr;
}

void RegisterTextureID(TextureID id, Texture* texture)
{
    if (gRegistry != nullptr)
        gRegistry->emplace(id, texture);
}

void UnregisterTextureID(TextureID id)
{
    if (gRegistry != nullptr)
        gRegistry->erase(id);
}

Texture* FindTextureWithID(TextureID id)
{
    if (gRegistry == nullptr)
        return nullptr;
    auto found = gRegistry->find(id);
    return found == gRegistry->end() ? nullptr : found->second;
}
