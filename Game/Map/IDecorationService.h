#pragma once
// BrenvikRuvov.Map.IDecorationService: pictures that decorate the map's
// level buttons, per level number and per name.
#include <cstdint>

#include "ScriptAPI/Rendering/Sprite.h"

namespace BrenvikRuvov::Map
{
class IDecorationService
{
public:
    virtual ~IDecorationService() = default;
    virtual bool HasNewContent() const = 0;
    virtual void set_HasNewContent(bool value) = 0;
    virtual IDecorationService* GetImplementation() = 0;
    // Null when the level (or name) has no decoration.
    virtual Ref<DivivUvozev::Sprite> GetTexturePerLevel(int32_t level) = 0;
    virtual void UpdateTexturePerLevel(int32_t level, Ref<DivivUvozev::Sprite> sprite) = 0;
    virtual Ref<DivivUvozev::Sprite> GetTexturePerName(Ref<System::String> name) = 0;
    virtual void UpdateTexturePerName(Ref<System::String> name, Ref<DivivUvozev::Sprite> sprite) = 0;
};
} // namespace BrenvikRuvov::Map
