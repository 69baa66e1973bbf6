// The player on a bundle whose first level refers to objects its shared
// assets no longer hold: a sprite gone (its renderer draws nothing) and a
// shader gone (its material draws with the error shader); the frames go on.
// The bundle is the default content plus those two objects, its shared
// assets then replaced by the ones built without them.
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <vector>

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
    {"class": "Material", "id": "unshippedMaterial", "fields": {"m_Shader": {"ref": "unshippedShader"}, "m_CustomRenderQueue": 4000}},
    {"class": "GameObject", "name": "Unshipped Sprite", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": -4, "y": 0, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "unshippedSprite"},
            "m_Materials": [{"ref": "spritesDefaultMaterial"}], "m_SortingOrder": 20}}]},
    {"class": "GameObject", "name": "Shaderless Hero", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 4, "y": 0, "z": 0}, "m_LocalScale": {"x": 8, "y": 8, "z": 1}}},
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "heroSprite"},
            "m_Materials": [{"ref": "unshippedMaterial"}], "m_SortingOrder": 20}}]}
  ]
})";

const char* kUnshippedAssets = R"({"objects": [
    {"class": "Sprite", "id": "unshippedSprite", "sprite": {"texture": "classroomAtlas", "rect": [312, 0, 32, 48]}},
    {"class": "Shader", "id": "unshippedShader", "fields": {"m_Name": "Unshipped/Shader",
        "m_Script": {"textFile": "../BuiltinResources/Shaders/Sprites-Default.shader"}}}
]})";

struct BrokenFrame
{
    std::vector<std::uint8_t> rgba; // rows top first, as written
    bool At(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) const
    {
        const std::uint8_t* p = &rgba[(std::size_t(y) * kBrokenScreenWidth + std::size_t(x)) * 4];
        return p[0] == r && p[1] == g && p[2] == b;
    }
};

bool ReadBrokenFrame(const std::string& path, BrokenFrame& frame)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGBA;
    if (int(png.width) != kBrokenScreenWidth || int(png.height) != kBrokenScreenHeight)
        return false;
    frame.rgba.assign(std::size_t(png.width) * png.height * 4, 0);
    return png_image_finish_read(&png, nullptr, frame.rgba.data(), 0, nullptr) != 0;
}
} // namespace

TEST(BrokenLevel, MissingSpriteAndShaderLeaveTheFramesGoingOn)
{
    TempFolder folder;
    const fs::path whole = folder / "Whole", shipped = folder / "Shipped";
    for (const fs::path& content : {whole, shipped})
        fs::copy(RUVOV_CONTENT_DIR, content, fs::copy_options::recursive);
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

    std::ofstream(folder / "device.json") << "{\"screenWidth\": " << kBrokenScreenWidth
                                          << ", \"screenHeight\": " << kBrokenScreenHeight << "}\n";
    const std::string command = "RUVOV_HOME='" + folder.Path() + "' '" RUVOV_PLAYER_PROGRAM "' --data '" +
                                (folder / "Bundle") + "' -batchmode --frames 3 --write-frames '" + (folder / "frames") +
                                "' > '" + (folder / "out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream out;
    out << std::ifstream(folder / "out.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();
    EXPECT_NE(std::string::npos, out.str().find("player: 3 frames")) << out.str();

    BrokenFrame frame;
    ASSERT_TRUE(ReadBrokenFrame(folder / "frames/frame-00002.png", frame));
    // The hero's middle in the error shader's magenta; where the unshipped
    // sprite would be, the classroom wall behind it.
    EXPECT_TRUE(frame.At(292, 210, 255, 0, 255));
    EXPECT_FALSE(frame.At(92, 210, 255, 0, 255));
    const std::uint8_t* wall = &frame.rgba[(std::size_t(210) * kBrokenScreenWidth + 60) * 4];
    EXPECT_TRUE(frame.At(92, 210, wall[0], wall[1], wall[2]));
}
