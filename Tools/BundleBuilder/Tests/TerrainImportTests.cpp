/*
 * Runs ImportTerrain on height maps written on the spot and on terrain descriptions given as JSON,
 * then checks the TerrainData or the text of the error. WriteGrayPng puts the pictures into the
 * fixture's temporary folder, which is also the folder the import reads from. References go
 * through context.resolve, which looks in the textures that AddTexture has registered, so a
 * texture must be added before the import that names it. Import returns the data, while
 * ImportError goes through Import and turns a ContentError into its message.
 */
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tools/BundleBuilder/TerrainImport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// A grayscale PNG of the bit depth, samples row by row.
void WriteGrayPng(const std::string& path, int width, int height, int bitDepth, const std::vector<uint16_t>& samples)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Two bytes a sample are enough for either depth; an 8-bit row uses only the first half.
    std::vector<uint8_t> row(size_t(width) * 2);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const uint16_t v = samples[size_t(y) * size_t(width) + size_t(x)];
            if (bitDepth == 16)
            {
                // PNG stores 16-bit samples with the high byte first: 1000, or 0x03E8, goes out as
                // 03 E8.
                row[size_t(x) * 2] = uint8_t(v >> 8);
                row[size_t(x) * 2 + 1] = uint8_t(v);
            }
            else
                row[size_t(x)] = uint8_t(v);
        }
        png_write_row(png, row.data());
    }
    // This writes the closing chunk, without which the picture is incomplete; it must come before
    // the structures are destroyed and the file is closed.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

class TerrainImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file and the label are what error messages open with; the last test checks that
        // prefix.
        context.where = {"Assets/Terrain.json", "hills", ""};
        // The lambda looks into the map when it is called, not when it is made, so textures added
        // after SetUp are found.
        context.resolve = [this](const std::string& id, const std::string& field) {
            auto found = textures.find(id);
            // Fail has to leave by an exception, because the return below dereferences the
            // iterator.
            if (found == textures.end())
                context.Fail(field, "no object has the id \"" + id + "\"");
            return ResolvedReference{found->second->GetInstanceID(), found->second->GetClassID()};
        };
        object.file = "Assets/Terrain.json";
        object.label = "hills";
    }
    Texture2D& AddTexture(const std::string& id, int size)
    {
        Texture2D& texture = *CreateTexture2DFromCode(kDefaultAwakeFromLoad);
        // The side length matters for alphamaps: the import takes the alphamap resolution from it.
        texture.Resize(size, size, kTexFormatARGB32, 0);
        textures[id] = &texture;
        return texture;
    }
    TerrainData& Import(const nlohmann::json& terrain)
    {
        // The fixture's object is used again for each import; replacing the whole description
        // keeps one case's keys out of the next.
        object.terrain = terrain;
        auto& data = *static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ImportTerrain(data, folder.Path(), object, context);
        return data;
    }
    std::string ImportError(const nlohmann::json& terrain)
    {
        try
        {
            Import(terrain);
        }
        catch (const ContentError& error)
        {
            return error.what();
        }
        // This text matches none of the expected messages, so an import that wrongly succeeds
        // fails the test.
        return "no error";
    }

    TempFolder folder;
    FieldContext context;
    ContentObject object;
    std::map<std::string, Texture2D*> textures;
};
} // namespace

