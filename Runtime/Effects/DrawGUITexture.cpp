/*
 * Draws a GUI texture in one call: the rectangle becomes vertices, the texture is bound to the
 * material with its scale, and the mesh is drawn. The vertex count decides the path, as four
 * vertices take the fixed quad indices and sixteen take the nine-slice ones. The shorter overloads
 * only fill in the full source rectangle, and zero borders where none are given, before calling
 * the main one.
 */
#include "Runtime/Effects/DrawGUITexture.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
constexpr int kTextureDimension2D = 2;
constexpr int kSubImageFreeUsageMode = 6;

// Clearing the lowest set bit leaves 0 for a power of two: 64 & 63 is 0, but 96 & 95 is 64. Zero
// passes as well.
bool IsPowerOfTwo(int value) { return (value & (value - 1)) == 0; }

// The share of the device texture the image fills, per axis.
float SubImageFactor(int dataSize, int deviceSize, int skip)
{
    // Both sizes are shifted before dividing because each mip rounds down: 100 of 128 with skip 3
    // gives 12 / 16 = 0.75, not 0.78. A device size shifted to nothing yields 1 instead of a
    // division by zero.
    const int device = deviceSize >> skip;
    return device < 1 ? 1.0f : float(dataSize >> skip) / float(device);
}

// The master texture limit drops top mips, so it does not apply to a texture without mips.
int MipSkip(const Texture& texture) { return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0; }
} // namespace

void ApplyGUITextureProperties(ZudadoDor::PropertySheet& sheet, Texture& texture)
{
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    float sx = texture.GetUVScaleX(), sy = texture.GetUVScaleY();
    // Only a 2D texture with a non-power-of-two side whose device size differs from its data size
    // needs the extra factor, which multiplies the scale the texture already has.
    const bool subImage = texture.GetDimension() == kTextureDimension2D &&
                          (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)) && texture.GetUsageMode() != kSubImageFreeUsageMode &&
                          (texture.GetGLWidth() != width || texture.GetGLHeight() != height);
    if (subImage)
    {
        const int skip = MipSkip(texture);
        sx *= SubImageFactor(width, texture.GetGLWidth(), skip);
        sy *= SubImageFactor(height, texture.GetGLHeight(), skip);
    }
    sheet.SetTextureWithScaleOffset(EnginePropertyNames::kMainTex, &texture, sx, sy, 0.0f, 0.0f);
}

// The caller's buffer must hold kNineSliceVertexCount vertices unless all four borders are 0.
int BuildGUITextureQuad(const Rectf& screenRect, const Texture& texture, const Rectf& sourceRect, int leftBorder,
                        int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, GUITextureVertex* out)
{
    // Both edges are rounded, rather than the position and the size, so rectangles meeting at the
    // same coordinate share an edge without a gap or overlap.
    const float x0 = RoundToPixel(screenRect.x), x3 = RoundToPixel(screenRect.x + screenRect.width);
    const float y0 = RoundToPixel(screenRect.y), y3 = RoundToPixel(screenRect.y + screenRect.height);
    const float uMin = sourceRect.x, uMax = sourceRect.x + sourceRect.width;
    const float vMin = sourceRect.y, vMax = sourceRect.y + sourceRect.height;
    if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
    {
        out[0] = GUITextureVertex{x0, y3, 0.0f, color, uMin, vMin};
        out[1] = GUITextureVertex{x3, y3, 0.0f, color, uMax, vMin};
        out[2] = GUITextureVertex{x0, y0, 0.0f, color, uMin, vMax};
        out[3] = GUITextureVertex{x3, y0, 0.0f, color, uMax, vMax};
        return 4;
    }
    // A border is as many screen units as texels: 8 on a 64-wide texture moves x by 8 and u by
    // 0.125, even when sourceRect covers only part of the texture.
    const float texelU = 1.0f / float(texture.GetDataWidth()), texelV = 1.0f / float(texture.GetDataHeight());
    const float xs[4] = {x0, x0 + float(leftBorder), x3 - float(rightBorder), x3};
    const float us[4] = {uMin, uMin + float(leftBorder) * texelU, uMax - float(rightBorder) * texelU, uMax};
    // Runs from the larger y to the smaller so that each row pairs with the rising v values below.
    const float ys[4] = {y3, y3 - float(bottomBorder), y0 + float(topBorder), y0};
    const float vs[4] = {vMin, vMin + float(bottomBorder) * texelV, vMax - float(topBorder) * texelV, vMax};
    WriteNineSliceVertices(out, xs, ys, us, vs, color);
    return kNineSliceVertexCount;
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Ruvov::Material* material)
{
    Ruvov::Material* shared = InitializeGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = shared;
    if (material == nullptr)
        return;
    GUITextureVertex vertices[kNineSliceVertexCount];
    const int vertexCount = BuildGUITextureQuad(screenRect, *texture, sourceRect, leftBorder, rightBorder, topBorder,
                                                bottomBorder, color, vertices);
    // Two triangles sharing the edge between vertices 1 and 2, matching the corner order written
    // by BuildGUITextureQuad.
    static constexpr std::uint16_t kQuadIndices[6] = {0, 2, 1, 1, 2, 3};
    std::uint16_t nineSlice[kNineSliceIndexCount];
    const std::uint16_t* indices = kQuadIndices;
    int indexCount = 6;
    if (vertexCount == kNineSliceVertexCount)
    {
        WriteNineSliceIndices(nineSlice);
        indices = nineSlice;
        indexCount = kNineSliceIndexCount;
    }
    // This writes into the material's own properties, so a caller's material still refers to this
    // texture after the draw.
    ApplyGUITextureProperties(material->GetOrBuildProperties(), *texture);
    DrawGUITextureMesh(vertices, vertexCount, indices, indexCount, *material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Ruvov::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf{0, 0, 1, 1}, 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Ruvov::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf{0, 0, 1, 1}, leftBorder, rightBorder, topBorder, bottomBorder, color,
                   material);
}
