/*
 * Builds the vertices and indices of a textured quad, as nine cells or as the middle one alone,
 * and sends them to the device with a shared material. The writers fill arrays supplied by the
 * caller, who must provide room for the matching vertex and index counts. Drawing copies those
 * arrays into the device's dynamic buffer once and reuses that copy for each pass.
 */
#include "Runtime/Effects/GUITextureMesh.h"

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"

#include <cstring>

namespace
{
// Held by instance ID, so a destroyed material reads as null and the next request makes a new one.
PPtr<Ruvov::Material> gGUITextureMaterial;
} // namespace

float RoundToPixel(float value)
{
    const float shifted = value + 0.5f;
    if (shifted >= 0.0f)
        return float(int(shifted));
    // The cast truncates toward zero, which for negatives is the wrong way, so nearly 1 is
    // subtracted first. For -2.3, shifted is -1.8; truncating that would give -1, while -2.8
    // truncates to -2. The value must fit an int.
    return float(int(shifted - (1.0f - 1.0f / 16777216.0f)));
}

ColorRGBA32 GUITextureColor(const ColorRGBAf& color)
{
    return PackColor(color);
}

void WriteNineSliceVertices(GUITextureVertex* out, const float xs[4], const float ys[4], const float us[4],
                            const float vs[4], ColorRGBA32 color)
{
    // Rows pick y and v, columns pick x and u, so neighbouring cells share their border vertices.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            out[4 * j + i] = GUITextureVertex{xs[i], ys[j], 0.0f, color, us[i], vs[j]};
}

void WriteNineSliceIndices(std::uint16_t* out)
{
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // The cell's lower left vertex; adding 4 moves up one row. The first cell is {0, 4, 1,
            // 1, 4, 5} and the last, from b = 10, is {10, 14, 11, 11, 14, 15}. Nine cells of six
            // make the 54 indices.
            const std::uint16_t b = std::uint16_t(4 * j + i);
            const std::uint16_t cell[6] = {b, std::uint16_t(b + 4), std::uint16_t(b + 1),
                                           std::uint16_t(b + 1), std::uint16_t(b + 4), std::uint16_t(b + 5)};
            std::memcpy(out, cell, sizeof(cell));
            out += 6;
        }
}

void WriteMiddleCellVertices(GUITextureVertex* out, const float xs[4], const float ys[4], const float us[4],
                             const float vs[4], ColorRGBA32 color)
{
    for (int j = 1; j < 3; ++j)
        for (int i = 1; i < 3; ++i)
            out[2 * (j - 1) + (i - 1)] = GUITextureVertex{xs[i], ys[j], 0.0f, color, us[i], vs[j]};
}

// The nine-slice cell {5, 9, 6, 6, 9, 10} over vertices 5, 6, 9, 10 written as 0 to 3.
void WriteMiddleCellIndices(std::uint16_t* out)
{
    static constexpr std::uint16_t kCell[kMiddleCellIndexCount] = {0, 2, 1, 1, 2, 3};
    std::memcpy(out, kCell, sizeof(kCell));
}

Ruvov::Material* InitializeGUITextureMaterial()
{
    if (Ruvov::Material* material = gGUITextureMaterial)
        return material;
    Shader* shader = Shader::FindBuiltinShader("Internal-GUITexture.shader");
    if (shader == nullptr)
        return nullptr;
    Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
    gGUITextureMaterial = material;
    return material;
}

void ForgetGUITextureMaterial() { gGUITextureMaterial = PPtr<Ruvov::Material>(); }

void DrawGUITextureMesh(const GUITextureVertex* vertices, int vertexCount, const std::uint16_t* indices, int indexCount,
                        Ruvov::Material& material)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    if (!vbo.AcquireChunk(kGUITextureChannels, std::uint32_t(vertexCount), std::uint32_t(indexCount), 0, &vertexOut,
                          &indexOut))
        return;
    // A raw copy, so the layout of GUITextureVertex has to agree with the channel mask the chunk
    // was acquired with; change both together.
    std::memcpy(vertexOut, vertices, sizeof(GUITextureVertex) * std::size_t(vertexCount));
    std::memcpy(indexOut, indices, sizeof(std::uint16_t) * std::size_t(indexCount));
    vbo.CommitChunk(std::uint32_t(vertexCount), std::uint32_t(indexCount));
    const int passCount = material.GetPassCount();
    for (int pass = 0; pass < passCount; ++pass)
        if (const ChannelAssigns* channels = material.SetPass(pass))
            vbo.DrawCommittedChunk(*channels);
}
