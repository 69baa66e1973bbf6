#pragma once
// BrenvikRuvov.Map.MapDecorationService: a plain store of map decorations
// per level and per name, with a download of the numbered decoration
// textures 1 to 60 for a caller to start. The download's base address is
// the map content host and the bundle's folder of the local settings;
// without them the download logs once and ends.
#include <map>

#include "Game/Kit/ZQUSingleton.h"
#include "Game/Map/IDecorationService.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Dictionary.h"

namespace BrenvikRuvov::Map
{
class MapDecorationService : public ZQUSingleton<MapDecorationService>, public IDecorationService
{
public:
    static constexpr int32_t kNumberedTextures = 60;

    bool HasNewContent() const override { return _hasNewContent; }
    void set_HasNewContent(bool value) override { _hasNewContent = value; }
    IDecorationService* GetImplementation() override { return Instance().Get(); }
    Ref<DivivUvozev::Sprite> GetTexturePerLevel(int32_t level) override;
    void UpdateTexturePerLevel(int32_t level, Ref<DivivUvozev::Sprite> sprite) override;
    Ref<DivivUvozev::Sprite> GetTexturePerName(Ref<System::String> name) override;
    void UpdateTexturePerName(Ref<System::String> name, Ref<DivivUvozev::Sprite> sprite) override;
    void Init() {}
    // The numbered download; the service never starts it itself.
    Ref<System::Collections::IEnumerator> gettingTexturesCoro();

    // The settings' base address ("<host>/<bundle>/"), empty when either is unset.
    static std::string DecorationBaseAddress();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapDecorationService>& b);

private:
    std::map<int32_t, Ref<DivivUvozev::Sprite>> _texturesPerLevel;
    Ref<System::Collections::Generic::Dictionary<Ref<System::String>, Ref<DivivUvozev::Sprite>>> _texturesPerName =
        MakeRef<System::Collections::Generic::Dictionary<Ref<System::String>, Ref<DivivUvozev::Sprite>>>();
    bool _hasNewContent = false;
};

// A sprite of the whole texture, pivot at its centre, one pixel per unit.
Ref<DivivUvozev::Sprite> WholeTextureSprite(const Ref<DivivUvozev::Texture2D>& texture);
} // namespace BrenvikRuvov::Map
