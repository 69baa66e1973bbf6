#pragma once
// Sprite vertices (20 bytes: position, texture coordinate) written into a
// dynamic-buffer chunk in the device's default layout for a channel mask.
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Graphics/Sprites/SpriteRenderData.h"

static_assert(sizeof(SpriteVertex) == 20, "sprite vertices are position and texture coordinate");

// Positions through the matrix, the colour in every vertex, the texture
// coordinates; a normal of (0, 0, -1) and a tangent of (1, 0, 0, -1) when
// the mask asks for them. Indices are copied with the offset added.
void WriteSpriteGeometry(void* vertexDestination, uint16_t* indexDestination, uint32_t channelMask,
                         const Matrix4x4f& matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                         const uint16_t* indices, uint32_t indexCount, ColorRGBA32 color, uint16_t indexOffset);

// Each channel clamped to 0..1 (NaN as 0), times 255, plus 0.5, truncated.
ColorRGBA32 PackSpriteColor(const ColorRGBAf& color);
// The colour as drawn: converted to linear when the active colour space is
// linear (alpha unchanged), then packed.
ColorRGBA32 ConvertSpriteColor(const ColorRGBAf& color);
// The same with the colour space already asked.
ColorRGBA32 ConvertSpriteColor(const ColorRGBAf& color, bool linear);
