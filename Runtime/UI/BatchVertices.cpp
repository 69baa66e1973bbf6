#include "Runtime/UI/BatchVertices.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/UI/SameBits.h"

namespace UI
{
namespace
{

// Each byte value as a 0..1 float, in gamma and in linear space, worked out
// once: per vertex channel it was a division, and in linear space a power.
struct ChannelTables
{
    float gamma[256];
    float linear[256];
};

const ChannelTables& GetChannelTables()
{
    static const ChannelTables tables = [] {
        ChannelTables made;
        for (int c = 0; c < 256; ++c)
        {
            made.gamma[c] = float(c) / 255.0f;
            made.linear[c] = GammaToLinearSpace(made.gamma[c]);
        }
        return made;
    }();
    return tables;
}

// The scale that makes a matrix's first column unit length (one when it is
// too short to divide by), kept for the column it was worked out for:
// neighbouring elements mostly share their rotation and scale.
class ColumnScale
{
public:
    float For(const float* m)
    {
        if (!m_Has || !SameBits(m_Column[0], m[0]) || !SameBits(m_Column[1], m[1]) || !SameBits(m_Column[2], m[2]))
        {
            std::memcpy(m_Column, m, sizeof m_Column);
            const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
            m_Scale = length > 1e-6f ? 1.0f / length : 1.0f;
            m_Has = true;
        }
        return m_Scale;
    }

private:
    float m_Column[3] = {};
    float m_Scale = 1;
    bool m_Has = false;
};

// What an element's vertices share: its matrix's columns, the columns of its
// upper-left 3x3 times the first column's scale, and its colour factors.
// Each lane is summed in the order the scalar formulas sum, so every result
// has their bits.
struct ElementWork
{
    Columns4 matrix;
    float4 n0, n1, n2;
    ColorRGBAf mul;

    template <bool kLinear>
    ElementWork(const BatchElement& e, const ColorRGBAf& canvasColor, ColumnScale& columnScale,
                std::bool_constant<kLinear>)
    {
        const float* m = e.matrix.GetPtr();
        matrix = Columns4::Load(m);
        const float scale = columnScale.For(m);
        n0 = matrix.c0 * scale;
        n1 = matrix.c1 * scale;
        n2 = matrix.c2 * scale;
        ColorRGBAf t = e.color;
        if constexpr (kLinear)
            t = GammaToLinearSpace(t);
        mul = {canvasColor.r * t.r, canvasColor.g * t.g, canvasColor.b * t.b, canvasColor.a * t.a * e.groupAlpha};
    }

    float4 Rotate(const float* v) const { return n0 * v[0] + n1 * v[1] + n2 * v[2]; }

    ColorRGBA32 Color(ColorRGBA32 in, const float* channel, const float* alpha) const
    {
        return {PackColorChannel(channel[in.r] * mul.r), PackColorChannel(channel[in.g] * mul.g),
                PackColorChannel(channel[in.b] * mul.b), PackColorChannel(alpha[in.a] * mul.a)};
    }
};

// The colour last packed, for the factors and input bytes it was packed
// from: neighbouring vertices, and mostly neighbouring elements, share both.
struct ColorCache
{
    ColorRGBAf mul{};
    ColorRGBA32 in{}, out{};
    bool has = false;

    ColorRGBA32 Get(const ElementWork& work, ColorRGBA32 color, const float* channel, const float* alpha)
    {
        if (!has || !SameBits(color, in) || !SameBits(work.mul, mul))
        {
            mul = work.mul;
            in = color;
            out = work.Color(color, channel, alpha);
            has = true;
        }
        return out;
    }
};

// A run's box in registers (x, y, z in the first three lanes), grown as
// Encapsulate grows one: min(point, box) answers the box's edge where
// Encapsulate keeps it (NaN, equal zeros).
struct Box4
{
    float4 min = float4{} + MinMaxAABB::kInfinity;
    float4 max = float4{} - MinMaxAABB::kInfinity;

