/*
 * Draws small alpha images and checks outline results against them. Pictures are filled from text
 * or shapes by writing alpha bytes, with the colour bytes left at zero. The coverage check then
 * tests the centre of each solid pixel against the mesh triangles, using the sign of a cross
 * product computed in double.
 */
#include "Runtime/Graphics/Sprites/Testing/AlphaPictures.h"

#include <algorithm>
#include <cmath>

AlphaPicture::AlphaPicture(int w, int h, uint8_t alpha) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0)
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = alpha;
}

AlphaPicture AlphaPicture::FromRows(const std::vector<std::string>& rows, uint8_t solidAlpha)
{
    // The first row sets the width, so no later row may be shorter; extra characters are ignored.
    AlphaPicture picture(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (rows[size_t(y)][size_t(x)] == '#')
                picture.SetAlpha(x, y, solidAlpha);
    return picture;
}

void AlphaPicture::FillRect(int x0, int y0, int x1, int y1, uint8_t alpha)
{
    // Clipping to the picture matters because SetAlpha does no bounds check.
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
            SetAlpha(x, y, alpha);
}

void AlphaPicture::FillCircle(float cx, float cy, float radius, uint8_t alpha)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Distance is measured from the pixel centre: a circle at (1, 1) with radius 1 fills
            // pixels 0 and 1 in both directions.
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius)
                SetAlpha(x, y, alpha);
        }
}

namespace
{
double Side(Vector2f a, Vector2f b, double px, double py)
{
    return (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
}

bool InsideTriangle(Vector2f a, Vector2f b, Vector2f c, double px, double py)
{
    const double s0 = Side(a, b, px, py), s1 = Side(b, c, px, py), s2 = Side(c, a, px, py);
    // Accepting both sign patterns makes winding irrelevant, and a zero counts as inside, so a
    // centre on an edge shared by two triangles is covered.
    return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}
} // namespace

std::string FindUncoveredSolidPixel(const AlphaPicture& picture, unsigned alphaThreshold,
                                    const std::vector<Vector2f>& vertices, const std::vector<int32_t>& indices)
{
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            if (picture.Alpha(x, y) <= alphaThreshold)
                continue;
            bool covered = false;
            for (size_t t = 0; t + 2 < indices.size() && !covered; t += 3)
                covered = InsideTriangle(vertices[size_t(indices[t])], vertices[size_t(indices[t + 1])],
                                         vertices[size_t(indices[t + 2])], x + 0.5, y + 0.5);
            if (!covered)
                return std::to_string(x) + "," + std::to_string(y);
        }
    return {};
}

double TwiceSignedArea(const std::vector<Vector2f>& points)
{
    // Shoelace sum: (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, and the reverse order
    // gives -2. The modulo closes the polygon; an empty list returns 0.
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Vector2f& a = points[i];
        const Vector2f& b = points[(i + 1) % points.size()];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}
