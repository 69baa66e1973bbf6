#include "Runtime/Fonts/StripVertices.h"

#include <algorithm>
#include <cmath>

namespace
{
// Into three floats rather than a returned vector: the point is read back
// at once, and a vector written to memory field by field and read as a
// whole stalls on every point.
void ToCamera(const float* m, const Vector3f& p, float& x, float& y, float& z)
{
    x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
}

// The two end colours as 0..1 floats, worked out once per line rather than
// per point.
struct StripEndColours
{
    float start[4];
    float end[4];

    explicit StripEndColours(const LineParameters& parameters)
    {
        const ColorRGBA32& s = parameters.m_StartColor;
        const ColorRGBA32& e = parameters.m_EndColor;
        const std::uint8_t from[4] = {s.r, s.g, s.b, s.a}, to[4] = {e.r, e.g, e.b, e.a};
        for (int c = 0; c < 4; ++c)
        {
            start[c] = float(from[c]) / 255.0f;
            end[c] = float(to[c]) / 255.0f;
        }
    }
};

std::uint8_t BlendChannel(float a, float b, float t)
{
    float value = a * (1.0f - t) + b * t;
    value = std::clamp(value, 0.0f, 1.0f);
    return std::uint8_t(value * 255.0f + 0.5f);
}

std::uint8_t GradientChannel(int a, int b, unsigned f) { return std::uint8_t((256 * a + (b - a) * int(f)) >> 8); }

ColorRGBA32 StripColor(const LineParameters& parameters, const StripEndColours& ends, float t)
{
    if (const ColorRGBA32* g = parameters.gradient)
    {
        unsigned k = unsigned(t * 262143.0f);
        unsigned n = std::min(k >> 16, 3u);
        unsigned f = (k >> 8) & 255;
        const ColorRGBA32& a = g[n];
        const ColorRGBA32& b = g[n + 1];
        return {GradientChannel(a.r, b.r, f), GradientChannel(a.g, b.g, f), GradientChannel(a.b, b.b, f),
                GradientChannel(a.a, b.a, f)};
    }
    return {BlendChannel(ends.start[0], ends.end[0], t), BlendChannel(ends.start[1], ends.end[1], t),
            BlendChannel(ends.start[2], ends.end[2], t), BlendChannel(ends.start[3], ends.end[3], t)};
}
} // namespace

void BuildStripVertices(LineParameters& parameters, const Vector3f* points, int count)
{
    if (count < 2)
        return;
    // Read into locals once: the vertex and bounds stores could otherwise
    // alias the parameters, which would be read again for every point.
    float m[16];
    std::copy_n(parameters.cameraMatrix.GetPtr(), 16, m);
    const float startWidth = parameters.startWidth, endWidth = parameters.endWidth;
    StripVertex* vertices = parameters.vertices;
    MinMaxAABB* bounds = parameters.bounds;
    const StripEndColours ends(parameters);
    float px, py, pz;
    ToCamera(m, points[0], px, py, pz);
    float dx = 0, dy = 0, dz = 0;
    for (int i = 0; i < count; ++i)
    {
        float t = float(i) / float(count - 1);
        float nx = 0, ny = 0, nz = 0;
        if (i + 1 < count)
        {
            ToCamera(m, points[i + 1], nx, ny, nz);
            dx = nx - px;
            dy = ny - py;
            dz = nz - pz;
        }
        float sx = py * dz - pz * dy;
        float sy = pz * dx - px * dz;
        float length = sx * sx + sy * sy;
        float half = (startWidth * (1.0f - t) + t * endWidth) * 0.5f;
        float ox = 0, oy = 0;
        if (length != 0.0f)
        {
            float root = std::sqrt(length);
            ox = sx / root * half;
            oy = sy / root * half;
        }
        ColorRGBA32 color = StripColor(parameters, ends, t);
        vertices[2 * i] = {{px + ox, py + oy, pz}, color, t, 1.0f};
        vertices[2 * i + 1] = {{px - ox, py - oy, pz}, color, t, 0.0f};
        bounds->Encapsulate(points[i]);
        px = nx;
        py = ny;
        pz = nz;
    }
}
