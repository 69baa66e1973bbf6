// A small terrain with grass drawn as camera-facing billboards on its left
// half, as turned grass quads on its right half, and a scatter of small
// pyramids, played by the real player and matched against reviewed frames.
#include "Classes/Tests/GUIPlayerScene.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kDetailScreenWidth = 180;
constexpr int kDetailScreenHeight = 320;
// The meadow is 20 units wide, so each of the 4 x 4 patches covers 5 x 5 units with 8 x 8 cells.
// DetailAssets writes the same 4 and 8 as literals in its JSON, so a change here has to be made
// there too.
constexpr int kDetailPatchCount = 4;
constexpr int kDetailPatchSamples = 8;

// Writes a PNG of `width` x `height` pixels, `channels` bytes each, from `pixel(x, y, channel)`.
template<class Pixel>
std::string WriteDetailPng(const std::string& path, int width, int height, int channels, int depth, Pixel pixel)
{
    // The result is an error text, empty on success, so a caller's ASSERT_EQ prints the path that
    // failed.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A 16-bit sample takes two bytes, so a greyscale row of 33 pixels has 66. The third argument
    // of pixel then counts bytes, high byte first as PNG stores them, and equals the channel only
    // at 8 bits.
    const int bytes = depth / 8;
    std::vector<png_byte> row(size_t(width * channels * bytes), 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels * bytes; ++c)
                row[size_t((x * channels) * bytes + c)] = pixel(x, y, c);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return "";
}

// Three blades of grass on a clear background, lighter at the tips (the
// image's first row is its top).
png_byte GrassPixel(int x, int y, int channel)
{
    // Row 0 has height 16 and row 15 has height 1. The left blade (up to 13) therefore starts at
    // row 3, the right one (up to 10) at row 6, and the middle one fills all 16 rows.
    const int height = 16 - y; // from the bottom
    const bool blade = (x >= 2 && x <= 3 && height <= 13) || (x >= 7 && x <= 8) || (x >= 12 && x <= 13 && height <= 10);
    // Alpha alone cuts out the blades. Clear pixels keep the green of their row, so filtering
    // across a blade's edge mixes in no foreign colour.
    if (channel == 3)
        return blade ? 255 : 0;
    // The shade runs from 128 at the foot to 248 at the tip, so the cap at 255 is not reached. At
    // the tip red is 248 / 3 = 82 and blue 248 / 6 = 41.
    const int shade = 120 + height * 8;
    return png_byte(channel == 1 ? std::min(255, shade) : (channel == 0 ? shade / 3 : shade / 6));
}

// Writes the 16 patches as a comma-separated JSON list, x fastest within each z. The counts of a
// patch hold the 64 cells of its first layer and then the 64 of its second, in the order of
// layerIndices.
std::string DetailPatches()
{
    std::string patches;
    for (int z = 0; z < kDetailPatchCount; ++z)
        for (int x = 0; x < kDetailPatchCount; ++x)
        {
            // Columns 0 and 1 use prototype 0, columns 2 and 3 prototype 1, and the stone,
            // prototype 2, is in every patch. The numbers are positions in m_DetailPrototypes, so
            // reordering that list changes what grows where.
            const int grassLayer = x < kDetailPatchCount / 2 ? 0 : 1;
            std::string counts;
            for (int layer = 0; layer < 2; ++layer)
                for (int cell = 0; cell < kDetailPatchSamples * kDetailPatchSamples; ++cell)
                {
                    // Grass has one object in each cell. For stones x * 5 drops out modulo 5, so
                    // only the cell and z matter: z = 0 fills cells 0, 5 ... 60 and z = 1 cells 1,
                    // 6 ... 61, which is 13 of 64 in either case.
                    const int count = layer == 0 ? 1 : ((cell * 7 + x * 5 + z * 3) % 5 == 0 ? 1 : 0);
                    counts += std::string(counts.empty() ? "" : ", ") + std::to_string(count);
                }
            patches += std::string(patches.empty() ? "" : ", ") + R"({"layerIndices": [)" +
                       std::to_string(grassLayer) + R"(, 2], "numberOfObjects": [)" + counts + "]}";
        }
    return patches;
}