    void Encapsulate(float4 point)
    {
        min = Min4(point, min);
        max = Max4(point, max);
    }
    MinMaxAABB ToMinMax() const
    {
        MinMaxAABB box;
        Store3(&box.m_Min.x, min);
        Store3(&box.m_Max.x, max);
        return box;
    }
};

// One vertex written field by field in 16-byte stores, each overlapping the
// start of the next field, which the next store then writes: the position,
// normal, colour, both uvs and the tangent, whose w is the input's.
[[gnu::always_inline]] inline void StoreVertex(UIVertex& out, float4 position, float4 normal, ColorRGBA32 color,
                                               const UIVertex& in, float4 tangent)
{
    static_assert(offsetof(UIVertex, uv1) == offsetof(UIVertex, uv0) + sizeof(Vector2f));
    char* const bytes = reinterpret_cast<char*>(&out);
    Store4(reinterpret_cast<float*>(bytes + offsetof(UIVertex, position)), position);
    Store4(reinterpret_cast<float*>(bytes + offsetof(UIVertex, normal)), normal);
    std::memcpy(bytes + offsetof(UIVertex, color), &color, sizeof color);
    std::memcpy(bytes + offsetof(UIVertex, uv0), &in.uv0, 2 * sizeof(Vector2f));
    Store4(reinterpret_cast<float*>(bytes + offsetof(UIVertex, tangent)), tangent);
    out.tangent.w = in.tangent.w;
}

template <bool kLinear>
UIVertex* WriteElement(const BatchElement& e, const ColorRGBAf& canvasColor, UIVertex* out, Box4& box,
                       ColumnScale& columnScale, ColorCache& colors, const ChannelTables& tables)
{
    const ElementWork work = ElementWork(e, canvasColor, columnScale, std::bool_constant<kLinear>());
    const float* const channel = kLinear ? tables.linear : tables.gamma;
    for (int v = 0; v < e.vertexCount; ++v, ++out)
    {
        const UIVertex& in = e.vertices[v];
        const float4 position = work.matrix.TransformPointLeftToRight(&in.position.x);
        const ColorRGBA32 color = colors.Get(work, in.color, channel, tables.gamma);
        StoreVertex(*out, position, work.Rotate(&in.normal.x), color, in, work.Rotate(&in.tangent.x));
        box.Encapsulate(position);
    }
    return out;
}

template <bool kLinear>
int WriteRuns(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, UIVertex* out, MinMaxAABB& bounds,
              MinMaxAABB* runBounds)
{
    UIVertex* const start = out;
    ColumnScale columnScale;
    ColorCache colors;
    const ChannelTables& tables = GetChannelTables();
    for (int r = 0; r < runCount; ++r)
    {
        Box4 runBox;
        const DrawRun& run = runs[r];
        if (run.batchable)
            for (int i = 0; i < run.elementCount; ++i)
            {
                const BatchElement& e = run.first[i];
                if (e.vertexCount <= 0)
                    continue;
                // A count without vertices still holds its place, so that
                // the indices of what follows stay right.
                out = e.vertices != nullptr ? WriteElement<kLinear>(e, canvasColor, out, runBox, columnScale, colors, tables)
                                            : std::fill_n(out, e.vertexCount, UIVertex());
            }
        const MinMaxAABB box = runBox.ToMinMax();
        if (box.m_Min.x <= box.m_Max.x)
        {
            bounds.Encapsulate(box.m_Min);
            bounds.Encapsulate(box.m_Max);
        }
        runBounds[r] = box;
    }
    return int(out - start);
}

void WriteQuad(uint16_t* out, int first)
{
    const int pattern[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
        out[i] = uint16_t(first + pattern[i]);
}
} // namespace

std::vector<MeshRunRange> PackRunsIntoMeshes(const DrawRun* runs, int runCount)
{
    std::vector<MeshRunRange> meshes;
    int first = 0, sum = 0;
    for (int w = 0; w < runCount; ++w)
    {
        sum += runs[w].vertexCount;
        if (sum >= kBatchVertexLimit)
        {
            meshes.push_back({first, w - first});
            first = w;
            sum = runs[w].vertexCount;
        }
    }
    if (runCount > 0)
        meshes.push_back({first, runCount - first});
    return meshes;
}

ColorRGBAf CanvasColorForAlpha(float canvasAlpha)
{
    const uint8_t a8 = uint8_t(std::floor(canvasAlpha * 255.0f + 0.5f));
    return {1, 1, 1, float(a8) / 255.0f};
}

int WriteBatchVertices(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, bool linear, UIVertex* out,
                       MinMaxAABB& bounds, MinMaxAABB* runBounds)
{
    return linear ? WriteRuns<true>(runs, runCount, canvasColor, out, bounds, runBounds)
                  : WriteRuns<false>(runs, runCount, canvasColor, out, bounds, runBounds);
}

int CountBatchIndices(const DrawRun* runs, int runCount)
{
    int count = 0;
    for (int r = 0; r < runCount; ++r)
        if (runs[r].batchable)
            count += 6 * (runs[r].vertexCount / 4);
    return count;
}

int WriteBatchIndices(const DrawRun* runs, int runCount, uint16_t* out, int* indexCounts)
{
    int written = 0, vertexOffset = 0;
    for (int r = 0; r < runCount; ++r)
    {
        const int quads = runs[r].batchable ? runs[r].vertexCount / 4 : 0;
        for (int q = 0; q < quads; ++q)
            WriteQuad(out + written + 6 * q, vertexOffset + 4 * q);
        indexCounts[r] = 6 * quads;
        written += 6 * quads;
        if (runs[r].batchable)
            vertexOffset += runs[r].vertexCount;
    }
    return written;
}
} // namespace UI
