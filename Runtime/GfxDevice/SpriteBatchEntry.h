#pragma once
// One sprite handed to a dynamic batch as part of a run: its matrix, its
// 20-byte vertices (position, uv), its indices and its packed colour.
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/Matrix4x4.h"

struct SpriteBatchEntry
{
    const Matrix4x4f* matrix = nullptr; // null: identity
    const void* vertices = nullptr;
    const uint16_t* indices = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t color = 0;
    // Set only on a full-rect quad (kSpriteQuadIndices, four vertices) whose
    // vertices have rectangle corners (HasRectCorners): a writer may then
    // transform the coordinates they share once.
    bool rectCorners = false;
};

// Whether four 20-byte sprite vertices (position, uv) hold the same bits
// where a rectangle's corners in quad order do: the x of vertices 0 and 2,
// the x of 1 and 3, the y of 0 and 1, the y of 2 and 3, and one z.
inline bool HasRectCorners(const void* vertices)
{
    float v[20];
    std::memcpy(v, vertices, sizeof v);
    const auto same = [&v](int a, int b) { return std::memcmp(&v[a], &v[b], sizeof(float)) == 0; };
    return same(0, 10) && same(5, 15) && same(1, 6) && same(11, 16) && same(2, 7) && same(2, 12) && same(2, 17);
}
