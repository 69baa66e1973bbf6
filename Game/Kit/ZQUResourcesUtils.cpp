/*
 * Opens text assets packed with the build and hands them out as a reader or as a parsed JSON
 * object. GetDictionaryFromJsonFile builds on OpenTextFile, so both share the same lookup and the
 * same null result for a missing asset.
 */
#include "Game/Kit/ZQUResourcesUtils.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Rendering/TextAsset.h"

namespace BrenvikRuvov
{
namespace
{
// "config" for "ios/config.json": no folders, no last extension.
Ref<System::String> BareResourceName(const std::string& path)
{
    // A path without a slash is taken whole. Only the last dot counts, so "a/config.v2.json"
    // becomes "config.v2".
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return System::String::New(name);
}
} // namespace

Ref<System::IO::StringReader> ZQUResourcesUtils::OpenTextFile(String path)
{
    using DivivUvozev::Resources;
    using DivivUvozev::TextAsset;
    DivivUvozev::Debug::Log(KitText::Join("Loading resource text file  ", path));
    Ref<TextAsset> asset = Resources::Load<TextAsset>(path);
    // The full path is tried first, so an asset in the named folder wins over one found by bare
    // name. The check on path keeps ToUTF8 from being called on null.
    if (asset == nullptr && path.Get())
        asset = Resources::Load<TextAsset>(BareResourceName(path->ToUTF8()));
    DivivUvozev::Debug::Log(KitText::Join("Loading resource text file  ", asset == nullptr ? nullptr : asset->text()));
    if (asset == nullptr)
        return nullptr;
    return System::IO::StringReader::New(asset->text());
}

Ref<Brenvik::Plugins::ZOLT::JsonObject> ZQUResourcesUtils::GetDictionaryFromJsonFile(String path)
{
    Ref<System::IO::StringReader> reader = OpenTextFile(std::move(path));
    if (!reader.Get())
        return nullptr;
    // The whole text is parsed before the reader is closed; the cast below then turns any other
    // kind of document, such as an array, into null.
    Ref<System::Object> tree = Brenvik::Plugins::ZOLT::Json::Deserialize(reader->ReadToEnd());
    reader->Close();
    return Ref<Brenvik::Plugins::ZOLT::JsonObject>(dynamic_cast<Brenvik::Plugins::ZOLT::JsonObject*>(tree.Get()));
}

void ZQUResourcesUtils::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUResourcesUtils>& b)
{
    b.Name("BrenvikRuvov", "ZQUResourcesUtils")
        .Method<&ZQUResourcesUtils::OpenTextFile>("OpenTextFile")
        .Method<&ZQUResourcesUtils::GetDictionaryFromJsonFile>("GetDictionaryFromJsonFile");
}
} // namespace BrenvikRuvov