TEST_F(TerrainImportTest, SixteenBitHeightsBecomeSamplesWithPatchErrorsAndScale)
{
    // Column 5 is a wall at full height; elsewhere the height depends on the row alone, at most 32
    // * 1000 = 32000, which fits in 16 bits.
    std::vector<uint16_t> samples(33 * 33);
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            samples[size_t(z) * 33 + size_t(x)] = uint16_t(x == 5 ? 65535 : z * 1000);
    WriteGrayPng(folder / "hills.png", 33, 33, 16, samples);
    AddTexture("grass", 8);
    AddTexture("splat", 4);
    TerrainData& data = Import(nlohmann::json::parse(R"({"heights": "hills.png", "size": [64, 30, 128],
        "layers": [{"texture": {"ref": "grass"}, "tileSize": [10, 20], "tileOffset": [1, 2]}],
        "alphamaps": [{"ref": "splat"}], "baseMapResolution": 64})"));
    const Heightmap& heights = data.GetHeightmap();
    EXPECT_EQ(heights.m_Width, 33);
    EXPECT_EQ(heights.m_Levels, 1);
    // The stored order is turned round from the picture's: the sample at z * 33 + x ends up at x *
    // 33 + z. This entry is therefore x = 5, z = 7, on the wall.
    EXPECT_EQ(heights.m_Heights[5 * 33 + 7], 32766) << "column x, row z; 65535 is the full height";
    // Here x = 2 and z = 3, so the sample is 3000; 3000 * 32766 / 65535 is about 1499.93 and
    // rounds to 1500.
    EXPECT_EQ(heights.m_Heights[2 * 33 + 3], int16_t(std::lround(3000.0 * 32766.0 / 65535.0)));
    // The horizontal scale is the extent divided by the 32 steps between 33 samples, 64 / 32 = 2
    // and 128 / 32 = 4; the height extent is kept whole.
    EXPECT_EQ(heights.m_Scale, Vector3f(2.0f, 30.0f, 4.0f));
    // With 33 = 16 * 2 + 1 samples a side there are 2 by 2 patches on the finest level and a
    // single one on the level above, 4 + 1 = 5.
    ASSERT_EQ(heights.GetPatchCount(), 5);
    EXPECT_TRUE(heights.CheckLayout().empty());
    EXPECT_GT(heights.GetPatchError(0, 0, 1), 0.0f) << "the odd column at x = 5 is off the coarse grid";
    EXPECT_TRUE(std::isfinite(heights.GetPatchError(1, 1, 0)));

    const SplatDatabase& splats = data.GetSplatDatabase();
    ASSERT_EQ(splats.m_Splats.size(), 1u);
    EXPECT_EQ(splats.m_Splats[0].texture.GetInstanceID(), textures["grass"]->GetInstanceID());
    EXPECT_EQ(splats.m_Splats[0].tileSize, Vector2f(10, 20));
    EXPECT_EQ(splats.m_AlphaTextures.at(0).GetInstanceID(), textures["splat"]->GetInstanceID());
    // The 4 comes from the size of the splat texture, whereas the 64 below is the number given in
    // the JSON.
    EXPECT_EQ(splats.m_AlphamapResolution, 4);
    EXPECT_EQ(splats.m_BaseMapResolution, 64);
}

TEST_F(TerrainImportTest, FaultsNameTheFileAndField)
{
    // The side of 17 is allowed, 16 * 2^0 + 1, so the bit depth is the only fault in this picture.
    // The good one of the same size lets later cases get past the height map to the field they are
    // about.
    WriteGrayPng(folder / "eight.png", 17, 17, 8, std::vector<uint16_t>(17 * 17, 9));
    WriteGrayPng(folder / "wide.png", 20, 17, 16, std::vector<uint16_t>(20 * 17, 9));
    WriteGrayPng(folder / "good.png", 17, 17, 16, std::vector<uint16_t>(17 * 17, 9));
    AddTexture("grass", 8);
    // This file exists but is no PNG, which must be told apart from a file that is missing.
    std::FILE* junk = std::fopen((folder / "junk.png").c_str(), "wb");
    std::fputs("not a picture", junk);
    std::fclose(junk);
    struct Case
    {
        const char* terrain;
        const char* expected;
    };
    // The "rock" case has no alphamaps either, so it also fixes an order: the unknown texture must
    // be reported before the alphamap count.
    const Case cases[] = {
        {R"({"heights": "missing.png", "size": [1, 1, 1]})", "the height map \"missing.png\" cannot be read"},
        {R"({"heights": "eight.png", "size": [1, 1, 1]})", "\"eight.png\" is not a 16-bit grayscale PNG"},
        {R"({"heights": "junk.png", "size": [1, 1, 1]})", "\"junk.png\" is not a PNG picture"},
        {R"({"heights": "wide.png", "size": [1, 1, 1]})", "must be square with 16 * 2^n + 1 pixels a side"},
        {R"({"heights": "good.png", "size": [1, 0, 1]})", "field \"terrain.size\": every extent must be positive"},
        {R"({"heights": "good.png", "size": [1, 1, 1], "layers": [{"texture": {"ref": "grass"}}]})",
         "field \"terrain.alphamaps\": expected one alphamap per four layers"},
        {R"({"heights": "good.png", "size": [1, 1, 1], "layers": [{"texture": {"ref": "rock"}}]})",
         "no object has the id \"rock\""},
        {R"({"heights": "good.png", "size": [1, 1, 1], "colour": 1})", "field \"terrain.colour\": unknown key"},
    };
    for (const Case& c : cases)
    {
        const std::string error = ImportError(nlohmann::json::parse(c.terrain));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.terrain << "\n" << error;
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file and the object.
        EXPECT_EQ(error.rfind("Assets/Terrain.json: object \"hills\"", 0), 0u) << error;
    }
}
