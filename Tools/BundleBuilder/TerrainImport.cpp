/*
 * Builds a terrain's heightmap and texture layers from its JSON entry. The entry's keys are
 * checked first, then the heights are decoded from a PNG, converted to the engine's sample layout
 * and scaled to the world size, and last the layers and alphamaps are resolved to textures. Every
 * fault goes through the field context, which throws, so code after a failed check is not reached.
 * A fault found late leaves the terrain data partly filled.
 */
#include "Tools/BundleBuilder/TerrainImport.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
struct GrayImage16
{
    int width = 0;
    int height = 0;
    std::vector<uint16_t> samples; // row by row
};

// libpng's faults come back through the jump; its messages are not printed.
void QuietPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietPngWarning(png_structp, png_const_charp) {}

// Empty text on success; else what is wrong with the file.
std::string ReadGray16Png(const std::filesystem::path& path, GrayImage16& image)
{
    // The deleter closes the file on every return path, including the one taken after a libpng
    // jump.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return "cannot be read";
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &QuietPngError, &QuietPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "cannot be decoded";
    }
    // These live outside the code that can jump, so that a longjmp does not skip over their
    // destructors.
    std::vector<png_bytep> rows;
    std::vector<uint8_t> pixels;
    std::string problem;
    // A libpng fault in any call below resumes here with a nonzero value, by way of QuietPngError.
    // The structures are freed here because the jump bypasses the normal cleanup at the end.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return "is not a PNG picture";
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Both checks come before any buffer is allocated, so an oversized header costs no memory. The
    // limit of 16385 has the accepted form 16 * 2^n + 1, with n = 10.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY || png_get_bit_depth(png, info) != 16)
        problem = "is not a 16-bit grayscale PNG";
    else if (width > 16385 || height > 16385)
        problem = "is too large";
    else
    {
        // PNG stores the high byte first. With the swap, the memcpy below yields correct uint16_t
        // values on a little-endian machine.
        png_set_swap(png); // little-endian samples
        pixels.resize(size_t(width) * size_t(height) * 2);
        rows.resize(height);
        // The row pointers lead into one contiguous block without padding, which lets the samples
        // be copied in one go afterwards.
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = pixels.data() + size_t(y) * size_t(width) * 2;
        png_read_image(png, rows.data());
        image.width = int(width);
        image.height = int(height);
        image.samples.resize(size_t(width) * size_t(height));
        std::memcpy(image.samples.data(), pixels.data(), pixels.size());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return problem;
}

float TerrainNumber(const json& value, const std::string& field, const FieldContext& context)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        context.Fail(field, "expected a number");
    return value.get<float>();
}

// Both components are reported under the pair's own field name, without an index.
Vector2f TerrainPair(const json& value, const std::string& field, const FieldContext& context)
{
    if (!value.is_array() || value.size() != 2)
        context.Fail(field, "expected [x, z]");
    return Vector2f(TerrainNumber(value[0], field, context), TerrainNumber(value[1], field, context));
}

// A {"ref": id} naming a Texture2D object.
PPtr<Texture2D> TerrainTexture(const json& value, const std::string& field, const FieldContext& context)
{
    // The tests depend on their order: operator[] on a const json requires the key to exist, so
    // contains comes first.
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        context.Fail(field, "expected {\"ref\": id} of a texture");
    const ResolvedReference target = context.resolve(value["ref"].get<std::string>(), field);
    // Classes derived from Texture2D are accepted as well.
    if (!IsDerivedFromClassID(target.classID, Texture2D::kClassID))
        context.Fail(field, "\"" + value["ref"].get<std::string>() + "\" is not a Texture2D");
    return PPtr<Texture2D>(target.instanceID);
}

// Sets the samples, then the scale, then the patch data, since each step relies on the one before.
// Both "heights" and "size" are required.
void ImportHeights(Heightmap& heightmap, const std::filesystem::path& contentFolder, const json& terrain,
                   const FieldContext& context)
{
    if (!terrain.contains("heights") || !terrain["heights"].is_string())
        context.Fail("terrain.heights", "expected the path of a 16-bit grayscale PNG");
    const std::string name = terrain["heights"].get<std::string>();
    GrayImage16 image;
    const std::string problem = ReadGray16Png(contentFolder / name, image);
    if (!problem.empty())
        context.Fail("terrain.heights", "the height map \"" + name + "\" " + problem);
    // Finds the smallest level count whose side reaches the image width. With 16 quads a patch, a
    // width of 33 stops at level 1 (17, then 33) and passes the check below. A width of 40 matches
    // no side and is rejected, as is one beyond the side at kMaxLevels.
    int levels = 0;
    while (levels < Heightmap::kMaxLevels && (Heightmap::kPatchQuads << levels) + 1 < image.width)
        ++levels;
    if (image.width != image.height || image.width != (Heightmap::kPatchQuads << levels) + 1)
        context.Fail("terrain.heights", "the height map \"" + name + "\" must be square with 16 * 2^n + 1 pixels a side");
    heightmap.Resize(levels);
    for (int z = 0; z < image.height; ++z)
        for (int x = 0; x < image.width; ++x)
        {
            // The picture is stored row by row but the heightmap column by column, so the indices
            // are transposed: sample (x, z) is read at z * width + x and written at x * m_Height +
            // z.
            const uint32_t value = image.samples[size_t(z) * size_t(image.width) + size_t(x)];
            // Maps 0..65535 onto 0..32766, rounding to nearest by adding half the divisor: 1 gives
            // 0, 2 gives 1 and 65535 gives 32766. The largest intermediate value, 2147352577, fits
            // in 32 unsigned bits.
            heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                int16_t((value * 32766u + 32767u) / 65535u);
        }
    if (!terrain.contains("size") || !terrain["size"].is_array() || terrain["size"].size() != 3)
        context.Fail("terrain.size", "expected [width, height, length] in world units");
    const float width = TerrainNumber(terrain["size"][0], "terrain.size", context);
    const float height = TerrainNumber(terrain["size"][1], "terrain.size", context);
    const float length = TerrainNumber(terrain["size"][2], "terrain.size", context);
    if (width <= 0 || height <= 0 || length <= 0)
        context.Fail("terrain.size", "every extent must be positive");
    // The horizontal scale is the distance between neighbouring samples, and there is one gap
    // fewer than there are samples: a width of 512 over 513 samples gives 1. The vertical scale is
    // the full height.
    heightmap.m_Scale = Vector3f(width / float(heightmap.m_Width - 1), height, length / float(heightmap.m_Height - 1));
    // The call needs a list to report into, but its contents are not used here. It runs last so
    // that the patch data reflects the final heights and scale.
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
}

