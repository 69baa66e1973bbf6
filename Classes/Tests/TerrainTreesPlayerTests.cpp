// A terrain with 2,500 trees of two prototypes (pyramid meshes given in the
// content) played by the real player: mesh trees near the camera, billboards
// cut from the imposter texture far away, matching the reviewed frames.
#include "Classes/Tests/GUIPlayerScene.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kTreeScreenWidth = 180;
constexpr int kTreeScreenHeight = 320;
// 50 x 50 gives the 2,500 trees, 4 units apart on the 200-unit terrain.
constexpr int kTreeRows = 50;

// A flat 33 x 33 height map: a 16-bit grayscale PNG of zeros.
std::string FlatHeightsPng(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return "cannot write " + path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, 33, 33, 16, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each 16-bit sample takes two bytes. All rows are alike, so one zeroed buffer serves for all
    // 33.
    std::vector<png_byte> row(33 * 2, 0);
    for (int y = 0; y < 33; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return "";
}

// A four-sided pyramid over the origin, its faces wound outwards.
std::string PyramidMesh(const char* id, const char* name, float halfWidth, float height)
{
    // A minus sign is put before the text of halfWidth, so halfWidth has to be positive. to_string
    // writes six decimals: 1.6 becomes 1.600000.
    const std::string w = std::to_string(halfWidth), h = std::to_string(height);
    // The corners go round the base in order, so side i lies between corner i and the next one.
    const std::string corners[4] = {"[-" + w + ", 0, -" + w + "]", "[" + w + ", 0, -" + w + "]",
                                    "[" + w + ", 0, " + w + "]", "[-" + w + ", 0, " + w + "]"};
    std::string vertices, triangles;
    for (int side = 0; side < 4; ++side)
    {
        // The later corner comes first: side 0 runs (w, -w), (-w, -w), apex in x and z, which
        // faces outwards, and swapping the two would turn the faces inwards. The modulo joins side
        // 3 back to corner 0.
        vertices += (side ? ", " : "") + corners[(side + 1) % 4] + ", " + corners[side] + ", [0, " + h + ", 0]";
        // No vertex is shared between sides, so the indices just count up: side 2 is 6, 7, 8.
        triangles += (side ? ", " : "") + std::to_string(side * 3) + ", " + std::to_string(side * 3 + 1) + ", " +
                     std::to_string(side * 3 + 2);
    }
    return std::string(R"({"class": "Mesh", "id": ")") + id + R"(", "fields": {"m_Name": ")" + name +
           R"("}, "mesh": {"vertices": [)" + vertices + "], \"triangles\": [" + triangles + "]}}";
}

// Returns two objects joined by a comma and without brackets, to be spliced into the objects
// array. The material's id is the name with Material added, and mesh must be an id given to
// PyramidMesh. The shader matters: ExpectFramesMatch fails if the log complains that a tree
// doesn't use it.
std::string TreePrefab(const char* name, const char* mesh, const char* color)
{
    const std::string id(name);
    return R"({"class": "Material", "id": ")" + id + R"(Material", "fields": {"m_Name": ")" + id +
           R"(", "m_Shader": {"ref": "Nature/Soft Occlusion"},
        "m_SavedProperties": {"m_Colors": [{"first": {"name": "_Color"}, "second": )" + color + R"(}]}}},
      {"class": "GameObject", "id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
        {"class": "MeshFilter", "fields": {"m_Mesh": {"ref": ")" + mesh + R"("}}},
        {"class": "MeshRenderer", "fields": {"m_Materials": [{"ref": ")" + id + R"(Material"}]}}]})";
}

// 50 x 50 trees over a 200 x 200 terrain, the two kinds alternating, five sizes.
std::string TreeInstances()
{
    std::string trees;
    for (int row = 0; row < kTreeRows; ++row)
        for (int column = 0; column < kTreeRows; ++column)
        {
            // The remainder is 0 to 4, giving 0.8, 0.9, 1.0, 1.1 and 1.2. Row 0, column 1 has 3
            // and so 0.8 + 0.4 * 3 / 4 = 1.1.
            const float scale = 0.8f + 0.4f * float((row * 7 + column * 3) % 5) / 4.0f;
            // Positions are fractions of the terrain's size. The half step keeps trees off the
            // edges: column 0 is at 0.01, or 2 units in, and column 49 at 0.99, or 198. The index
            // alternates like a chessboard between the two entries of m_TreePrototypes, 0 for the
            // spruce and 1 for the birch.
            trees += std::string(trees.empty() ? "" : ", ") + R"({"position": {"x": )" +
                     std::to_string((float(column) + 0.5f) / kTreeRows) + R"(, "y": 0, "z": )" +
                     std::to_string((float(row) + 0.5f) / kTreeRows) + R"(}, "widthScale": )" + std::to_string(scale) +
                     R"(, "heightScale": )" + std::to_string(scale) +
                     R"(, "color": {"rgba": 4294967295}, "lightmapColor": {"rgba": 4294967295}, "index": )" +
                     std::to_string((row + column) % 2) + "}";
        }
    return trees;
}

