#include "Runtime/Graphics/TextureRegistry.h"

#include <map>

namespace
{
std::map<TextureID, Texture*>& Registry()
{
    static std::map<TextureID, Texture*> registry;
    return registry;
}
} // namespace

void RegisterTextureID(TextureID id, Texture* texture) { Registry().emplace(id, texture); }

void UnregisterTextureID(TextureID id) { Registry().erase(id); }

Texture* FindTextureWithID(TextureID id)
{
    auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : found->second;
}
