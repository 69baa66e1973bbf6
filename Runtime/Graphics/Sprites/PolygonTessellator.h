#pragma once
// A thin adapter over GLU's tessellator: contours of 2D points in, the
// region of the winding rule out as independent triangles (three corners each).
#include "Runtime/Core/Math/Vector2.h"

#include <cstddef>
#include <vector>

class PolygonTessellator
{
public:
    PolygonTessellator();
    ~PolygonTessellator();
    PolygonTessellator(const PolygonTessellator&) = delete;
    PolygonTessellator& operator=(const PolygonTessellator&) = delete;

    // count points of two floats (x, y) each, strideBytes apart.
    void AddContour(const float* points, int count, size_t strideBytes);
    // Appends three corners per triangle; false when the tessellator failed
    // (no triangles are appended then).
    bool TessellateNonZero(std::vector<Vector2f>& triangleCorners);
    // The same, solid where the contours cover an odd number of times, so an
    // inner contour cuts a hole whatever its direction.
    bool TessellateOdd(std::vector<Vector2f>& triangleCorners);

    struct State;

private:
    bool Tessellate(unsigned windingRule, std::vector<Vector2f>& triangleCorners);
    static void OnBegin(unsigned type, void* data);
    static void OnEdgeFlag(unsigned char flag, void* data);
    static void OnVertex(void* vertex, void* data);
    static void OnCombine(double coords[3], void* neighbours[4], float weights[4], void** out, void* data);
    static void OnError(unsigned error, void* data);

    State* m_State;
};
