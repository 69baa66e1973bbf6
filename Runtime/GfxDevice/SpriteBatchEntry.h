#pragma once
// One sprite handed to a dynamic batch as part of a run: its matrix, its
// 20-byte vertices (position, uv), its indices and its packed colour.
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

struct SpriteBatchEntry
{
    const Matrix4x4f* matrix = nullptr; // null: identity
    const void* vertices = nullptr;
    const uint16_t* indices = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t color = 0;
};
