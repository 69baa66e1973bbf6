// Procedural materials generated in the player: a bundle with two sprites
// drawn 8 screen pixels to a texel, on the left a noise whose seed is the
// "$time" input, on the right a tint of an image input. Every frame's
// textures equal the kit's CPU reference on OpenGL ES 2 and 3, and a second
// run repeats the frames; a material that keeps its outputs in the disk
// cache restores them on the next run instead of computing them.
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ProceduralTextureKit/Graph.h"
#include "Platform/ProceduralTextureKit/PackageBuilder.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{
namespace fs = std::filesystem;
namespace ptk = ProceduralTextureKit;

constexpr int kTexels = 16; // $outputsize 4
constexpr int kTexelPixels = 8;
constexpr int kQuadPixels = kTexels * kTexelPixels;
constexpr int kPlayerFrames = 100;
constexpr std::uint32_t kTimeInput = 5;
// Frames by which a new output may reach the screen later in one run than in another.
constexpr int kArrivalSpread = 10;

// "$outputsize", "$randomseed", "tint", "image" as the kit fixtures name
// them, "$time" an integer that seeds the noise.
ptk::PackageBuilder AnimatedPackage()
{
    ptk::PackageBuilder builder;
    builder.IntInput(KitTesting::kSizeInput, ptk::kInputInt2, "$outputsize", {4, 4});
    builder.IntInput(KitTesting::kSeedInput, ptk::kInputInt1, "$randomseed", {7});
    builder.FloatInput(KitTesting::kColorInput, ptk::kInputFloat4, "tint", {0.5f, 1.0f, 1.0f, 1.0f});
    builder.ImageInput(KitTesting::kImageInput, "image");
    builder.IntInput(kTimeInput, ptk::kInputInt1, "$time", {0});
    ptk::GeneratorRecord noise =
        KitTesting::MakeGenerator(KitTesting::kNoiseOutput, ptk::kGeneratorNoise, 4, {255, 0, 0, 255}, {0, 0, 255, 255});
    noise.seedInput = kTimeInput;
    builder.Generator(noise);
    ptk::GeneratorRecord tint =
        KitTesting::MakeGenerator(KitTesting::kTintOutput, ptk::kGeneratorTint, 0, {255, 255, 255, 255}, {0, 0, 0, 0});
    tint.colorInput = KitTesting::kColorInput;
    tint.imageInput = KitTesting::kImageInput;
    builder.Generator(tint);
    return builder;
}

// The image input: the same upside down, so that no row order matters.
std::vector<std::uint8_t> PicturePixels()
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x)
            pixels.insert(pixels.end(), {std::uint8_t(x * 16), std::uint8_t(std::min(y, kTexels - 1 - y) * 32), 200, 255});
    return pixels;
}

std::string InputJson(const char* name, std::uint32_t uid, int index, int type, const std::string& value,
                      const std::string& altered)
{
    return std::string(R"({"name": ")") + name + R"(", "internalIdentifier": )" + std::to_string(uid) +
           R"(, "internalIndex": )" + std::to_string(index) + R"(, "internalType": )" + std::to_string(type) +
           R"(, "value": )" + value + R"(, "alteredTexturesUID": [)" + altered + "]}";
}

std::string Value(float a, float b, float c, float d, const std::string& texture = "")
{
    std::ostringstream text;
    text << R"({"scalar[0]": )" << a << R"(, "scalar[1]": )" << b << R"(, "scalar[2]": )" << c << R"(, "scalar[3]": )" << d
         << R"(, "texture": )" << (texture.empty() ? std::string("null") : R"({"ref": ")" + texture + R"("})") << "}";
    return text.str();
}

std::string MaterialInputs()
{
    const std::string noise = std::to_string(KitTesting::kNoiseOutput), tint = std::to_string(KitTesting::kTintOutput);
    return "[" + InputJson("$outputsize", KitTesting::kSizeInput, 0, int(ptk::kInputInt2), Value(4, 4, 0, 0), noise + ", " + tint) +
           ", " + InputJson("$randomseed", KitTesting::kSeedInput, 1, int(ptk::kInputInt1), Value(7, 0, 0, 0), "") + ", " +
           InputJson("tint", KitTesting::kColorInput, 2, int(ptk::kInputFloat4), Value(0.5f, 1, 1, 1), tint) + ", " +
           InputJson("image", KitTesting::kImageInput, 3, 5, Value(0, 0, 0, 0, "picture"), tint) + ", " +
           InputJson("$time", kTimeInput, 4, int(ptk::kInputInt1), Value(0, 0, 0, 0), noise) + "]";
}

std::string ProceduralTextureJson(const char* id, const char* material, std::uint32_t uid)
{
    return std::string(R"({"class": "ProceduralTexture", "id": ")") + id + R"(", "fields": {"m_Name": ")" + id +
           R"(", "m_SubstanceMaterial": {"ref": ")" + material + R"("}, "m_SubstanceTextureUID": )" +
           std::to_string(std::uint64_t(uid) << 32) + R"(, "Format": 1, "AlphaSourceIsGrayscale": false, "m_Mipmaps": 0, "m_TextureSettings": {"m_FilterMode": 0}}})";
}