// Each face of the stone has three vertices of its own, 12 in all, so that every face can have its
// own corners in the texture. The image names have to match the PNGs that SetUp writes.
std::string DetailAssets()
{
    return R"({"objects": [
      {"class": "Texture2D", "id": "grassTexture", "image": "../Images/Grass.png", "fields": {"m_Name": "Grass"}},
      {"class": "Mesh", "id": "stoneMesh", "fields": {"m_Name": "Stone"}, "mesh": {
         "vertices": [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0, 0.8, 0], [0.5, 0, -0.5], [0.5, 0, 0.5], [0, 0.8, 0],
                      [0.5, 0, 0.5], [-0.5, 0, 0.5], [0, 0.8, 0], [-0.5, 0, 0.5], [-0.5, 0, -0.5], [0, 0.8, 0]],
         "triangles": [0, 2, 1, 3, 5, 4, 6, 8, 7, 9, 11, 10],
         "uv": [[0, 0], [1, 0], [0.5, 1], [0, 0], [1, 0], [0.5, 1], [0, 0], [1, 0], [0.5, 1], [0, 0], [1, 0], [0.5, 1]]}},
      {"class": "Texture2D", "id": "stoneTexture", "image": "../Images/Stone.png", "fields": {"m_Name": "Stone"}},
      {"class": "Material", "id": "stoneMaterial", "fields": {"m_Name": "Stone", "m_Shader": {"ref": "Diffuse"},
         "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_MainTex"}, "second": {"m_Texture": {"ref": "stoneTexture"},
            "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}]}}},
      {"class": "GameObject", "id": "stone", "name": "Stone", "components": [
        {"class": "MeshFilter", "fields": {"m_Mesh": {"ref": "stoneMesh"}}},
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"ref": "stoneMaterial"}]}}]},
      {"class": "TerrainData", "id": "meadow", "fields": {"m_Name": "Meadow", "m_DetailDatabase": {
         "m_PatchCount": 4, "m_PatchSamples": 8, "m_Patches": [)" + DetailPatches() + R"(],
         "m_DetailPrototypes": [
           {"prototypeTexture": {"ref": "grassTexture"}, "minWidth": 0.6, "maxWidth": 0.9, "minHeight": 0.5, "maxHeight": 0.8,
            "noiseSpread": 0.2, "healthyColor": {"r": 0.4, "g": 0.9, "b": 0.3, "a": 1}, "dryColor": {"r": 0.8, "g": 0.75, "b": 0.3, "a": 1},
            "renderMode": 0},
           {"prototypeTexture": {"ref": "grassTexture"}, "minWidth": 0.6, "maxWidth": 0.9, "minHeight": 0.5, "maxHeight": 0.8,
            "noiseSpread": 0.2, "healthyColor": {"r": 0.4, "g": 0.9, "b": 0.3, "a": 1}, "dryColor": {"r": 0.8, "g": 0.75, "b": 0.3, "a": 1},
            "renderMode": 2},
           {"prototype": {"ref": "stone"}, "minWidth": 0.8, "maxWidth": 1.2, "minHeight": 0.8, "maxHeight": 1.2,
            "noiseSpread": 0.2, "healthyColor": {"r": 0.7, "g": 0.7, "b": 0.7, "a": 1}, "dryColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1},
            "renderMode": 1, "usePrototypeMesh": 1}]}},
       "terrain": {"heights": "../Images/Flat.png", "size": [20, 10, 20]}}]})";
}

// Standing at the south edge of the 20 x 20 meadow, 1.5 up, looking north
// 15 degrees down.
const char* const kDetailScene = R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 10, "y": 1.5, "z": -1},
                                       "m_LocalRotation": {"x": 0.1305262, "y": 0, "z": 0, "w": 0.9914449}}},
     {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.55, "g": 0.7, "b": 0.9, "a": 1}}}]},
  {"class": "GameObject", "name": "Sun", "components": [
     {"class": "Transform", "fields": {"m_LocalRotation": {"x": 0.4082, "y": 0.2345, "z": -0.1093, "w": 0.8754}}},
     {"class": "Light", "fields": {"m_Type": 1, "m_Color": {"r": 1, "g": 0.95, "b": 0.8, "a": 1}, "m_Intensity": 0.8}}]},
  {"class": "GameObject", "name": "Terrain", "components": [
     {"class": "MonoBehaviour", "script": "DivivUvozev.Terrain", "fields": {"m_TerrainData": {"ref": "meadow"},
        "m_DetailObjectDistance": 30}}]}])";

// The camera stands at (10, 1.5, -1), so the far corners of the meadow are about 23 units off (10
// across, 21 ahead), inside the detail distance of 30.
class TerrainDetailsPlayer : public GUIPlayerScene
{
protected:
    // The extra content and the images are prepared first and BuildScene comes last. A failed
    // ASSERT returns from SetUp, so no scene is built on a missing image.
    void SetUp() override
    {
        std::ifstream mapper(RUVOV_CONTENT_DIR "/ProjectSettings/ScriptMapper.json");
        std::stringstream mapperText;
        mapperText << mapper.rdbuf();
        m_ExtraContent = {{"ProjectSettings/ScriptMapper.json", mapperText.str()}, {"Assets/Meadow.json", DetailAssets()}};
        std::filesystem::create_directories(m_Folder / "Content/Images");
        ASSERT_EQ(WriteDetailPng(m_Folder / "Content/Images/Flat.png", 33, 33, 1, 16, [](int, int, int) { return png_byte(0); }), "");
        ASSERT_EQ(WriteDetailPng(m_Folder / "Content/Images/Grass.png", 16, 16, 4, 8, GrassPixel), "");
        // An opaque stone grey with a darker band.
        ASSERT_EQ(WriteDetailPng(m_Folder / "Content/Images/Stone.png", 8, 8, 4, 8,
                                 [](int, int y, int channel) { return png_byte(channel == 3 ? 255 : (y < 4 ? 170 : 110)); }),
                  "");
        BuildScene(kDetailScreenWidth, kDetailScreenHeight, kDetailScene, "", "");
    }

    void ExpectFramesMatch(const std::string& version)
    {
        // Play fills m_Status and m_Log for the checks below. A failed run stops at the ASSERT,
        // while a bad log line still lets the frame be compared.
        Play(3, m_Folder / "frames", "");
        ASSERT_EQ(m_Status, 0) << m_Log;
        EXPECT_EQ(m_Log.find("Unable to find shaders used for the terrain engine"), std::string::npos) << m_Log;
        EXPECT_EQ(m_Log.find("not found"), std::string::npos) << m_Log;
        EXPECT_TRUE(FrameMatches(2, "TerrainDetails", version));
    }
};

using TerrainDetailsPlayerGLES3 = TerrainDetailsPlayer;

// GoogleTest names the suite after the first argument, so the alias gives the ES3 run a suite of
// its own over the same fixture.
TEST_F(TerrainDetailsPlayer, BillboardAndTurnedGrassAndMeshDetailsOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(TerrainDetailsPlayerGLES3, BillboardAndTurnedGrassAndMeshDetailsOnES3) { ExpectFramesMatch("GLES3"); }
} // namespace
