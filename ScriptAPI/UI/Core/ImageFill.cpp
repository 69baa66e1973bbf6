// The filled layout of Image: horizontal and vertical wipes and radial sweeps
// around a corner, an edge's middle or the centre.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Core/Image.h"

namespace DivivUvozev::UI
{
namespace
{
// A fill below this counts as empty, both for the whole image and for each piece given to
// RadialCut.
constexpr float kMinimumFill = 0.001f;
// A quarter turn in radians, the widest sweep of a single RadialCut; wider fills are put together
// from several pieces.
constexpr float kQuarterTurn = 1.5707964f;

// Sets the scratch quad to the part (fx0..fx1, fy0..fy1) of the rectangle.
void SetSubQuad(std::array<Vector2, 4>& quad, Vector4 full, float fx0, float fx1, float fy0, float fy1)
{
    // The full area is left, bottom, right, top, and the corners follow AddQuad's order. For an
    // area from 0 to 100, fractions 0.5 to 1 give x from 50 to 100. Positions and UVs go through
    // here with the same fractions, so they stay matched.
    quad[0].x = Mathf::Lerp(full.x, full.z, fx0);
    quad[1].x = quad[0].x;
    quad[2].x = Mathf::Lerp(full.x, full.z, fx1);
    quad[3].x = quad[2].x;
    quad[0].y = Mathf::Lerp(full.y, full.w, fy0);
    quad[1].y = Mathf::Lerp(full.y, full.w, fy1);
    quad[2].y = quad[1].y;
    quad[3].y = quad[0].y;
}

// Four Adds, the list growing on the way; out of line so that the common
// in-place path keeps a short prologue.
[[gnu::noinline]] void AddQuadGrowing(Graphic::VertexList& vbo, const UIVertex& v, const std::array<Vector2, 4>& xy,
                                       const std::array<Vector2, 4>& uv)
{
    UIVertex corner = v;
    for (int i = 0; i < 4; ++i)
    {
        corner.position = Vector3(xy[i].x, xy[i].y, 0);
        corner.uv0 = uv[i];
        vbo.Add(corner);
    }
}

// A template's bytes after its position: each vertex written in place takes
// them in three wide copies held in registers, then its own position and
// first UV over them.
static_assert(offsetof(UIVertex, normal) == sizeof(Vector3) && sizeof(UIVertex) == 60);
static_assert(offsetof(UIVertex, uv0) == 28 && offsetof(UIVertex, tangent) == 44);
struct VertexTail
{
    // 60 bytes less the 12 of the position leave 48.
    static constexpr size_t kSize = sizeof(UIVertex) - offsetof(UIVertex, normal);
    char bytes[kSize];

