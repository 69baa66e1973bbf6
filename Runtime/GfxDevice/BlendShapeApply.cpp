// Blend shapes added to a skinning job's source vertices. The active
// shapes of all channels are added in one pass over the vertex stream: each
// vertex gains the shapes' offsets in channel order (the order, and so the
// rounding, of adding one whole shape after another) while it is at hand.
// Shapes whose offsets are not in strictly rising vertex order are added
// one whole shape at a time instead.
#include "Runtime/GfxDevice/BlendShapeData.h"
#include "Runtime/Base/CpuFeatures.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
// Weights at or below this cost nothing (the single-precision 0.0001).
constexpr float kBlendShapeMinWeight = 0.0001f;

// The vertex parts one shape moves; Packed9 is all three with the normal
// at 12 and the tangent at 24.
enum class ShapeParts : uint8_t
{
    Position,
    PositionNormal,
    PositionNormalTangent,
    Packed9,
};

struct VertexLayout
{
    size_t stride;
    size_t normalOffset;
    size_t tangentOffset;
};

// Adds weight x offset to the three floats at p.
[[gnu::always_inline]] inline void AddScaled3(uint8_t* p, const Vector3f& offset, float weight)
{
    float v[3];
    std::memcpy(v, p, sizeof v);
    v[0] += weight * offset.x;
    v[1] += weight * offset.y;
    v[2] += weight * offset.z;
    std::memcpy(p, v, sizeof v);
}

// Position, normal and tangent back to back (offsets 0, 12, 24): the nine
// floats at p gain weight x the offset's nine, two lanes of four and one
// more, each lane rounded as the scalar multiply and add are.
static_assert(offsetof(BlendShapeVertex, normal) == 12 && offsetof(BlendShapeVertex, tangent) == 24);
[[gnu::always_inline]] inline void AddScaled9(uint8_t* p, const BlendShapeVertex& offset, float weight)
{
    const auto* d = reinterpret_cast<const uint8_t*>(&offset);
    float4 v0, v1, d0, d1;
    std::memcpy(&v0, p, 16);
    std::memcpy(&v1, p + 16, 16);
    std::memcpy(&d0, d, 16);
    std::memcpy(&d1, d + 16, 16);
    const float4 w = {weight, weight, weight, weight};
    v0 += w * d0;
    v1 += w * d1;
    std::memcpy(p, &v0, 16);
    std::memcpy(p + 16, &v1, 16);
    float last;
    std::memcpy(&last, p + 32, 4);
    last += weight * offset.tangent.z;
    std::memcpy(p + 32, &last, 4);
}

[[gnu::always_inline]] inline void AddShapeOffset(uint8_t* vertex, const BlendShapeVertex& offset, float weight,
                                                  ShapeParts parts, const VertexLayout& layout)
{
    if (parts == ShapeParts::Packed9)
    {
        AddScaled9(vertex, offset, weight);
        return;
    }
    AddScaled3(vertex, offset.vertex, weight);
    if (parts != ShapeParts::Position)
        AddScaled3(vertex + layout.normalOffset, offset.normal, weight);
    if (parts == ShapeParts::PositionNormalTangent)
        AddScaled3(vertex + layout.tangentOffset, offset.tangent, weight);
}

ShapeParts PartsOf(const MeshBlendShape& shape, const SkinMeshInfo& info)
{
    const bool normals = info.skinNormals && shape.hasNormals;
    const bool tangents = normals && info.skinTangents && shape.hasTangents;
    if (tangents && info.normalOffset == 12 && info.tangentOffset == 24)
        return ShapeParts::Packed9;
    return tangents ? ShapeParts::PositionNormalTangent
           : normals ? ShapeParts::PositionNormal
                     : ShapeParts::Position;
}

void AddWholeShape(const BlendShapeVertex* offsets, uint32_t count, float weight, ShapeParts parts,
                   const VertexLayout& layout, uint8_t* destination)
{
    for (uint32_t i = 0; i < count; ++i)
        AddShapeOffset(destination + size_t(offsets[i].index) * layout.stride, offsets[i], weight, parts, layout);
}

