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

// The shared material from "Internal-GUITexture.shader", made once; null
// while that shader is not there (looked up again next time).
Ruvov::Material* InitializeGUITextureMaterial();
void ForgetGUITextureMaterial();

// Writes the mesh into the device's dynamic buffer and draws every pass of
// the material with it; nothing when the buffer refuses the chunk.
void DrawGUITextureMesh(const GUITextureVertex* vertices, int vertexCount, const std::uint16_t* indices, int indexCount,
                        Ruvov::Material& material);
