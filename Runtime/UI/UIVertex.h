#pragma once
// The UI vertex: 60 bytes, laid out exactly as one vertex of a batched mesh's
// interleaved stream (position, normal, colour, uv0, uv1, tangent).
#include <cstddef>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

namespace UI
{
struct UIVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;
};

static_assert(sizeof(UIVertex) == 60);
static_assert(offsetof(UIVertex, position) == 0 && offsetof(UIVertex, normal) == 12 && offsetof(UIVertex, color) == 24 &&
              offsetof(UIVertex, uv0) == 28 && offsetof(UIVertex, uv1) == 36 && offsetof(UIVertex, tangent) == 44);
} // namespace UI
