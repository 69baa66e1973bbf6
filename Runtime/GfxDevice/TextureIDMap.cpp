/*
 * Keeps the ID-to-handle map inside the graphics services and guards each access with IsUsableID,
 * so calls before Initialize or with a marker ID fail quietly.
 */
#include "Runtime/GfxDevice/TextureIDMap.h"

#include "Runtime/GfxDevice/GraphicsServices.h"

namespace
{
constexpr TextureID kEmptyID = -1;
constexpr TextureID kDeletedID = -2;

std::unique_ptr<TextureIDHandleMap>& Map() { return GetGraphicsServices().resourceIDs.textureHandles; }

bool IsUsableID(const std::unique_ptr<TextureIDHandleMap>& map, TextureID id)
{
    return map && id != kEmptyID && id != kDeletedID;
}
} // namespace

void TextureIDMap::Initialize()
{
    std::unique_ptr<TextureIDHandleMap>& map = Map();
    if (map)
        return;
    // Both marker keys are set before the map can take its first entry.
    map = std::make_unique<TextureIDHandleMap>();
    map->set_empty_key(kEmptyID);
    map->set_deleted_key(kDeletedID);
}

bool TextureIDMap::IsInitialized() { return Map() != nullptr; }

bool TextureIDMap::Set(TextureID id, TextureHandle handle)
{
    std::unique_ptr<TextureIDHandleMap>& map = Map();
    // This check also covers a null map, so it must come before the dereference.
    if (!IsUsableID(map, id))
        return false;
    (*map)[id] = handle;
    return true;
}

TextureHandle TextureIDMap::Query(TextureID id)
{
    const std::unique_ptr<TextureIDHandleMap>& map = Map();
    // 0 stands for refused and for not found alike; a stored 0 looks the same.
    if (!IsUsableID(map, id))
        return 0;
    auto found = map->find(id);
    return found != map->end() ? found->second : 0;
}

void TextureIDMap::Remove(TextureID id)
{
    std::unique_ptr<TextureIDHandleMap>& map = Map();
    if (IsUsableID(map, id))
        map->erase(id);
}