// Replaces the splat and alphamap lists of the database. Both keys may be left out and then count
// as empty lists, which gives a terrain without layers.
void ImportLayers(SplatDatabase& splats, const json& terrain, const FieldContext& context)
{
    const json layers = terrain.value("layers", json::array());
    const json alphamaps = terrain.value("alphamaps", json::array());
    if (!layers.is_array())
        context.Fail("terrain.layers", "expected a list of layers");
    if (!alphamaps.is_array())
        context.Fail("terrain.alphamaps", "expected a list of {\"ref\": id}");
    splats.m_Splats.clear();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const std::string field = "terrain.layers[" + std::to_string(i) + "]";
        const json& layer = layers[i];
        if (!layer.is_object() || !layer.contains("texture"))
            context.Fail(field, "expected {\"texture\": {\"ref\": id}, ...}");
        // Optional keys that are absent leave the prototype's default values in place.
        SplatPrototype splat;
        splat.texture = TerrainTexture(layer["texture"], field + ".texture", context);
        if (layer.contains("normalMap"))
            splat.normalMap = TerrainTexture(layer["normalMap"], field + ".normalMap", context);
        if (layer.contains("tileSize"))
            splat.tileSize = TerrainPair(layer["tileSize"], field + ".tileSize", context);
        if (layer.contains("tileOffset"))
            splat.tileOffset = TerrainPair(layer["tileOffset"], field + ".tileOffset", context);
        splats.m_Splats.push_back(splat);
    }
    // Rounds up to whole groups of four: 4 layers need 1 alphamap, 5 need 2, and none need 0.
    if (alphamaps.size() != (layers.size() + 3) / 4)
        context.Fail("terrain.alphamaps", "expected one alphamap per four layers");
    splats.m_AlphaTextures.clear();
    for (size_t i = 0; i < alphamaps.size(); ++i)
    {
        const std::string field = "terrain.alphamaps[" + std::to_string(i) + "]";
        splats.m_AlphaTextures.push_back(TerrainTexture(alphamaps[i], field, context));
        // The conversion to a pointer yields the texture object itself, so its picture size must
        // already be set when the terrain is imported.
        const Texture2D* texture = splats.m_AlphaTextures.back();
        // The first alphamap sets the resolution and the later ones are compared with it. The i >
        // 0 test keeps a resolution left from earlier out of the comparison.
        if (texture == nullptr || texture->GetDataWidth() != texture->GetDataHeight() ||
            (i > 0 && texture->GetDataWidth() != splats.m_AlphamapResolution))
            context.Fail(field, "alphamaps must be square and of one size");
        splats.m_AlphamapResolution = texture->GetDataWidth();
    }
    // Without this key the database keeps the base map resolution it already has.
    if (terrain.contains("baseMapResolution"))
    {
        const json& value = terrain["baseMapResolution"];
        if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 2048)
            context.Fail("terrain.baseMapResolution", "expected an integer from 1 to 2048");
        splats.m_BaseMapResolution = value.get<int>();
    }
}
} // namespace

void ImportTerrain(TerrainData& terrainData, const std::filesystem::path& contentFolder, const ContentObject& object,
                   const FieldContext& context)
{
    const json& terrain = object.terrain;
    if (!terrain.is_object())
        context.Fail("terrain", "expected a JSON object");
    // Runs before anything is changed, so a misspelled optional key such as "layer" is reported
    // instead of being silently ignored.
    for (const auto& [key, value] : terrain.items())
        if (key != "heights" && key != "size" && key != "layers" && key != "alphamaps" && key != "baseMapResolution")
            context.Fail("terrain." + key, "unknown key");
    ImportHeights(terrainData.GetHeightmap(), contentFolder, terrain, context);
    ImportLayers(terrainData.GetSplatDatabase(), terrain, context);
}
