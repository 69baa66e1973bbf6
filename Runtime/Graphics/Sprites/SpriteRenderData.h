#pragma once
// The ready-made geometry of a sprite: vertices in sprite units, a 16-bit
// triangle list, the texture it samples and the transform from a vertex
// position back to texture pixels (pixel x = x * pos.x + y, pixel y =
// z * pos.y + w).
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstdint>
#include <vector>

struct SpriteVertex
{
    Vector3f pos;
    Vector2f uv; // derived from pos, never stored

    static const char* GetTypeString() { return "SpriteVertex"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        transfer.Transfer(pos, "pos");
    }
};

// settingsRaw bits read here; the others pass through a load and a save.
enum SpriteSettingsBits : uint32_t
{
    kSpritePacked = 1u << 0,
    kSpriteRectanglePacked = 1u << 1,
    kSpriteTightMesh = 1u << 6,
    kSpriteGeneratedUVs = 1u << 7,
};

struct SpriteRenderData
{
    PPtr<Texture2D> texture;
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Rectf textureRect;
    Vector2f textureRectOffset;
    uint32_t settingsRaw = 0;
    Vector4f uvTransform{1, 0, 1, 0};
    bool uvDirty = true;

    static const char* GetTypeString() { return "SpriteRenderData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The full-rect quad of rect around the pivot offset o (pixels), in units.
    void GenerateQuadMesh(const Rectf& rect, Vector2f offset, float pixelsPerUnit);
    // Recomputes the texture coordinates when they are dirty; a texture that
    // cannot be resolved leaves them dirty.
    void UpdateUVs();
};

template<class TransferFunction> void SpriteRenderData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(texture, "texture");
    transfer.Transfer(vertices, "vertices");
    transfer.Transfer(indices, "indices");
    transfer.Align();
    transfer.Transfer(textureRect, "textureRect");
    transfer.Transfer(textureRectOffset, "textureRectOffset");
    transfer.Transfer(settingsRaw, "settingsRaw");
    transfer.Transfer(uvTransform, "uvTransform");
}
