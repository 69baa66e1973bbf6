#pragma once
// One fuzz input: a header (width and height 1..64, reduction, alpha
// threshold, flags: holes, mode, dilation) and then the alpha of each pixel,
// row by row (missing pixels are clear). The outline is generated and
// triangulated; true when no path or mesh vertex lies farther than the
// offset outside the rectangle and every index names a vertex.
#include "Runtime/Graphics/Sprites/SpriteOutlineGenerator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline bool FuzzOutlineInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return true;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const float reduction = data[2] == 255 ? -1.0f : float(data[2]) / 254.0f;
    const unsigned threshold = data[3];
    const bool holes = (data[4] & 1) != 0;
    const int mode = (data[4] & 2) != 0 ? 1 : 0;
    const unsigned dilate = (data[4] >> 2) % 8;
    constexpr float kOffset = 1.0f;
    data += 5;
    size -= 5;

    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
    for (std::size_t i = 0; i < pixels.size() / 4 && i < size; ++i)
        pixels[i * 4 + 3] = data[i];

    SpriteOutlineGenerator generator;
    generator.Generate(pixels.data(), width, height, reduction, threshold, holes, dilate, kOffset, mode);
    auto inside = [&](float x, float y) {
        return x >= -kOffset && y >= -kOffset && x <= float(width) + kOffset && y <= float(height) + kOffset;
    };
    for (const OutlineContour& contour : generator.GetContours())
        for (const OutlineVertex& v : contour.vertices)
            if (!inside(v.x, v.y))
                return false;
    std::vector<Vector2f> vertices;
    std::vector<std::int32_t> indices;
    generator.Triangulate(vertices, indices);
    if (indices.size() % 3 != 0)
        return false;
    for (std::int32_t index : indices)
        if (index < 0 || std::size_t(index) >= vertices.size())
            return false;
    for (const Vector2f& v : vertices)
        if (!inside(v.x, v.y))
            return false;
    Rectf bounds;
    generator.GetBoundingRect(bounds);
    return true;
}