// One weighted shape still to add in a pass over the vertex stream.
struct ShapeCursor
{
    const BlendShapeVertex* next;
    const BlendShapeVertex* end;
    float weight;
    ShapeParts parts;
};

// The vertices of a pass written in place: the destination already holds
// them.
struct InPlaceVertices
{
    uint8_t* destination;
    VertexLayout layout;

    uint8_t* Load(size_t v) const { return destination + v * layout.stride; }
    void Add(uint8_t* vertex, const ShapeCursor& c) const
    {
        AddShapeOffset(vertex, *c.next, c.weight, c.parts, layout);
    }
    void Store(uint8_t*, size_t) const {}
    void CopyRun(size_t, size_t) const {}
};

#if defined(__x86_64__)
// The vertices of a pass over the packed layout (position, normal, tangent
// xyzw: 40 bytes), copied from the source on the way: each vertex is held
// in registers, its first eight floats in one lane set and the tangent's z
// and w in another, while its shapes are added. kAllPacked9: every shape
// moves all nine floats. Lanes a shape does not move keep their bits
// (adding a zero would turn -0 into +0).
template<bool kAllPacked9> struct PackedCopiedVertices
{
    static constexpr size_t kStride = 40;
    struct Vertex
    {
        __m256 head; // position, normal, tangent xy
        __m128 tail; // tangent z, w
    };
    const uint8_t* source;
    uint8_t* destination;

    [[gnu::target("avx2")]] Vertex Load(size_t v) const
    {
        const auto* p = reinterpret_cast<const float*>(source + v * kStride);
        return {_mm256_loadu_ps(p), _mm_castsi128_ps(_mm_loadu_si64(p + 8))};
    }
    [[gnu::target("avx2")]] void Add(Vertex& vertex, const ShapeCursor& c) const
    {
        const auto* d = reinterpret_cast<const float*>(c.next);
        const __m256 head = _mm256_add_ps(vertex.head, _mm256_mul_ps(_mm256_set1_ps(c.weight), _mm256_loadu_ps(d)));
        const __m128 tail = _mm_add_ss(vertex.tail, _mm_mul_ss(_mm_set_ss(c.weight), _mm_load_ss(d + 8)));
        if (kAllPacked9 || c.parts == ShapeParts::Packed9 || c.parts == ShapeParts::PositionNormalTangent)
        {
            vertex.head = head;
            vertex.tail = tail;
            return;
        }
        const __m256 moved = c.parts == ShapeParts::Position
                                 ? _mm256_castsi256_ps(_mm256_setr_epi32(-1, -1, -1, 0, 0, 0, 0, 0))
                                 : _mm256_castsi256_ps(_mm256_setr_epi32(-1, -1, -1, -1, -1, -1, 0, 0));
        vertex.head = _mm256_blendv_ps(vertex.head, head, moved);
    }
    [[gnu::target("avx2")]] void Store(const Vertex& vertex, size_t v) const
    {
        auto* p = reinterpret_cast<float*>(destination + v * kStride);
        _mm256_storeu_ps(p, vertex.head);
        _mm_store_sd(reinterpret_cast<double*>(p + 8), _mm_castps_pd(vertex.tail));
    }
    void CopyRun(size_t from, size_t to) const
    {
        std::memcpy(destination + from * kStride, source + from * kStride, (to - from) * kStride);
    }
};
#endif