std::string TreeAssets()
{
    return R"({"objects": [)" + PyramidMesh("spruceMesh", "Spruce", 1.0f, 5.0f) + ", " +
           PyramidMesh("birchMesh", "Birch", 1.6f, 3.0f) + ", " +
           TreePrefab("Spruce", "spruceMesh", R"({"r": 0.2, "g": 0.6, "b": 0.25, "a": 1})") + ", " +
           TreePrefab("Birch", "birchMesh", R"({"r": 0.8, "g": 0.7, "b": 0.2, "a": 1})") + R"(,
      {"class": "TerrainData", "id": "forest", "fields": {"m_Name": "Forest", "m_DetailDatabase": {
         "m_TreePrototypes": [{"prefab": {"ref": "Spruce"}, "bendFactor": 0.5}, {"prefab": {"ref": "Birch"}, "bendFactor": 0.5}],
         "m_TreeInstances": [)" + TreeInstances() + R"(]}},
       "terrain": {"heights": "../Images/Flat.png", "size": [200, 20, 200]}}]})";
}

// Standing at the south edge, 6 up, looking north 8 degrees down; the sun
// from the south-west, high.
const char* const kTreeScene = R"([
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
     {"class": "Transform", "fields": {"m_LocalPosition": {"x": 100, "y": 6, "z": -4},
                                       "m_LocalRotation": {"x": 0.0697565, "y": 0, "z": 0, "w": 0.9975641}}},
     {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.55, "g": 0.7, "b": 0.9, "a": 1}}}]},
  {"class": "GameObject", "name": "Sun", "components": [
     {"class": "Transform", "fields": {"m_LocalRotation": {"x": 0.4082, "y": 0.2345, "z": -0.1093, "w": 0.8754}}},
     {"class": "Light", "fields": {"m_Type": 1, "m_Color": {"r": 1, "g": 0.95, "b": 0.8, "a": 1}, "m_Intensity": 0.8}}]},
  {"class": "GameObject", "name": "Terrain", "components": [
     {"class": "MonoBehaviour", "script": "DivivUvozev.Terrain", "fields": {"m_TerrainData": {"ref": "forest"},
        "m_TreeBillboardDistance": 30, "m_TreeCrossFadeLength": 6, "m_TreeDistance": 250}}]}])";

// The camera is 6 units before the first row of trees, so there are rows on both sides of the
// billboard distance of 30. The farthest trees are about 225 units away (98 across, 202 ahead),
// still inside the tree distance of 250.
class TerrainTreesPlayer : public GUIPlayerScene
{
protected:
    void SetUp() override
    {
        std::ifstream mapper(RUVOV_CONTENT_DIR "/ProjectSettings/ScriptMapper.json");
        std::stringstream mapperText;
        mapperText << mapper.rdbuf();
        m_ExtraContent = {{"ProjectSettings/ScriptMapper.json", mapperText.str()}, {"Assets/Trees.json", TreeAssets()}};
        // fopen creates no folders, so the directory has to exist before the height map is
        // written, and both have to be there before BuildScene.
        std::filesystem::create_directories(m_Folder / "Content/Images");
        ASSERT_EQ(FlatHeightsPng(m_Folder / "Content/Images/Flat.png"), "");
        BuildScene(kTreeScreenWidth, kTreeScreenHeight, kTreeScene, "", "");
    }

    void ExpectFramesMatch(const std::string& version)
    {
        Play(3, m_Folder / "frames", "");
        ASSERT_EQ(m_Status, 0) << m_Log;
        EXPECT_EQ(m_Log.find("must use the Nature/Soft Occlusion shader"), std::string::npos) << m_Log;
        EXPECT_EQ(m_Log.find("Unable to find shaders used for the terrain engine"), std::string::npos) << m_Log;
        EXPECT_EQ(m_Log.find("not found"), std::string::npos) << m_Log;
        // Of the three frames played only frame 2 is compared.
        EXPECT_TRUE(FrameMatches(2, "TerrainTrees", version));
    }
};

using TerrainTreesPlayerGLES3 = TerrainTreesPlayer;

TEST_F(TerrainTreesPlayer, NearTreesAreMeshesAndFarOnesBillboardsOnES2) { ExpectFramesMatch("GLES2"); }
TEST_F(TerrainTreesPlayerGLES3, NearTreesAreMeshesAndFarOnesBillboardsOnES3) { ExpectFramesMatch("GLES3"); }
} // namespace