std::string ProceduralMaterialJson(const char* id, const char* texture, int flags, int loadingBehavior)
{
    return std::string(R"({"class": "ProceduralMaterial", "id": ")") + id + R"(", "fields": {"m_Name": ")" + id +
           R"(", "m_Shader": {"ref": "proceduralShader"}, "m_Width": 4, "m_Height": 4, "m_Flags": )" + std::to_string(flags) +
           R"(, "m_LoadingBehavior": )" + std::to_string(loadingBehavior) + R"(, "m_PrototypeName": "Procedural",
        "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_ProcTex"}, "second": {"m_Texture": {"ref": ")" + texture +
           R"("}, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}]},
        "m_Textures": [{"ref": ")" + texture + R"("}], "m_SubstancePackage": {"ref": "package"}, "m_Inputs": )" +
           MaterialInputs() + "}}";
}

std::string ProceduralAssets(int pictureBehavior)
{
    return R"({"objects": [
    {"class": "SubstanceArchive", "id": "package", "fields": {"m_Name": "Procedural"}, "package": "Procedural.ptk"},
    {"class": "Shader", "id": "proceduralShader", "fields": {"m_Name": "Test/Procedural", "m_Script": {"textFile": "Procedural.shader"}}},
    {"class": "Texture2D", "id": "picture", "image": "Picture.png", "fields": {"m_Name": "Picture", "m_IsReadable": true}},
    {"class": "Sprite", "id": "square", "sprite": {"texture": "picture", "rect": [0, 0, 16, 16], "pivot": [0.5, 0.5], "pixelsToUnits": 8}},
    )" + ProceduralTextureJson("noiseTexture", "animated", KitTesting::kNoiseOutput) +
           ",\n    " + ProceduralTextureJson("tintTexture", "pictured", KitTesting::kTintOutput) + ",\n    " +
           ProceduralMaterialJson("animated", "noiseTexture", 4, 1) + ",\n    " +
           ProceduralMaterialJson("pictured", "tintTexture", 0, pictureBehavior) + "\n]}";
}

// An orthographic camera showing 4 x 2 units on 256 x 128 pixels: the
// animated sprite left, the pictured one right.
const char* const kProceduralScene = R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -5}}},
     {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 1, "b": 0, "a": 1},
        "orthographic": true, "orthographic size": 1}}]},
  {"class": "GameObject", "name": "Animated", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": -1, "y": 0, "z": 0}}},
     {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "square"}, "m_Materials": [{"ref": "animated"}]}}]},
  {"class": "GameObject", "name": "Pictured", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1, "y": 0, "z": 0}}},
     {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "square"}, "m_Materials": [{"ref": "pictured"}]}}]}])";

