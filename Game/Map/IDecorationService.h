#pragma once
// BrenvikRuvov.Map.IDecorationService: pictures shown on the map's level
// spots (a friend's face on the level that friend reached). Only the query
// the level spots make is declared here; the services that answer it
// (friend pictures, downloaded textures) come with the map decorations.
#include <cstdint>
#include "ScriptAPI/Rendering/Sprite.h"

namespace BrenvikRuvov::Map
{
class IDecorationService
{
public:
    virtual ~IDecorationService() = default;
    // The picture for the level, or null when it has none.
    virtual Ref<DivivUvozev::Sprite> GetTexturePerLevel(int32_t level) = 0;
};
} // namespace BrenvikRuvov::Map
