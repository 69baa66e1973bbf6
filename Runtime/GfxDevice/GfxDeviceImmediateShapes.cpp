// The two fixed shapes the device base draws through immediate mode.
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Base/Log.h"

namespace
{
// Corners of a dodecahedron around the origin, on the unit sphere.
constexpr float kDodecahedronDirections[20][3] = {
    {0.607f, 0.0f, 0.795f},    {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f},  {-0.491f, -0.357f, 0.795f},
    {0.188f, -0.577f, 0.795f}, {0.982f, 0.0f, 0.188f},     {0.795f, 0.577f, -0.188f},  {0.304f, 0.934f, 0.188f},
    {-0.304f, 0.934f, -0.188f}, {-0.795f, 0.577f, 0.188f}, {-0.982f, 0.0f, -0.188f},   {-0.795f, -0.577f, 0.188f},
    {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f}, {0.795f, -0.577f, -0.188f}, {0.491f, 0.357f, -0.795f},
    {-0.188f, 0.577f, -0.795f}, {-0.607f, 0.0f, -0.795f},  {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};

// Each row walks the rim of one pentagon, so neighbouring entries share an edge; the triangle fan
// below depends on that order.
constexpr int kDodecahedronFaces[12][5] = {
    {0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},      {1, 7, 8, 9, 2},       {2, 9, 10, 11, 3},
    {3, 11, 12, 13, 4},   {4, 13, 14, 5, 0},    {15, 16, 8, 7, 6},     {16, 17, 10, 9, 8},
    {17, 18, 12, 11, 10}, {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14},    {15, 19, 18, 17, 16},
};

// Corner signs of the cube's six faces, four corners each.
constexpr signed char kCubeCorners[24][3] = {
    {1, -1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  // back
    {-1, -1, 1},  {1, -1, 1},   {1, 1, 1},   {-1, 1, 1},  // front
    {-1, 1, -1},  {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  // left
    {1, -1, -1},  {1, 1, -1},   {1, 1, 1},   {1, -1, 1},  // right
    {-1, -1, -1}, {1, -1, -1},  {1, -1, 1},  {-1, -1, 1}, // bottom
    {1, 1, -1},   {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},   // top
};
constexpr float kDodecahedronRadiusScale = 1.258408f;
} // namespace

// Shape 0 is a cube and 1 a dodecahedron, both centred on (x, y, z). For the cube, size is half
// the edge: 0.5 gives a cube one unit wide.
void GfxDevice::ImmediateShape(float x, float y, float z, float size, int shape)
{
    if (shape == 0)
    {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0, 0, 0);
        // The table is grouped in fours, so its 24 corners form six quads; reordering corners
        // across groups would break the faces.
        for (const auto& corner : kCubeCorners)
            ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
        ImmediateEnd();
        return;
    }
    // Rejected before ImmediateBegin, so an unknown shape leaves no batch open.
    if (shape != 1)
    {
        ErrorString("Unknown ImmediateShape");
        return;
    }
    // The directions have unit length, so this is the distance from centre to corner: size 2 gives
    // about 2.517.
    const float radius = size * kDodecahedronRadiusScale;
    const auto corner = [&](int k) {
        const float* d = kDodecahedronDirections[k];
        ImmediateVertex(x + radius * d[0], y + radius * d[1], z + radius * d[2]);
    };
    ImmediateBegin(kPrimitiveTriangles);
    ImmediateNormal(0, 0, 0);
    // Each pentagon becomes three triangles sharing its first corner: {0, 5, 6, 7, 1} gives (0, 5,
    // 6), (0, 6, 7), (0, 7, 1). Twelve faces thus emit 36 triangles, or 108 vertices. The fan
    // stops at 3 because face[fan + 1] then reads the last entry.
    for (const auto& face : kDodecahedronFaces)
        for (int fan = 1; fan <= 3; ++fan)
        {
            corner(face[0]);
            corner(face[fan]);
            corner(face[fan + 1]);
        }
    ImmediateEnd();
}