std::string ReadContentText(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// The sprite shader, sampling the material's "_ProcTex" instead of the sprite's texture.
std::string ProceduralShaderText()
{
    std::string text = ReadContentText(fs::path(RUVOV_CONTENT_DIR) / "BuiltinResources/Shaders/Sprites-Default.shader");
    for (std::size_t at = text.find("_MainTex"); at != std::string::npos; at = text.find("_MainTex", at))
        text.replace(at, 8, "_ProcTex");
    text.replace(text.find("Sprites/Default"), 15, "Test/Procedural");
    return text;
}

// Written without colour-space chunks, so that the import keeps the bytes.
bool WritePicture(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kTexels, kTexels, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> pixels = PicturePixels();
    for (int y = 0; y < kTexels; ++y)
        png_write_row(png, &pixels[std::size_t(y) * kTexels * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// The texels a sprite shows: the centre pixel of each 8 x 8 block, texture
// row 0 at the bottom.
std::vector<std::uint8_t> ShownTexels(const PlayerFrame& frame, int left)
{
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x)
        {
            const std::uint8_t* p = frame.At(left + x * kTexelPixels + kTexelPixels / 2,
                                             frame.height - 1 - (y * kTexelPixels + kTexelPixels / 2));
            texels.insert(texels.end(), {p[0], p[1], p[2], 255});
        }
    return texels;
}

class ProceduralMaterialPlayer : public testing::Test
{
protected:
    void Build(int pictureBehavior)
    {
        const fs::path content = folder / "Content";
        WriteTestContent(content.string(), kProceduralScene);
        fs::copy(fs::path(RUVOV_CONTENT_DIR) / "BuiltinResources", content / "BuiltinResources", fs::copy_options::recursive);
        WriteContentFile(content.string(), "Assets/Procedural.json", ProceduralAssets(pictureBehavior));
        WriteContentFile(content.string(), "Assets/Procedural.shader", ProceduralShaderText());
        const std::vector<std::uint8_t> package = AnimatedPackage().Bytes();
        WriteContentFile(content.string(), "Assets/Procedural.ptk", std::string(package.begin(), package.end()));
        ASSERT_TRUE(WritePicture((content / "Assets/Picture.png").string()));
        BuildPlayerBundle(content, folder / "Bundle");
        linked = LinkedGraph();
    }

    // The package with both generators as plain RGBA outputs under their own UIDs.
    static ptk::Graph LinkedGraph()
    {
        ptk::Graph graph = AnimatedPackage().GetGraph();
        for (std::uint32_t uid : {std::uint32_t(KitTesting::kNoiseOutput), std::uint32_t(KitTesting::kTintOutput)})
            graph.outputs.push_back({uid, ptk::kOutputRGBA8, 1, KitTesting::IdentityShuffle(uid)});
        return graph;
    }

    std::vector<std::uint8_t> NoiseReference(std::int32_t seed)
    {
        ptk::Graph graph = linked;
        for (auto& input : graph.inputs)
            if (input.uid == kTimeInput)
                input.value[0] = std::uint32_t(seed);
        return KitTesting::ReferenceOutput(graph, KitTesting::kNoiseOutput);
    }

    // Runs the player in its own home on one OpenGL ES version.
    PlayerRun Play(const std::string& home, const char* version, int frames = kPlayerFrames)
    {
        fs::create_directories(home);
        const char* saved = std::getenv("MESA_GLES_VERSION_OVERRIDE");
        const std::string restore = saved != nullptr ? saved : "";
        setenv("MESA_GLES_VERSION_OVERRIDE", version, 1);
        PlayerRun run = RunPlayerOnBundle(folder / "Bundle", home, 2 * kQuadPixels, kQuadPixels, frames);
        if (saved != nullptr)
            setenv("MESA_GLES_VERSION_OVERRIDE", restore.c_str(), 1);
        else
            unsetenv("MESA_GLES_VERSION_OVERRIDE");
        return run;
    }

    // Every frame of a run shows the reference noise of some seed, and the
    // picture side the tinted image; the seed of each frame, -1 for none.
    std::vector<std::int32_t> ShownSeeds(const std::string& home)
    {
        std::vector<std::uint8_t> tinted = PicturePixels();
        tinted = KitTesting::ReferenceOutput(linked, KitTesting::kTintOutput, tinted.data());
        std::map<std::int32_t, std::vector<std::uint8_t>> references;
        for (std::int32_t seed = 0; seed <= 10; ++seed)
            references[seed] = NoiseReference(seed);
        std::vector<std::int32_t> seeds;
        for (int index = 0; index < kPlayerFrames; ++index)
        {
            PlayerFrame frame;
            if (!ReadPlayerFrame(PlayerFramePath(home, index), frame) || frame.width != 2 * kQuadPixels)
            {
                ADD_FAILURE() << "no frame " << index;
                return seeds;
            }
            EXPECT_EQ(ShownTexels(frame, kQuadPixels), tinted) << "frame " << index;
            const std::vector<std::uint8_t> noise = ShownTexels(frame, 0);
            auto match = std::find_if(references.begin(), references.end(), [&](const auto& entry) { return entry.second == noise; });
            EXPECT_NE(match, references.end()) << "frame " << index << " shows no reference noise";
            seeds.push_back(match != references.end() ? match->first : -1);
        }
        return seeds;
    }

    // The seeds follow the game time: they never go back and more than one
    // is shown. A second run shows the same seeds and the same frames for
    // them; only when a new output reaches the screen may differ, by a few
    // frames, since the worker computes it while frames are drawn.
    void ExpectRepeatableRuns(const char* version)
    {
        Build(1);
        const std::string first = folder / "first", second = folder / "second";
        const PlayerRun run = Play(first, version);
        ASSERT_EQ(run.status, 0) << run.out;
        for (const char* bad : {"OpenGLES error", "Failed to", "substance", "Substance"})
            EXPECT_EQ(run.out.find(bad), std::string::npos) << bad << "\n" << run.out;
        const std::vector<std::int32_t> seeds = ShownSeeds(first);
        ASSERT_EQ(seeds.size(), std::size_t(kPlayerFrames));
        EXPECT_TRUE(std::is_sorted(seeds.begin(), seeds.end()));
        EXPECT_GT(std::set<std::int32_t>(seeds.begin(), seeds.end()).size(), 1u);

        ASSERT_EQ(Play(second, version).status, 0);
        const std::vector<std::int32_t> again = ShownSeeds(second);
        ASSERT_EQ(again.size(), seeds.size());
        EXPECT_EQ(std::set<std::int32_t>(seeds.begin(), seeds.end()), std::set<std::int32_t>(again.begin(), again.end()));
        std::map<std::int32_t, int> arrival, arrivalAgain;
        for (int index = kPlayerFrames - 1; index >= 0; --index)
        {
            arrival[seeds[index]] = index;
            arrivalAgain[again[index]] = index;
        }
        for (const auto& [seed, index] : arrival)
            EXPECT_LE(std::abs(index - arrivalAgain[seed]), kArrivalSpread) << "seed " << seed;
        for (int index = 0; index < kPlayerFrames; ++index)
        {
            if (seeds[index] == again[index])
            {
                EXPECT_EQ(ReadContentText(PlayerFramePath(first, index)), ReadContentText(PlayerFramePath(second, index)))
                    << "frame " << index;
            }
        }
    }

    TempFolder folder;
    ptk::Graph linked;
};

using ProceduralMaterialPlayerGLES3 = ProceduralMaterialPlayer;

TEST_F(ProceduralMaterialPlayer, FramesShowTheKitsOutputsRunAfterRunOnES2) { ExpectRepeatableRuns("2.0"); }
TEST_F(ProceduralMaterialPlayerGLES3, FramesShowTheKitsOutputsRunAfterRunOnES3) { ExpectRepeatableRuns("3.0"); }

TEST_F(ProceduralMaterialPlayer, ASecondRunRestoresCachedOutputsInsteadOfComputingThem)
{
    Build(4);
    const std::string home = folder / "home";
    const PlayerRun first = Play(home, "2.0", 3);
    ASSERT_EQ(first.status, 0) << first.out;
    fs::path cached;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (entry.path().filename() == std::to_string(KitTesting::kTintOutput) + ".cache")
            cached = entry.path();
    ASSERT_FALSE(cached.empty());
    // Valid in form, marked in content: what the next run shows comes from the file.
    std::string bytes = ReadContentText(cached);
    ASSERT_GE(bytes.size(), 16u + kTexels * kTexels * 4);
    for (std::size_t i = 16; i < bytes.size(); ++i)
        bytes[i] = char((i - 16) % 4 == 3 ? 255 : 77);
    std::ofstream(cached, std::ios::binary | std::ios::trunc) << bytes;

    const PlayerRun run = Play(home, "2.0", 3);
    ASSERT_EQ(run.status, 0) << run.out;
    PlayerFrame frame;
    ASSERT_TRUE(ReadPlayerFrame(PlayerFramePath(home, 2), frame));
    const std::vector<std::uint8_t> shown = ShownTexels(frame, kQuadPixels);
    for (std::size_t i = 0; i < shown.size(); i += 4)
        ASSERT_EQ(shown[i], 77) << "texel " << i / 4;
}
} // namespace
