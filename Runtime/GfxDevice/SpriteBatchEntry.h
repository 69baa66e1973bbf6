#pragma once
// One sprite handed to a dynamic batch as part of a run: its matrix, its
// 20-byte vertices (position, uv), its indices and its packed colour.
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

// The index list of a full-rect sprite quad. An entry of four vertices
// whose indices point here (this array, not an equal copy) is a quad the
// device writes without reading its indices.
inline constexpr uint16_t kSpriteQuadIndices[6] = {0, 1, 2, 2, 1, 3};

struct SpriteBatchEntry
{
    const Matrix4x4f* matrix = nullptr; // null: identity
    const void* vertices = nullptr;
    const uint16_t* indices = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t color = 0;
};
