#pragma once
// Camera-facing ribbon vertices for the line and trail renderers: two
// vertices per point, pushed apart in the camera's x-y plane, width and
// colour running from the start values to the end values. Writes into the
// caller's memory and allocates nothing.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector3.h"

struct StripVertex
{
    Vector3f position; // camera space
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(StripVertex) == 24);

struct LineParameters
{
    StripVertex* vertices = nullptr;        // room for 2 x count
    MinMaxAABB* bounds = nullptr;           // grown by every input point; null: not wanted
    const ColorRGBA32* gradient = nullptr;  // five colours, or null
    ColorRGBA32 m_StartColor{255, 255, 255, 255};
    ColorRGBA32 m_EndColor{255, 255, 255, 255};
    Matrix4x4f cameraMatrix;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};

// count must be at least 2. Built in blocks of the widest width the
// machine runs; every width gives the same bytes.
void BuildStripVertices(LineParameters& parameters, const Vector3f* points, int count);

// Blocks of four points (any machine) or eight (x86-64 with AVX2).
enum class StripBlockWidth
{
    Four,
    Eight,
};
bool StripBlockWidthSupported(StripBlockWidth width);
// The same with the width given; it must be supported.
void BuildStripVertices(LineParameters& parameters, const Vector3f* points, int count, StripBlockWidth width);
