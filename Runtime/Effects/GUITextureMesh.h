#pragma once
// The vertex layout and the nine-slice mesh shared by GUITexture and the
// immediate texture drawing: position, colour, first texture coordinate
// (channel mask 13, 24 bytes), four columns by four rows of vertices.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

class Texture;
namespace Ruvov
{
class Material;
}

struct GUITextureVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUITextureVertex) == 24);

constexpr std::uint32_t kGUITextureChannels = 13;
constexpr int kNineSliceVertexCount = 16;
constexpr int kNineSliceIndexCount = 54;
// With every border 0 the cells around the middle one have no area and cover
// no pixel, so the middle cell alone (mesh vertices 5, 6, 9 and 10 with the
// same two triangles) draws the same pixels.
constexpr int kMiddleCellVertexCount = 4;
constexpr int kMiddleCellIndexCount = 6;

// floor(v + 0.5), the floor of a negative number taken by truncating
// (n - (1 - 2^-24)) toward zero.
float RoundToPixel(float value);
// Each channel at least 0; above 1 gives 255, else (c * 255 + 0.5) truncated.
ColorRGBA32 GUITextureColor(const ColorRGBAf& color);
// Vertex 4j + i at (xs[i], ys[j]) with (us[i], vs[j]).
void WriteNineSliceVertices(GUITextureVertex* out, const float xs[4], const float ys[4], const float us[4],
                            const float vs[4], ColorRGBA32 color);
// Two triangles per cell, cells row by row.
void WriteNineSliceIndices(std::uint16_t* out);
// The middle cell's vertices 5, 6, 9 and 10 of WriteNineSliceVertices, and
// its two triangles over them in the nine-slice order.
void WriteMiddleCellVertices(GUITextureVertex* out, const float xs[4], const float ys[4], const float us[4],
                             const float vs[4], ColorRGBA32 color);
void WriteMiddleCellIndices(std::uint16_t* out);

// The shared material from "Internal-GUITexture.shader", made once; null
// while that shader is not there (looked up again next time).
Ruvov::Material* InitializeGUITextureMaterial();
void ForgetGUITextureMaterial();

// Writes the mesh into the device's dynamic buffer and draws every pass of
// the material with it; nothing when the buffer refuses the chunk.
void DrawGUITextureMesh(const GUITextureVertex* vertices, int vertexCount, const std::uint16_t* indices, int indexCount,
                        Ruvov::Material& material);