// Adds the cursors' offsets to vertices v onward, vertex by vertex, through
// the stream's Load, Add, Store and CopyRun; a run of vertices no shape
// touches is copied whole. While every cursor has `budget` offsets left,
// `budget` vertices can be taken without looking for a cursor's end. False
// when an index repeats, falls or leaves the vertices; nothing has then
// been written that a fresh copy of the source would not overwrite. The
// count is a constant so that the cursors live in registers.
template<int kCount, class Stream>
bool AddShapesFrom(const ShapeCursor* in, size_t v, size_t vertexCount, const Stream& stream)
{
    if constexpr (kCount == 0)
    {
        stream.CopyRun(v, vertexCount);
        return true;
    }
    else
    {
        std::array<ShapeCursor, kCount> cursors;
        std::copy(in, in + kCount, cursors.begin());
        for (;;)
        {
            size_t budget = vertexCount - v;
            for (const ShapeCursor& c : cursors)
                budget = std::min(budget, size_t(c.end - c.next));
            if (budget == 0)
                break;
            const size_t stop = v + budget;
            while (v < stop)
            {
                auto vertex = stream.Load(v);
                bool touched = false;
#pragma GCC unroll 4
                for (ShapeCursor& c : cursors)
                {
                    if (c.next->index == v) [[likely]]
                    {
                        stream.Add(vertex, c);
                        ++c.next;
                        touched = true;
                    }
                }
                stream.Store(vertex, v);
                ++v;
                if (!touched)
                {
                    size_t next = vertexCount;
                    for (const ShapeCursor& c : cursors)
                        next = std::min<size_t>(next, c.next->index);
                    if (next < v)
                        return false;
                    stream.CopyRun(v, next);
                    v = next;
                    break;
                }
            }
        }
        // Cursors at their end drop out; the others go on, in their order,
        // followed by empty ones that drop out at once.
        std::array<ShapeCursor, kCount> rest;
        size_t left = 0;
        for (const ShapeCursor& c : cursors)
            if (c.next != c.end)
                rest[left++] = c;
        if (left == kCount)
            return false; // offsets left past the last vertex
        for (size_t c = left; c < kCount; ++c)
            rest[c] = ShapeCursor{nullptr, nullptr, 0.0f, ShapeParts::Position};
        return AddShapesFrom<kCount - 1>(rest.data(), v, vertexCount, stream);
    }
}

// Up to this many shapes share one pass; more take further passes.
constexpr int kShapesPerPass = 4;

template<class Stream>
bool AddShapesInOnePass(const ShapeCursor* cursors, int count, size_t vertexCount, const Stream& stream)
{
    static_assert(kShapesPerPass == 4);
    switch (count)
    {
    case 1: return AddShapesFrom<1>(cursors, 0, vertexCount, stream);
    case 2: return AddShapesFrom<2>(cursors, 0, vertexCount, stream);
    case 3: return AddShapesFrom<3>(cursors, 0, vertexCount, stream);
    case 4: return AddShapesFrom<4>(cursors, 0, vertexCount, stream);
    default: return AddShapesFrom<0>(cursors, 0, vertexCount, stream);
    }
}

[[gnu::flatten]] bool AddShapesInPlace(const ShapeCursor* cursors, int count, size_t vertexCount,
                                       uint8_t* destination, const VertexLayout& layout)
{
    return AddShapesInOnePass(cursors, count, vertexCount, InPlaceVertices{destination, layout});
}

#if defined(__x86_64__)
// The whole pass, its kernels included, in one AVX2 function.
[[gnu::target("avx2"), gnu::flatten]] bool AddShapesToPackedCopies(const ShapeCursor* cursors, int count,
                                                                   size_t vertexCount, const uint8_t* source,
                                                                   uint8_t* destination)
{
    const bool allPacked9 = std::all_of(cursors, cursors + count, [](const ShapeCursor& c) {
        return c.parts == ShapeParts::Packed9;
    });
    if (allPacked9)
        return AddShapesInOnePass(cursors, count, vertexCount, PackedCopiedVertices<true>{source, destination});
    return AddShapesInOnePass(cursors, count, vertexCount, PackedCopiedVertices<false>{source, destination});
}
#endif

// The weighted shapes of a job, in the order they are added.
struct WeightedShape
{
    const MeshBlendShape* shape;
    float weight; // above the minimum, at most 1
};

