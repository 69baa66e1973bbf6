// The player on a bundle whose first level refers to objects its shared
// assets no longer hold: a sprite gone (its renderer draws nothing), the
// texture of a level's sprite gone (that sprite draws nothing) and a shader
// gone (its material draws with the error shader); the frames go on.
// The bundle is the default content plus those two objects, its shared
// assets then replaced by the ones built without them.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

constexpr int kBrokenScreenWidth = 384;
constexpr int kBrokenScreenHeight = 512;

// Two objects at the level's root, 25 screen pixels a unit: the unshipped
// sprite left of the centre, the hero right of it with a material of the
// level whose shader is unshipped, queued after the transparent sprites so
// that the error shader's opaque quad stays in sight.
const char* kBrokenObjects = R"(,
    {"class": "Material", "id": "unshippedMaterial", "fields": {"m_Name": "Unshipped Material", "m_Shader": {"ref": "unshippedShader"}, "m_CustomRenderQueue": 4000}},
    {"class": "GameObject", "name": "Unshipped Sprite", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": -4, "y": 0, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "unshippedSprite"},
            "m_Materials": [{"ref": "spritesDefaultMaterial"}], "m_SortingOrder": 20}}]},
    {"class": "Sprite", "id": "texturelessSprite", "fields": {"m_Name": "Textureless"}, "sprite": {"texture": "unshippedTexture", "rect": [0, 0, 32, 48]}},
    {"class": "GameObject", "name": "Textureless Sprite", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": -4, "y": 3, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "texturelessSprite"},
            "m_Materials": [{"ref": "spritesDefaultMaterial"}], "m_SortingOrder": 20}}]},
    {"class": "GameObject", "name": "Shaderless Hero", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 4, "y": 0, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "heroSprite"},
            "m_Materials": [{"ref": "unshippedMaterial"}], "m_SortingOrder": 20}}]}
  ]
})";

const char* kUnshippedAssets = R"({"objects": [
    {"class": "Texture2D", "id": "unshippedTexture", "image": "../Images/Classroom.png"},
    {"class": "Sprite", "id": "unshippedSprite", "sprite": {"texture": "classroomAtlas", "rect": [312, 0, 32, 48]}},
    {"class": "Shader", "id": "unshippedShader", "fields": {"m_Name": "Unshipped/Shader",
        "m_Script": {"textFile": "../BuiltinResources/Shaders/Sprites-Default.shader"}}}
]})";

} // namespace

TEST(BrokenLevel, MissingSpriteAndShaderLeaveTheFramesGoingOn)
{
    TempFolder folder;
    const fs::path whole = folder / "Whole", shipped = folder / "Shipped";
    for (const fs::path& content : {whole, shipped})
        CopyContentForBuilderTests(RUVOV_CONTENT_DIR, content);
    std::stringstream scene;
    scene << std::ifstream(whole / "Scenes/Main.json").rdbuf();
    std::string text = scene.str();
    const std::size_t end = text.rfind(']');
    ASSERT_NE(std::string::npos, end);
    text = text.substr(0, end);
    text = text.substr(0, text.find_last_not_of(" \n") + 1) + kBrokenObjects;
    WriteContentFile(whole, "Scenes/Main.json", text);
    WriteContentFile(whole, "Assets/Unshipped.json", kUnshippedAssets);
    BuildBundle(whole, folder / "Bundle");
    BuildBundle(shipped, folder / "ShippedBundle");
    fs::copy_file(folder / "ShippedBundle/Data/sharedassets0.assets", folder / "Bundle/Data/sharedassets0.assets",
                  fs::copy_options::overwrite_existing);

    const PlayerRun run = RunPlayerOnBundle(folder / "Bundle", folder.Path(), kBrokenScreenWidth, kBrokenScreenHeight, 3);
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("player: 3 frames")) << run.out;

    PlayerFrame frame;
    ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(folder.Path(), 2), frame));
    ASSERT_EQ(kBrokenScreenWidth, frame.width);
    // The hero's middle in the error shader's magenta; where the unshipped
    // sprite and the sprite of the unshipped texture would be, the classroom
    // wall behind them.
    EXPECT_TRUE(frame.Is(292, 210, 255, 0, 255));
    EXPECT_FALSE(frame.Is(92, 210, 255, 0, 255));
    for (const int y : {160, 210})
    {
        const std::uint8_t* wall = frame.At(40, y);
        EXPECT_TRUE(frame.Is(92, y, wall[0], wall[1], wall[2])) << y;
    }

    // Each reference to an object its file does not hold is logged once,
    // naming the missing object and its referrer; none of the reading
    // failures is logged for it.
    std::size_t missing = 0;
    for (std::size_t at = run.out.find("is missing; "); at != std::string::npos; at = run.out.find("is missing; ", at + 1))
        ++missing;
    EXPECT_EQ(3u, missing) << run.out;
    for (const char* referrer : {"SpriteRenderer of 'Unshipped Sprite' refers to it.", "Sprite 'Textureless' refers to it.",
                                 "Material 'Unshipped Material' refers to it."})
        EXPECT_NE(std::string::npos, run.out.find(std::string("in 'sharedassets0.assets' is missing; ") + referrer))
            << referrer << "\n" << run.out;
    for (const char* message : {"Could not produce class with ID", "Mismatched serialization", "because it is corrupted",
                                "can't find object on disk", "could not be loaded"})
        EXPECT_EQ(std::string::npos, run.out.find(message)) << message << "\n" << run.out;
}
