// Procedural materials in the player: the default content plus two sprites
// drawn with procedural materials whose shader samples the material's own
// texture. One texture holds baked pixels (opaque green), the other none, so
// it shows the one-pixel placeholder (opaque blue) until a generation would
// replace it. The package comes from a package file of the content.
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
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

// Copies the content folder to a temporary place, adds two objects to its main scene along with
// the assets, shader and package they need, then builds a bundle and runs the player on it. The
// check is made on a frame the player wrote, by counting pure green and pure blue pixels in its
// left and right halves. The ids and file names in the JSON texts below must agree with each other
// and with the files the test writes, since the builder joins them by name.
constexpr int kProceduralScreenWidth = 384;
constexpr int kProceduralScreenHeight = 512;

// Texture and material name each other: the texture through m_SubstanceMaterial, the material
// through m_Textures and its _ProcTex entry, so an id has to be changed in all these places. The
// baked data is 2 x 2 pixels of 4 bytes, 16 values in all, each pixel 0, 255, 0, 255. The empty
// texture has neither m_BakedData nor m_BakedParameters. Both texture UIDs are larger than 32 bits
// can hold.
const char* kProceduralAssets = R"({"objects": [
    {"class": "SubstanceArchive", "id": "bricksPackage", "fields": {"m_Name": "Bricks"}, "package": "Bricks.ptk"},
    {"class": "Shader", "id": "proceduralShader", "fields": {"m_Name": "Test/Procedural", "m_Script": {"textFile": "Procedural.shader"}}},
    {"class": "ProceduralTexture", "id": "bakedTexture", "fields": {"m_Name": "Baked", "m_SubstanceMaterial": {"ref": "bakedMaterial"},
        "m_SubstanceTextureUID": 47244640256, "Format": 1,
        "m_BakedData": [0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255],
        "m_BakedParameters": {"width": 2, "height": 2, "mipLevels": 1, "textureFormat": 4}}},
    {"class": "ProceduralTexture", "id": "emptyTexture", "fields": {"m_Name": "Empty", "m_SubstanceMaterial": {"ref": "emptyMaterial"},
        "m_SubstanceTextureUID": 42949672960, "Format": 1}},
    {"class": "ProceduralMaterial", "id": "bakedMaterial", "fields": {"m_Name": "Baked", "m_Shader": {"ref": "proceduralShader"},
        "m_CustomRenderQueue": 4000, "m_LoadingBehavior": 0, "m_PrototypeName": "Bricks",
        "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_ProcTex"}, "second": {"m_Texture": {"ref": "bakedTexture"},
            "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}]},
        "m_Textures": [{"ref": "bakedTexture"}], "m_SubstancePackage": {"ref": "bricksPackage"}}},
    {"class": "ProceduralMaterial", "id": "emptyMaterial", "fields": {"m_Name": "Empty", "m_Shader": {"ref": "proceduralShader"},
        "m_CustomRenderQueue": 4000, "m_LoadingBehavior": 0, "m_PrototypeName": "Bricks",
        "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_ProcTex"}, "second": {"m_Texture": {"ref": "emptyTexture"},
            "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}]},
        "m_Textures": [{"ref": "emptyTexture"}], "m_SubstancePackage": {"ref": "bricksPackage"}}}
]})";

// The baked material left of the centre, the empty one right of it.
const char* kProceduralObjects = R"(,
    {"class": "GameObject", "name": "Baked Procedural", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": -4, "y": 0, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "heroSprite"},
            "m_Materials": [{"ref": "bakedMaterial"}], "m_SortingOrder": 20}}]},
    {"class": "GameObject", "name": "Empty Procedural", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 4, "y": 0, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "heroSprite"},
            "m_Materials": [{"ref": "emptyMaterial"}], "m_SortingOrder": 20}}]}
  ]
})";

std::string ReadText(const fs::path& path)
{
    // Read as binary so the text keeps its line ends. A file that cannot be opened gives an empty
    // string, not an error.
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The sprite shader, sampling "_ProcTex" (the material's) instead of the sprite's texture.
std::string ProceduralShaderText(const fs::path& content)
{
    std::string text = ReadText(content / "BuiltinResources/Shaders/Sprites-Default.shader");
    // Both names have 8 characters, so each replacement fits in place, and searching again from
    // the same position ends because the new name does not contain the old one.
    for (std::size_t at = text.find("_MainTex"); at != std::string::npos; at = text.find("_MainTex", at))
        text.replace(at, 8, "_ProcTex");
    // Replaces the first match only, 15 characters, giving the name the shader asset carries in
    // m_Name. If the text lacks the old name, find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("Sprites/Default"), 15, "Test/Procedural");
    return text;
}

int CountPixels(const PlayerFrame& frame, int left, int right, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // The columns run from left up to but not including right, over the full height, so two ranges
    // that share a border count no pixel twice.
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = left; x < right; ++x)
            count += frame.Is(x, y, r, g, b);
    return count;
}
} // namespace

TEST(ProceduralMaterialContent, BakedTexturesShowTheirPixelsAndEmptyOnesThePlaceholder)
{
    TempFolder folder;
    const fs::path content = folder / "Content";
    CopyContentForBuilderTests(RUVOV_CONTENT_DIR, content);
    std::string scene = ReadText(content / "Scenes/Main.json");
    // Cuts the scene at its last ']', which has to be the one closing the object list. The added
    // text starts with a comma and brings its own closing ']' and '}', so "{...} ] }" becomes
    // "{...}, {...}, {...} ] }".
    scene = scene.substr(0, scene.rfind(']'));
    scene = scene.substr(0, scene.find_last_not_of(" \n") + 1) + kProceduralObjects;
    WriteContentFile(content, "Scenes/Main.json", scene);
    WriteContentFile(content, "Assets/Procedural.json", kProceduralAssets);
    WriteContentFile(content, "Assets/Procedural.shader", ProceduralShaderText(content));
    // Kept in a variable because begin() and end() below must come from the same vector.
    const std::vector<std::uint8_t> package = KitTesting::StandardPackage(3).Bytes();
    WriteContentFile(content, "Assets/Bricks.ptk", std::string(package.begin(), package.end()));
    BuildBundle(content, folder / "Bundle");

    const PlayerRun run = RunPlayerOnBundle(folder / "Bundle", folder.Path(), kProceduralScreenWidth, kProceduralScreenHeight, 3);
    ASSERT_EQ(0, run.status) << run.out;
    // A message with these words in the player's output fails the test even if the picture is
    // right.
    EXPECT_EQ(std::string::npos, run.out.find("has baked pixels")) << run.out;
    PlayerFrame frame;
    ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(folder.Path(), 2), frame));
    // The sprites sit at x -4 and 4 with equal scale, mirrored about the centre, so each half
    // should show one of them.
    const int half = frame.width / 2;
    // The limit of 500 is far below the 98304 pixels of a 192 x 512 half, leaving room for
    // see-through parts of the sprite. The zero counts catch swapped textures, and they also need
    // the rest of the scene to draw no pixel of these exact colours.
    EXPECT_GT(CountPixels(frame, 0, half, 0, 255, 0), 500);
    EXPECT_EQ(CountPixels(frame, half, frame.width, 0, 255, 0), 0);
    EXPECT_GT(CountPixels(frame, half, frame.width, 0, 0, 255), 500);
    EXPECT_EQ(CountPixels(frame, 0, half, 0, 0, 255), 0);
}
