/*
 * Turns a map of texts into a bundle by writing settings, one scene and one JSON document per text
 * into a content folder, then running the bundle builder over that folder. The content folder is
 * not emptied first, so a caller can put more files there before the build, as the sound bundle
 * does. The overlay prefabs are plain JSON text, which reaches a bundle only when a caller writes
 * it into the content.
 */
#include "Game/Kit/Testing/KitResources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Game/Kit/Testing/KitBundles.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

bool BuildTextResourceBundle(const std::string& contentFolder, const std::string& bundleFolder,
                             const std::map<std::string, std::string>& texts, const std::string& extraObjects,
                             const std::vector<std::string>& tags)
{
    WriteKitManagers(contentFolder, {"Scenes/Kit.json"}, tags);
    // The extra objects are pasted in as they come, so they must be whole JSON objects parted by
    // commas, with none at the end; an empty string leaves an empty scene.
    WriteContentFile(contentFolder, "Scenes/Kit.json", "{\"objects\": [" + extraObjects + "]}");
    // Numbers the ids text0, text1 and so on in the map's key order, so two files of the same name
    // in different folders still get different ids.
    int index = 0;
    for (const auto& [path, text] : texts)
    {
        // The builder keys a resource by its file's path without the last
        // extension, so "ios/config.json" comes from "ios/config.json.json".
        const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        // The additional pair of braces makes "objects" a list holding one object. For the path
        // "ios/config.json" the asset's name is "config.json"; a path without a slash is used
        // whole.
        nlohmann::json document = {
            {"objects",
             {{{"class", "TextAsset"},
               {"id", "text" + std::to_string(index++)},
               {"fields", {{"m_Name", name}, {"m_Script", text}}}}}}};
        // Quotes and line breaks in the text are escaped by the dump, which throws if the text is
        // not valid UTF-8.
        WriteContentFile(contentFolder, "Resources/" + path + ".json", document.dump(2));
    }
    std::string output;
    const bool built = BuildKitBundle(contentFolder, bundleFolder, output);
    // A failed expectation does not leave the function, so the caller must still look at the
    // result before booting the bundle.
    EXPECT_TRUE(built) << output;
    return built;
}

const char kPlainOverlayPrefab[] = R"({"objects": [
  {"class": "GameObject", "name": "OverLayMsg", "components": [{"class": "Transform"}, {"class": "SpriteRenderer"}],
   "children": [
    {"class": "GameObject", "name": "Txt", "components": [{"class": "Transform"}, {"class": "TextMesh"}]},
    {"class": "GameObject", "name": "OkBtn", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "yesBtn", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "noBtn", "components": [{"class": "Transform"}]},
    {"class": "GameObject", "name": "LoadingAnim", "components": [{"class": "Transform"}]}]}
]})";

namespace
{
// The components follow a comma, so at least one must be given, and the name goes in unescaped. A
// y of 1 is written as 1.000000, which JSON reads as a number.
std::string OverlayChildJson(const char* name, float y, const std::string& components)
{
    return std::string(R"({"class": "GameObject", "name": ")") + name + R"(", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": )" + std::to_string(y) +
           R"(, "z": -0.5}}}, )" + components + "]}";
}
} // namespace

std::string OverlayPrefab(bool withNoButton)
{
    // The OK button's box is 2 wide and 1 high around y -2, so it spans y -2.5 to -1.5.
    std::string children = OverlayChildJson("Txt", 1, R"({"class": "TextMesh"})") + "," +
                           OverlayChildJson("OkBtn", -2, R"({"class": "SpriteRenderer"}, {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 2, "y": 1}}})") +
                           "," + OverlayChildJson("yesBtn", -3, R"({"class": "SpriteRenderer"})") + "," +
                           OverlayChildJson("LoadingAnim", 3, R"({"class": "SpriteRenderer"})");
    // Comes last and brings its own comma, so leaving it out keeps the list valid.
    if (withNoButton)
        children += "," + OverlayChildJson("noBtn", -4, R"({"class": "SpriteRenderer"})");
    return R"({"objects": [{"class": "GameObject", "name": "OverLayMsg", "components": [
        {"class": "SpriteRenderer"}], "children": [)" + children + "]}]}";
}
