/*
 * Keeps decoration sprites in two separate stores, one by level number and one by name, and can
 * fill the level store by download. The download coroutine builds its base address from the local
 * settings, fetches the numbered textures one after another and puts each as a sprite under its
 * number. The name store is filled only through its own update method.
 */
#include "Game/Map/MapDecorationService.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/WWW.h"

namespace BrenvikRuvov::Map
{
namespace
{
std::string DecorationSetting(const char* key)
{
    return KitText::Of(ZQULocalConfig::Instance()->GetValue(System::String::New(key), System::String::Empty()));
}
} // namespace

Ref<DivivUvozev::Sprite> WholeTextureSprite(const Ref<DivivUvozev::Texture2D>& texture)
{
    const DivivUvozev::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Pivot values are fractions of the rectangle, so 0.5 and 0.5 is the middle. At one pixel per
    // unit a 256 by 128 texture gives a sprite 256 by 128 units large. The texture must not be
    // null, as its size is read first.
    return DivivUvozev::Sprite::Create(texture, whole, {0.5f, 0.5f}, 1.0f);
}

std::string MapDecorationService::DecorationBaseAddress()
{
    const std::string host = DecorationSetting(ZQURemoteConfigAsFile::S3_CLOUD_FRONT_DOMAIN_KEY);
    const std::string bundle = DecorationSetting(ZQURemoteConfigAsFile::BUNDLE_IDENTIFIER);
    // Both parts are needed for a usable address. The empty string is the signal on which the
    // coroutine ends before any request.
    if (host.empty() || bundle.empty())
        return std::string();
    return host + "/" + bundle + "/";
}

Ref<DivivUvozev::Sprite> MapDecorationService::GetTexturePerLevel(int32_t level)
{
    // Looks up with find because indexing the map would add an empty entry for each level asked
    // about. An unknown level answers null.
    const auto found = _texturesPerLevel.find(level);
    return found != _texturesPerLevel.end() ? found->second : nullptr;
}

void MapDecorationService::UpdateTexturePerLevel(int32_t level, Ref<DivivUvozev::Sprite> sprite)
{
    // A second sprite for the same level replaces the first.
    _texturesPerLevel[level] = std::move(sprite);
}

Ref<DivivUvozev::Sprite> MapDecorationService::GetTexturePerName(Ref<System::String> name)
{
    Ref<DivivUvozev::Sprite> sprite;
    // A null name skips the dictionary, so the answer is the null the sprite starts with.
    if (name != nullptr)
        _texturesPerName->TryGetValue(name, sprite);
    return sprite;
}

void MapDecorationService::UpdateTexturePerName(Ref<System::String> name, Ref<DivivUvozev::Sprite> sprite)
{
    _texturesPerName->Set(name, std::move(sprite));
}

Ref<System::Collections::IEnumerator> MapDecorationService::gettingTexturesCoro()
{
    // Read once, before the loop; a setting changed while the download runs does not affect the
    // remaining requests.
    const std::string base = DecorationBaseAddress();
    if (base.empty())
    {
        DivivUvozev::Debug::LogWarning(System::String::New(
            "MapDecorationService: \"s3CloudFrontDomain\" or \"bundleIdentifier\" is not set; no decorations are "
            "downloaded"));
        co_return;
    }
    for (int32_t n = 1; n <= kNumberedTextures; ++n)
    {
        // Number 7 asks for "<host>/<bundle>/7/texture.png".
        Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(System::String::New(base + std::to_string(n) + "/texture.png").Get());
        // Hands the request to whoever runs the coroutine. The error and the texture are read only
        // after it resumes here, so the requests run one at a time.
        co_yield www;
        const Ref<System::String> error = www->error();
        Ref<DivivUvozev::Texture2D> texture = (error == nullptr || error->Length() == 0) ? www->texture() : nullptr;
        // A failed number is passed over without a log line: the level keeps the sprite it had, if
        // any, and the loop goes on to the next number.
        if (texture == nullptr)
            continue;
        Ref<DivivUvozev::Sprite> sprite = WholeTextureSprite(texture);
        DivivUvozev::Debug::Log(System::String::New("Got Texture " + std::to_string(n) + " - " +
                                                    std::to_string(sprite->texture()->width())));
        UpdateTexturePerLevel(n, sprite);
    }
}

void MapDecorationService::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapDecorationService>& b)
{
    using S = MapDecorationService;
    b.Name("BrenvikRuvov.Map", "MapDecorationService")
        .Base<ZQUSingleton<MapDecorationService>>()
        .Implements<IDecorationService>()
        .NativeMembers<&S::_texturesPerLevel>()
        .Method<&S::Init>("Init")
        .Method<&S::GetTexturePerLevel>("GetTexturePerLevel")
        .Method<&S::UpdateTexturePerLevel>("UpdateTexturePerLevel")
        .Method<&S::GetTexturePerName>("GetTexturePerName")
        .Method<&S::UpdateTexturePerName>("UpdateTexturePerName")
        .Method<&S::gettingTexturesCoro>("gettingTexturesCoro");
}
} // namespace BrenvikRuvov::Map