template<class Visit> void ForEachWeightedShape(const SkinMeshInfo& info, Visit&& visit)
{
    const BlendShapeData& data = *info.blendshapes;
    auto add = [&](const MeshBlendShape& shape, float weight) {
        if (weight > kBlendShapeMinWeight)
            visit(WeightedShape{&shape, std::min(weight, 1.0f)});
    };
    for (int c = 0; c < info.blendshapeCount; ++c)
    {
        const float w = info.blendshapeWeights[c];
        if (!(w > kBlendShapeMinWeight))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[size_t(c)];
        const size_t first = size_t(channel.frameIndex);
        const float f0 = data.fullWeights[first];
        if (w < f0 || channel.frameCount == 1)
        {
            add(data.shapes[first], w / f0);
            continue;
        }
        int k = 0;
        while (k < channel.frameCount - 2 && data.fullWeights[first + size_t(k) + 1] < w)
            ++k;
        const float lo = data.fullWeights[first + size_t(k)];
        const float hi = data.fullWeights[first + size_t(k) + 1];
        const float t = (w - lo) / (hi - lo);
        add(data.shapes[first + size_t(k)], 1.0f - t);
        add(data.shapes[first + size_t(k) + 1], t);
    }
}

VertexLayout LayoutOf(const SkinMeshInfo& info)
{
    return {size_t(info.inStride), size_t(info.normalOffset), size_t(info.tangentOffset)};
}

size_t SourceBytes(const SkinMeshInfo& info)
{
    return size_t(info.inStride) * size_t(std::max(info.vertexCount, 0));
}

void AddShapesOneByOne(const SkinMeshInfo& info, uint8_t* destination)
{
    const VertexLayout layout = LayoutOf(info);
    std::memcpy(destination, info.inVertices, SourceBytes(info));
    ForEachWeightedShape(info, [&](const WeightedShape& s) {
        AddWholeShape(info.blendshapes->vertices.data() + s.shape->firstVertex, s.shape->vertexCount, s.weight,
                      PartsOf(*s.shape, info), layout, destination);
    });
}

// The shapes in passes over the vertex stream; the first copies the
// source on the way where the layout is packed. False as a pass is.
bool AddShapesInPasses(const SkinMeshInfo& info, uint8_t* destination)
{
    const VertexLayout layout = LayoutOf(info);
    const size_t vertexCount = size_t(std::max(info.vertexCount, 0));
    const BlendShapeVertex* offsets = info.blendshapes->vertices.data();
    bool packedCopy = false;
#if defined(__x86_64__)
    packedCopy = layout.stride == PackedCopiedVertices<true>::kStride && layout.normalOffset == 12 &&
                 layout.tangentOffset == 24 && CpuHasAvx2();
#endif
    ShapeCursor cursors[kShapesPerPass];
    int count = 0;
    bool copied = false;
    bool ordered = true;
    auto pass = [&]() {
#if defined(__x86_64__)
        if (!copied && packedCopy)
            ordered = AddShapesToPackedCopies(cursors, count, vertexCount, info.inVertices, destination);
        else
#endif
        {
            if (!copied)
                std::memcpy(destination, info.inVertices, SourceBytes(info));
            ordered = AddShapesInPlace(cursors, count, vertexCount, destination, layout);
        }
        copied = true;
        count = 0;
    };
    ForEachWeightedShape(info, [&](const WeightedShape& s) {
        if (!ordered || s.shape->vertexCount == 0)
            return;
        const BlendShapeVertex* first = offsets + s.shape->firstVertex;
        cursors[count++] = ShapeCursor{first, first + s.shape->vertexCount, s.weight, PartsOf(*s.shape, info)};
        if (count == kShapesPerPass)
            pass();
    });
    if (ordered && (count != 0 || !copied))
        pass();
    return ordered;
}
} // namespace

void ApplyBlendShape(const MeshBlendShape& shape, const BlendShapeData& data, float weight, const SkinMeshInfo& info,
                     uint8_t* destination)
{
    if (!(weight > kBlendShapeMinWeight))
        return;
    AddWholeShape(data.vertices.data() + shape.firstVertex, shape.vertexCount, std::min(weight, 1.0f),
                  PartsOf(shape, info), LayoutOf(info), destination);
}

void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* destination)
{
    if (!AddShapesInPasses(info, destination))
        AddShapesOneByOne(info, destination);
}