    explicit VertexTail(const UIVertex& v)
    {
        std::memcpy(bytes, reinterpret_cast<const char*>(&v) + offsetof(UIVertex, normal), kSize);
    }
};

inline void WriteCorner(UIVertex* out, const VertexTail& tail, float x, float y, float u, float v)
{
    // The copied bytes include uv0, so the corner's own UV has to be written after them or the
    // template's would remain.
    std::memcpy(reinterpret_cast<char*>(out) + offsetof(UIVertex, normal), tail.bytes, VertexTail::kSize);
    out->position = Vector3(x, y, 0);
    out->uv0 = Vector2(u, v);
}

// Counts the written vertices as that many Adds would.
inline void CountWritten(Graphic::VertexList& vbo, int32_t vertices)
{
    // Moves only the counters: the caller must have checked the room and written the vertices.
    vbo._size += vertices;
    vbo._version += vertices;
}
} // namespace

void Image::AddQuad(VertexList& vbo, const UIVertex& v, const Quad& xy, const Quad& uv)
{
    // Writing in place needs room for all four corners; otherwise Add grows the list.
    if (vbo.Capacity() - vbo.Count() < 4)
    {
        AddQuadGrowing(vbo, v, xy, uv);
        return;
    }
    // The template and both quads are copied first, so writing into the list cannot change what
    // later corners read.
    const VertexTail tail(v);
    const Quad corners = xy, uvs = uv;
    UIVertex* out = vbo.begin() + vbo.Count();
    for (int i = 0; i < 4; ++i)
        WriteCorner(out + i, tail, corners[i].x, corners[i].y, uvs[i].x, uvs[i].y);
    CountWritten(vbo, 4);
}

void Image::AddSlicedQuads(VertexList& vbo, const UIVertex& v, const Quad& lines, const Quad& uvLines, bool fillCenter)
{
    // Nine cells of four corners make 36 vertices, and 32 without the centre.
    const int32_t vertices = fillCenter ? 36 : 32;
    // Room is checked once for the whole grid. Without it, each cell goes through AddQuad in the
    // same cell and corner order, so both paths give the same vertices.
    if (vbo.Capacity() - vbo.Count() < vertices)
    {
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
            {
                if (!fillCenter && x == 1 && y == 1)
                    continue;
                AddQuad(vbo, v, {lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y},
                        {uvLines[x].x, uvLines[y].y}, {uvLines[x + 1].x, uvLines[y + 1].y});
            }
        return;
    }
    // The list has room for the whole grid: its corners written straight in.
    const VertexTail tail(v);
    const Quad xy = lines, uv = uvLines;
    // Moves on by four for each cell written; a skipped centre leaves no gap, which keeps the
    // count below right.
    UIVertex* out = vbo.begin() + vbo.Count();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
        {
            if (!fillCenter && x == 1 && y == 1)
                continue;
            WriteCorner(out++, tail, xy[x].x, xy[y].y, uv[x].x, uv[y].y);
            WriteCorner(out++, tail, xy[x].x, xy[y + 1].y, uv[x].x, uv[y + 1].y);
            WriteCorner(out++, tail, xy[x + 1].x, xy[y + 1].y, uv[x + 1].x, uv[y + 1].y);
            WriteCorner(out++, tail, xy[x + 1].x, xy[y].y, uv[x + 1].x, uv[y].y);
        }
    CountWritten(vbo, vertices);
}

void Image::GenerateFilledSprite(VertexList& vbo, bool preserveAspect)
{
    // An almost empty fill adds no vertices at all.
    if (m_FillAmount < kMinimumFill)
        return;
    Vector4 v = GetDrawingDimensions(preserveAspect);
    Ref<Sprite> drawn = overrideSprite();
    Vector4 uv = drawn == nullptr ? Vector4() : Sprites::DataUtility::GetOuterUV(drawn);
    const UIVertex vert = TemplateVertex();

    if (m_FillMethod == FillMethod::Horizontal)
    {
        // The area and its UVs are cut by the same fraction, so the picture is wiped rather than
        // squeezed. With x from 0 to 200, u from 0 to 1 and a fill of 0.25, origin 1 keeps 150 to
        // 200 with u from 0.75, and any other origin keeps 0 to 50 with u up to 0.25.
        const float d = (uv.z - uv.x) * m_FillAmount;
        if (m_FillOrigin == 1)
        {
            v.x = v.z - (v.z - v.x) * m_FillAmount;
            uv.x = uv.z - d;
        }
        else
        {
            v.z = v.x + (v.z - v.x) * m_FillAmount;
            uv.z = uv.x + d;
        }
    }
    else if (m_FillMethod == FillMethod::Vertical)
    {
        // The same cut along y, where origin 1 keeps the top part.
        const float d = (uv.w - uv.y) * m_FillAmount;
        if (m_FillOrigin == 1)
        {
            v.y = v.w - (v.w - v.y) * m_FillAmount;
            uv.y = uv.w - d;
        }
        else
        {
            v.w = v.y + (v.w - v.y) * m_FillAmount;
            uv.w = uv.y + d;
        }
    }

    Quad xy = {Vector2(v.x, v.y), Vector2(v.x, v.w), Vector2(v.z, v.w), Vector2(v.z, v.y)};
    Quad uvQuad = {Vector2(uv.x, uv.y), Vector2(uv.x, uv.w), Vector2(uv.z, uv.w), Vector2(uv.z, uv.y)};

    // A full radial fill needs no cutting and is drawn as the single quad at the end, as the
    // linear wipes are.
    if (m_FillAmount < 1)
    {
        // A radial origin a script set outside 0 to 3 draws as origin 0,
        // which is what loading makes of it.
        const int32_t origin = m_FillOrigin >= 0 && m_FillOrigin <= 3 ? m_FillOrigin : 0;
        if (m_FillMethod == FillMethod::Radial90)
        {
            // One cut around one corner of the whole area; the origin is that corner's index in
            // the quad.
            if (RadialCut(xy, uvQuad, m_FillAmount, m_FillClockwise, origin))
                AddQuad(vbo, vert, xy, uvQuad);
            return;
        }
        if (m_FillMethod == FillMethod::Radial180)
        {
            // Two halves, each swept a quarter turn around the middle of the origin's edge. For
            // origin 0, side 0 is the left half turning on its bottom right corner and side 1 the
            // right half turning on its bottom left, which is the same point.
            for (int side = 0; side < 2; ++side)
            {
                const int even = origin > 1 ? 1 : 0;
                float fx0, fx1, fy0, fy1;
                if (origin == 0 || origin == 2)
                {
                    fx0 = side == even ? 0.0f : 0.5f;
                    fx1 = side == even ? 0.5f : 1.0f;
                    fy0 = 0;
                    fy1 = 1;
                }
                else
                {
                    fx0 = 0;
                    fx1 = 1;
                    fy0 = side == even ? 0.5f : 0.0f;
                    fy1 = side == even ? 1.0f : 0.5f;
                }
                SetSubQuad(xy, v, fx0, fx1, fy0, fy1);
                SetSubQuad(uvQuad, uv, fx0, fx1, fy0, fy1);
                // Each half takes its share of the fill in turn. At 0.75 clockwise, side 0 gets
                // 1.5 clamped to 1 and side 1 gets 0.5; counterclockwise the two swap.
                const float value = Mathf::Clamp01(m_FillAmount * 2 - (m_FillClockwise ? side : 1 - side));
                if (RadialCut(xy, uvQuad, value, m_FillClockwise, (side + origin + 3) % 4))
                    AddQuad(vbo, vert, xy, uvQuad);
            }
            return;
        }
        if (m_FillMethod == FillMethod::Radial360)
        {
            // Four quadrants in corner order, each turning on the corner diagonally opposite its
            // own, which is the centre of the area.
            for (int corner = 0; corner < 4; ++corner)
            {
                const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
                const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
                const float fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
                SetSubQuad(xy, v, fx0, fx1, fy0, fy1);
                SetSubQuad(uvQuad, uv, fx0, fx1, fy0, fy1);
                // The quadrant's place in the clockwise order, counted from the origin. A fill of
                // 0.6 makes 2.4 quadrants: places 0 and 1 are full, 2 gets 0.4 and 3 is dropped.
                // Counterclockwise the places are taken from 3 down.
                const int k = (corner + origin) % 4;
                const float value = m_FillClockwise ? Mathf::Clamp01(m_FillAmount * 4 - k)
                                                    : Mathf::Clamp01(m_FillAmount * 4 - (3 - k));
                if (RadialCut(xy, uvQuad, value, m_FillClockwise, (corner + 2) % 4))
                    AddQuad(vbo, vert, xy, uvQuad);
            }
            return;
        }
    }
    AddQuad(vbo, vert, xy, uvQuad);
}

bool Image::RadialCut(Quad& xy, Quad& uv, float fill, bool invert, int32_t corner)
{
    // False tells the caller to draw nothing for this piece; the quads are left as they were.
    if (fill < kMinimumFill)
        return false;
    // Going round the quad, the next corner is a vertical neighbour for even corners and a
    // horizontal one for odd ones, so the same turning direction needs the opposite side kept.
    const bool inv = invert != ((corner & 1) == 1);
    if (!inv && fill > 0.999f)
        return true;
    float f = Mathf::Clamp01(fill);
    // The inverted cut keeps what lies beyond the ray, so the angle runs backwards: a fill of 0.25
    // puts the ray at 0.75 of the quarter turn.
    if (inv)
        f = 1 - f;
    const float angle = f * kQuarterTurn;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    // Positions and UVs get the identical cut, which keeps the picture in place while it is swept.
    RadialCut(xy, cos, sin, inv, corner);
    RadialCut(uv, cos, sin, inv, corner);
    return true;
}

void Image::RadialCut(Quad& xy, float cos, float sin, bool invert, int32_t corner)
{
    // i0 is the corner the ray starts from, i2 the one diagonally opposite, and i1 and i3 its
    // neighbours.
    const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    float c, s;
    // Stretches the ray until it meets the far side of a unit square. At 30 degrees, cos 0.866 and
    // sin 0.5 become c = 1 and s = 0.577, so it leaves through the vertical side at 0.577 of the
    // height.
    if (cos > sin)
    {
        s = sin / cos;
        c = 1;
    }
    else if (sin > cos)
    {
        c = cos / sin;
        s = 1;
    }
    else
        c = s = 1;

    // For odd corners i1 is the horizontal neighbour and i3 the vertical one; for even corners
    // they trade places. Without invert, the part between the horizontal edge and the ray is kept.
    if ((corner & 1) == 1)
    {
        if (cos > sin && !invert)
        {
            // When the kept part is a triangle, two corners land on the same point, so the result
            // still has four corners.
            xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, s);
            xy[i3].y = xy[i2].y;
        }
        else if (sin > cos && invert)
        {
            xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, c);
            xy[i2].x = xy[i1].x;
        }
        // i2 may have moved by now, but only in the coordinate this step does not read.
        if (!invert)
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, c);
        else
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, s);
    }
    else
    {
        if (cos > sin && !invert)
        {
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, s);
            xy[i2].y = xy[i1].y;
        }
        else if (sin > cos && invert)
        {
            xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, c);
            xy[i3].x = xy[i2].x;
        }
        if (invert)
            xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, s);
        else
            xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, c);
    }
}
} // namespace DivivUvozev::UI
