#include "Runtime/UI/BatchVertices.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/UI/ChannelTables.h"
#include "Runtime/UI/SameBits.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace UI
{
namespace
{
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

    ElementWork() = default;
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
        // Times one is exact, so every lane has the bits of its scalar product.
        Store4(&mul.r, Load4(&canvasColor.r) * Load4(&t.r) * float4{1, 1, 1, e.groupAlpha});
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

    // Called for each element before its vertices.
    void UseFactors(const ElementWork& work)
    {
        if (!SameBits(work.mul, mul))
        {
            mul = work.mul;
            has = false;
        }
    }
    ColorRGBA32 Get(const ElementWork& work, ColorRGBA32 color, const float* channel, const float* alpha)
    {
        if (!has || !SameBits(color, in))
        {
            in = color;
            out = work.Color(color, channel, alpha);
            has = true;
        }
        return out;
    }
};

// Lanes of all ones where a and b hold the same bits.
inline int4 SameLanes(float4 a, float4 b) { return int4(a) == int4(b); }

// Whether the first `lanes` lanes of the mask are all ones.
template <int kLanes> bool FirstLanes(int4 mask)
{
#if defined(__SSE__)
    constexpr int kBits = (1 << kLanes) - 1;
    return (_mm_movemask_ps(__m128(mask)) & kBits) == kBits;
#else
    for (int i = 0; i < kLanes; ++i)
        if (mask[i] == 0)
            return false;
    return true;
#endif
}

// The normal and tangent last rotated, for the rotation's columns and the
// input bits they were rotated from: a quad's vertices, and mostly
// neighbouring elements, share all of them. Bits are compared, not values,
// so a negative zero or a NaN is rotated as itself.
class RotationCache
{
public:
    // Called for each element before its vertices.
    void UseRotation(const ElementWork& work)
    {
        if (m_HasRotation && FirstLanes<4>(SameLanes(work.n0, m_N0) & SameLanes(work.n1, m_N1) & SameLanes(work.n2, m_N2)))
            return;
        m_N0 = work.n0;
        m_N1 = work.n1;
        m_N2 = work.n2;
        m_HasRotation = true;
        m_HasVectors = false;
    }
    // Writes the vertex's rotated normal and tangent (x, y, z lanes). The
    // inputs are loaded 16 bytes wide and compared in those lanes.
    void Rotate(const ElementWork& work, const UIVertex& in, float4& normal, float4& tangent)
    {
        static_assert(offsetof(UIVertex, normal) + sizeof(float4) <= sizeof(UIVertex));
        const float4 normalIn = Load4(&in.normal.x), tangentIn = Load4(&in.tangent.x);
        if (!m_HasVectors || !FirstLanes<3>(SameLanes(normalIn, m_NormalIn) & SameLanes(tangentIn, m_TangentIn)))
        {
            m_Normal = work.Rotate(&in.normal.x);
            m_Tangent = work.Rotate(&in.tangent.x);
            m_NormalIn = normalIn;
            m_TangentIn = tangentIn;
            m_HasVectors = true;
        }
        normal = m_Normal;
        tangent = m_Tangent;
    }

private:
    float4 m_N0{}, m_N1{}, m_N2{};
    float4 m_NormalIn{}, m_TangentIn{}, m_Normal{}, m_Tangent{};
    bool m_HasRotation = false, m_HasVectors = false;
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
    static Box4 From(const MinMaxAABB& box) { return {Load3(&box.m_Min.x), Load3(&box.m_Max.x)}; }
    void StoreTo(MinMaxAABB& box) const
    {
        Store3(&box.m_Min.x, min);
        Store3(&box.m_Max.x, max);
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

// Whether b's vertices share a's work but for the translation: the matrix's
// first three columns, the colour and the group alpha hold the same bits.
inline bool SameWorkButTranslation(const BatchElement& a, const BatchElement& b)
{
    const float* m = a.matrix.GetPtr();
    const float* n = b.matrix.GetPtr();
    const int4 same = SameLanes(Load4(m), Load4(n)) & SameLanes(Load4(m + 4), Load4(n + 4)) &
                      SameLanes(Load4(m + 8), Load4(n + 8)) & SameLanes(Load4(&a.color.r), Load4(&b.color.r));
    return FirstLanes<4>(same) && SameBits(a.groupAlpha, b.groupAlpha);
}

// The element's work: the last element's with this one's translation when
// the rest repeats (its scale, rotation and colour factors, and so the
// caches' state, come out the same), else worked out afresh.
template <bool kLinear>
[[gnu::always_inline]] inline void UseElement(const BatchElement& e, const ColorRGBAf& canvasColor, ElementWork& work,
                                              const BatchElement*& workOf, ColumnScale& columnScale,
                                              ColorCache& colors, RotationCache& rotations)
{
    if (workOf != nullptr && SameWorkButTranslation(*workOf, e))
        work.matrix.c3 = Load4(e.matrix.GetPtr() + 12);
    else
    {
        work = ElementWork(e, canvasColor, columnScale, std::bool_constant<kLinear>());
        rotations.UseRotation(work);
        colors.UseFactors(work);
    }
    workOf = &e;
}

template <bool kLinear>
[[gnu::always_inline]] inline UIVertex* WriteElement(const BatchElement& e, const ElementWork& work, UIVertex* out,
                                                     Box4& box, ColorCache& colors, RotationCache& rotations,
                                                     const ChannelTables& tables)
{
    const float* const channel = kLinear ? tables.linear : tables.gamma;
    for (int v = 0; v < e.vertexCount; ++v, ++out)
    {
        const UIVertex& in = e.vertices[v];
        const float4 position = work.matrix.TransformPointLeftToRight(&in.position.x);
        const ColorRGBA32 color = colors.Get(work, in.color, channel, tables.gamma);
        float4 normal, tangent;
        rotations.Rotate(work, in, normal, tangent);
        StoreVertex(*out, position, normal, color, in, tangent);
        box.Encapsulate(position);
    }
    return out;
}

// Where the vertex pass leaves each run's box: in a list of boxes.
struct RunBoxes
{
    MinMaxAABB* boxes;

    [[gnu::always_inline]] void operator()(int r, const DrawRun&, const Box4& box) const { box.StoreTo(boxes[r]); }
};

// Or, for a mesh, as the run's indices and sub-mesh record, made while the
// box is still in registers.
struct RunSubMeshes
{
    uint16_t* indices;
    SubMesh* subMeshes;
    uint32_t written = 0, vertexOffset = 0;

    [[gnu::always_inline]] void operator()(int r, const DrawRun& run, const Box4& box)
    {
        const uint32_t indexCount = uint32_t(WriteRunIndices(run, int(vertexOffset), indices + written));
        // Every field is set, as a fresh record would have it.
        SubMesh& record = subMeshes[r];
        record.firstByte = written * uint32_t(sizeof(uint16_t));
        record.indexCount = indexCount;
        record.topology = kPrimitiveTriangles;
        // The smallest index and the span of the indices written.
        record.firstVertex = indexCount > 0 ? vertexOffset : 0;
        record.vertexCount = indexCount / 6 * 4;
        // Centre and extents as ToAABB works them out, lane for lane; an
        // empty box is the zero box.
        if (box.min[0] <= box.max[0])
        {
            Store3(&record.localAABB.m_Center.x, (box.min + box.max) * 0.5f);
            Store3(&record.localAABB.m_Extent.x, (box.max - box.min) * 0.5f);
        }
        else
            record.localAABB = AABB();
        written += indexCount;
        if (run.batchable)
            vertexOffset += uint32_t(run.vertexCount);
    }
};

template <bool kLinear, class RunSink>
int WriteRuns(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, UIVertex* out, MinMaxAABB& bounds,
              RunSink& finishRun)
{
    UIVertex* const start = out;
    ColumnScale columnScale;
    ColorCache colors;
    RotationCache rotations;
    const ChannelTables& tables = kChannelTables;
    // The boxes stay in registers: read back from memory, each run's cost a
    // stalled load.
    Box4 meshBox = Box4::From(bounds);
    ElementWork work;
    const BatchElement* workOf = nullptr;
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
                if (e.vertices == nullptr)
                {
                    out = std::fill_n(out, e.vertexCount, UIVertex());
                    continue;
                }
                UseElement<kLinear>(e, canvasColor, work, workOf, columnScale, colors, rotations);
                out = WriteElement<kLinear>(e, work, out, runBox, colors, rotations, tables);
            }
        if (runBox.min[0] <= runBox.max[0])
        {
            meshBox.Encapsulate(runBox.min);
            meshBox.Encapsulate(runBox.max);
        }
        finishRun(r, run, runBox);
    }
    meshBox.StoreTo(bounds);
    return int(out - start);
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
    RunBoxes boxes{runBounds};
    return linear ? WriteRuns<true>(runs, runCount, canvasColor, out, bounds, boxes)
                  : WriteRuns<false>(runs, runCount, canvasColor, out, bounds, boxes);
}

int WriteBatchMesh(const DrawRun* runs, int runCount, const ColorRGBAf& canvasColor, bool linear, UIVertex* out,
                   MinMaxAABB& bounds, uint16_t* indices, SubMesh* subMeshes)
{
    RunSubMeshes records{indices, subMeshes};
    return linear ? WriteRuns<true>(runs, runCount, canvasColor, out, bounds, records)
                  : WriteRuns<false>(runs, runCount, canvasColor, out, bounds, records);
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
        indexCounts[r] = WriteRunIndices(runs[r], vertexOffset, out + written);
        written += indexCounts[r];
        if (runs[r].batchable)
            vertexOffset += runs[r].vertexCount;
    }
    return written;
}
} // namespace UI
