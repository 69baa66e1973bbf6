// Static and dynamic batching of the device base, which every back end inherits.
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Base/CpuFeatures.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/BatchIndices.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Kernels/SpriteVertexKernel.h"
#include "Runtime/GfxDevice/SpriteQuadIndices.h"
#include "Runtime/GfxDevice/TransformVertices.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>

struct GfxDevice::StaticBatch
{
    ChannelAssigns channels;
    uint16_t* indices = nullptr; // kStaticBatchIndexCapacity entries, made on first use
    uint32_t indexCount = 0;
    uint32_t vertexTotal = 0;
    int meshCount = 0;
    int topology = 0;
    uint32_t firstVertex = 0xFFFFFFFFu;
    uint32_t vertexEnd = 0;
    uint64_t startTicks = 0;
    bool active = false;
};

struct GfxDevice::DynamicBatch
{
    ChannelAssigns channels;
    uint32_t channelMask = 0;
    uint32_t vertexCapacity = 0;
    uint32_t indexCapacity = 0;
    uint32_t stride = 0;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indices = nullptr;
    uint32_t verticesWritten = 0;
    uint32_t indicesWritten = 0;
    int meshCount = 0;
    int topology = 0;
    uint64_t startTicks = 0;
    bool active = false;
    std::vector<uint16_t> quadScratch; // quads converted to triangles
    // Only opaque sprites so far: the batch may be drawn without blending.
    bool opaqueSprites = false;
    bool drawing = false; // its sprites were judged: the buffer need not look again
};

namespace
{
uint64_t HostTicks() { return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()); }

// The dynamic buffer's primitive kind for a batch topology; quads arrive
// converted to triangles.
int ChunkKindForTopology(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip: return 3;
    case kPrimitiveQuads: return 6;
    case kPrimitiveLines: return 4;
    case kPrimitivePoints: return 5;
    default: return 0;
    }
}

// What a graphics API feeds a disabled attribute: read at stride 0 for a
// wanted channel the source lacks, so the packed layout keeps its stride.
constexpr float kMissingChannel[4] = {0.0f, 0.0f, 0.0f, 1.0f};

void WidenUVBounds(float (&uvMin)[2], float (&uvMax)[2], const float (&uv)[2])
{
    for (int axis = 0; axis < 2; ++axis)
    {
        uvMin[axis] = std::min(uvMin[axis], uv[axis]);
        uvMax[axis] = std::max(uvMax[axis], uv[axis]);
    }
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

bool GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, int topology)
{
    if (m_StaticBatch == nullptr)
        m_StaticBatch = new StaticBatch;
    StaticBatch& batch = *m_StaticBatch;
    if (batch.indices == nullptr)
    {
        batch.indices = static_cast<uint16_t*>(MallocInternal(kStaticBatchIndexCapacity * sizeof(uint16_t), 32,
                                                              kMemGfxDevice, kAllocateOptionReturnNullIfOutOfMemory,
                                                              __FILE__, __LINE__));
        if (batch.indices == nullptr)
            return false;
    }
    batch.startTicks = HostTicks();
    batch.channels = channels;
    batch.indexCount = 0;
    batch.vertexTotal = 0;
    batch.meshCount = 0;
    batch.topology = topology;
    batch.firstVertex = 0xFFFFFFFFu;
    batch.vertexEnd = 0;
    batch.active = true;
    return true;
}

void GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMesh& subMesh,
                                const uint16_t* indices, uint32_t indexCount)
{
    if (m_StaticBatch == nullptr || !m_StaticBatch->active)
        return;
    StaticBatch& batch = *m_StaticBatch;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    // A mesh that would outgrow the index buffer is left out whole.
    if (batch.indexCount + GetBatchIndicesNeeded(batch.indexCount, indexCount, strip) > kStaticBatchIndexCapacity)
        return;
    uint32_t firstByte = 0;
    std::memcpy(&firstByte, &subMesh, sizeof firstByte); // the sub-mesh record starts with its first byte
    batch.vertexTotal += vertexCount;
    batch.firstVertex = std::min(batch.firstVertex, firstVertex);
    batch.vertexEnd = std::max(batch.vertexEnd, firstVertex + vertexCount);
    const auto* source = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + firstByte);
    AppendBatchIndices(batch.indices, batch.indexCount, source, indexCount, strip);
    ++batch.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType)
{
    if (m_StaticBatch == nullptr || !m_StaticBatch->active)
        return;
    StaticBatch& batch = *m_StaticBatch;
    SetWorldMatrixAndType(matrix, transformType);
    if (batch.indexCount != 0)
        vbo.DrawWithIndices(batch.channels, batch.indices, batch.indexCount, batch.topology, batch.firstVertex,
                            batch.vertexEnd, batch.vertexTotal);
    AddBatchStatistics(batch.topology, batch.indexCount, batch.vertexTotal, batch.meshCount, batch.startTicks);
    batch.active = false;
}

bool GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexCount,
                                     uint32_t indexCount, int topology)
{
    if (m_DynamicBatch == nullptr)
        m_DynamicBatch = new DynamicBatch;
    DynamicBatch& batch = *m_DynamicBatch;
    batch.startTicks = HostTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.vertexCapacity = vertexCount;
    batch.indexCapacity = topology == kPrimitiveQuads ? indexCount / 4 * 6 : indexCount;
    batch.stride = GetDefaultVertexStride(channelMask);
    batch.verticesWritten = 0;
    batch.indicesWritten = 0;
    batch.meshCount = 0;
    batch.topology = topology;
    batch.opaqueSprites = m_PassOpaqueTint.IsValid();
    void* vertices = nullptr;
    void* indices = nullptr;
    batch.active = GetDynamicVBO().AcquireChunk(channelMask, vertexCount, batch.indexCapacity,
                                                ChunkKindForTopology(topology), &vertices, &indices);
    batch.vertexWrite = static_cast<uint8_t*>(vertices);
    batch.indices = static_cast<uint16_t*>(indices);
    if (batch.active && (batch.vertexWrite == nullptr || batch.indices == nullptr))
    {
        // A chunk without room to write into draws nothing.
        GetDynamicVBO().CommitChunk(0, 0);
        batch.active = false;
    }
    return batch.active;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const SourceVertexData& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                 uint32_t indexCount)
{
    if (m_DynamicBatch == nullptr || !m_DynamicBatch->active)
        return;
    DynamicBatch& batch = *m_DynamicBatch;
    batch.opaqueSprites = false; // a mesh's alpha is not known here
    const auto* source = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indices) + firstIndexByte);
    bool strip = batch.topology == kPrimitiveTriangleStrip;
    if (batch.topology == kPrimitiveQuads)
    {
        batch.quadScratch.resize(indexCount / 4 * 6);
        ConvertQuadIndicesToTriangles(batch.quadScratch.data(), int(batch.quadScratch.size() * 2), source,
                                      int(indexCount / 4));
        source = batch.quadScratch.data();
        indexCount = uint32_t(batch.quadScratch.size());
        strip = false;
    }
    // A mesh that would write past the chunk announced at the start is left out.
    if (batch.verticesWritten + vertexCount > batch.vertexCapacity ||
        batch.indicesWritten + GetBatchIndicesNeeded(batch.indicesWritten, indexCount, strip) > batch.indexCapacity)
        return;
    AppendBatchIndicesWithOffset(batch.indices, batch.indicesWritten, source, indexCount,
                                 int32_t(batch.verticesWritten) - int32_t(firstVertex), strip);

    VertexChannelSources sources = MakeVertexChannelSources(vertices, batch.channelMask, firstVertex);
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((batch.channelMask & (1u << c)) != 0 && sources.pointers[c] == nullptr)
        {
            sources.pointers[c] = reinterpret_cast<const uint8_t*>(kMissingChannel);
            sources.strides[c] = 0;
        }
    const bool severalStreams = UsesSeveralStreams(vertices.channels, batch.channelMask);
    TransformVertices(batch.vertexWrite, matrix, sources, vertexCount, severalStreams);
    batch.vertexWrite += size_t(vertexCount) * batch.stride;
    batch.verticesWritten += vertexCount;
    ++batch.meshCount;
}

int GfxDevice::DynamicBatchSprite(const Matrix4x4f* matrix, const void* vertices, uint32_t vertexCount,
                                  const uint16_t* indices, uint32_t indexCount, uint32_t color)
{
    const SpriteBatchEntry sprite{matrix, vertices, indices, vertexCount, indexCount, color};
    return GfxDevice::DynamicBatchSprites(&sprite, 1);
}

namespace
{
// kSpriteQuadIndices of quads 0-3 in a row.
constexpr std::array<uint16_t, 24> kFourQuadIndices = [] {
    std::array<uint16_t, 24> indices{};
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint16_t(kSpriteQuadIndices[i % 6] + 4 * (i / 6));
    return indices;
}();

// The indices of `quads` consecutive full-rect quads from vertex
// firstVertex on: kSpriteQuadIndices moved on by four vertices a quad
// (in 16-bit arithmetic), four quads (three 16-byte stores) a step. Out of
// line, so that the vertex loop around its call keeps its registers.
[[gnu::noinline]] void WriteQuadIndices(uint16_t* out, uint16_t firstVertex, uint32_t quads)
{
    using Indices8 = uint16_t __attribute__((vector_size(16)));
    constexpr uint32_t kQuadsAStep = 4;
    Indices8 a, b, c;
    std::memcpy(&a, &kFourQuadIndices[0], sizeof a);
    std::memcpy(&b, &kFourQuadIndices[8], sizeof b);
    std::memcpy(&c, &kFourQuadIndices[16], sizeof c);
    a += firstVertex;
    b += firstVertex;
    c += firstVertex;
    uint32_t q = 0;
    for (; q + kQuadsAStep <= quads; q += kQuadsAStep, out += 6 * kQuadsAStep)
    {
        std::memcpy(out, &a, sizeof a);
        std::memcpy(out + 8, &b, sizeof b);
        std::memcpy(out + 16, &c, sizeof c);
        a += 4 * kQuadsAStep;
        b += 4 * kQuadsAStep;
        c += 4 * kQuadsAStep;
    }
    uint16_t rest[6 * kQuadsAStep];
    std::memcpy(rest, &a, sizeof a);
    std::memcpy(rest + 8, &b, sizeof b);
    std::memcpy(rest + 16, &c, sizeof c);
    for (uint32_t i = 0; i < 6 * (quads - q); ++i)
        out[i] = rest[i];
}

// A quad with rectangle corners is a full-rect quad by its contract: one
// test for the common case.
bool IsSpriteQuad(const SpriteBatchEntry& sprite)
{
    return sprite.rectCorners || (sprite.indices == kSpriteQuadIndices && sprite.vertexCount == 4);
}

const Matrix4x4f& MatrixOf(const SpriteBatchEntry& sprite)
{
    static const Matrix4x4f kIdentity;
    return sprite.matrix != nullptr ? *sprite.matrix : kIdentity;
}

// The batch's write position, in locals while a run of sprites is written.
struct BatchCursor
{
    uint8_t* vertexWrite;
    uint16_t* indices;
    uint32_t verticesWritten, indicesWritten;
    uint32_t vertexCapacity, indexCapacity, stride;
    int meshCount;

    template<class Batch> explicit BatchCursor(const Batch& batch)
        : vertexWrite(batch.vertexWrite), indices(batch.indices), verticesWritten(batch.verticesWritten),
          indicesWritten(batch.indicesWritten), vertexCapacity(batch.vertexCapacity),
          indexCapacity(batch.indexCapacity), stride(batch.stride), meshCount(batch.meshCount)
    {
    }
    template<class Batch> void StoreTo(Batch& batch) const
    {
        batch.vertexWrite = vertexWrite;
        batch.verticesWritten = verticesWritten;
        batch.indicesWritten = indicesWritten;
        batch.meshCount = meshCount;
    }
    // Quads that still fit, by the room left for both vertices and indices.
    uint32_t QuadsThatFit() const
    {
        return std::min((vertexCapacity - verticesWritten) / 4, (indexCapacity - indicesWritten) / 6);
    }
};

// Writes the quads from sprites[first] on, up to the first sprite that is
// no full-rect quad or the first that would not fit: their room is checked
// once for the whole run. Answers the index of the sprite it stopped at.
template<class Write>
[[gnu::always_inline]] inline int AppendQuadRun(BatchCursor& cursor, const SpriteBatchEntry* sprites, int first,
                                                int count, Write write)
{
    constexpr int kAhead = 8;
    const int end = int(std::min<int64_t>(count, int64_t(first) + cursor.QuadsThatFit()));
    uint8_t* vertexWrite = cursor.vertexWrite;
    const size_t quadBytes = 4 * size_t(cursor.stride);
    // Only a writer with a rectangle-corner path looks at the mark.
    const auto appendQuad = [&](const SpriteBatchEntry& sprite) {
        if constexpr (requires { write.RectQuad(sprite, MatrixOf(sprite), vertexWrite); })
        {
            if (sprite.rectCorners)
            {
                write.RectQuad(sprite, MatrixOf(sprite), vertexWrite);
                vertexWrite += quadBytes;
                return;
            }
        }
        write.Quad(sprite, MatrixOf(sprite), vertexWrite);
        vertexWrite += quadBytes;
    };
    // While a sprite lies kAhead on, its vertices are fetched: a quad's 80
    // bytes may span two lines. The last kAhead go without.
    const int prefetchEnd = std::min(end, count - kAhead);
    int i = first;
    for (; i < prefetchEnd && IsSpriteQuad(sprites[i]); ++i)
    {
        const auto* ahead = static_cast<const char*>(sprites[i + kAhead].vertices);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 79);
        appendQuad(sprites[i]);
    }
    if (i >= prefetchEnd)
        for (; i < end && IsSpriteQuad(sprites[i]); ++i)
            appendQuad(sprites[i]);
    const uint32_t quads = uint32_t(i - first);
    // The run's indices follow from its length alone: written after its vertices.
    WriteQuadIndices(cursor.indices + cursor.indicesWritten, uint16_t(cursor.verticesWritten), quads);
    cursor.vertexWrite = vertexWrite;
    cursor.verticesWritten += 4 * quads;
    cursor.indicesWritten += 6 * quads;
    cursor.meshCount += int(quads);
    return i;
}

// One sprite by its own vertices and indices; one that would write past
// the chunk announced at the start is left out.
template<class Write>
[[gnu::always_inline]] inline void AppendOneSprite(BatchCursor& cursor, const SpriteBatchEntry& sprite, Write write)
{
    if (cursor.verticesWritten + sprite.vertexCount > cursor.vertexCapacity ||
        cursor.indicesWritten + sprite.indexCount > cursor.indexCapacity)
        return;
    ++cursor.meshCount;
    write(sprite, MatrixOf(sprite), cursor.vertexWrite);
    OffsetBatchIndices(cursor.indices + cursor.indicesWritten, sprite.indices, sprite.indexCount,
                       uint16_t(cursor.verticesWritten));
    cursor.indicesWritten += sprite.indexCount;
    cursor.vertexWrite += size_t(sprite.vertexCount) * cursor.stride;
    cursor.verticesWritten += sprite.vertexCount;
}

// A run of sprites, each written by `write(entry, matrix, destination)` or,
// for full-rect quads, `write.Quad(...)` (`write.RectQuad(...)`, where the
// writer has one, for those with rectangle corners); a sprite that would write past the chunk
// announced at the start is left out.
template<class Batch, class Write>
[[gnu::always_inline]] inline void AppendSprites(Batch& batch, const SpriteBatchEntry* sprites, int count, Write write)
{
    BatchCursor cursor(batch);
    for (int i = 0; i < count; ++i)
    {
        i = AppendQuadRun(cursor, sprites, i, count, write);
        if (i < count)
            AppendOneSprite(cursor, sprites[i], write);
    }
    cursor.StoreTo(batch);
}

// The plain layout's kernels, inline in the loop.
struct PlainSpriteWriter
{
    [[gnu::always_inline]] void operator()(const SpriteBatchEntry& sprite, const Matrix4x4f& matrix,
                                           uint8_t* destination) const
    {
        WriteSpritePositionColourUV(static_cast<const uint8_t*>(sprite.vertices), sprite.vertexCount,
                                    Columns4::Load(matrix.GetPtr()), sprite.color, destination);
    }
    [[gnu::always_inline]] void Quad(const SpriteBatchEntry& sprite, const Matrix4x4f& matrix,
                                     uint8_t* destination) const
    {
        WriteSpriteQuadPositionColourUV(static_cast<const uint8_t*>(sprite.vertices), Columns4::Load(matrix.GetPtr()),
                                        sprite.color, destination);
    }
};

// Normals or tangents as well: the general sprite transform.
struct SpriteWriterWithFrame
{
    bool normals, tangents;
    void operator()(const SpriteBatchEntry& sprite, const Matrix4x4f& matrix, uint8_t* destination) const
    {
        TransformSpriteVertices(destination, matrix, sprite.vertexCount * 20,
                                static_cast<const uint8_t*>(sprite.vertices), sprite.color, normals, tangents);
    }
    void Quad(const SpriteBatchEntry& sprite, const Matrix4x4f& matrix, uint8_t* destination) const
    {
        (*this)(sprite, matrix, destination);
    }
};

template<class Batch> void AppendPlainSprites(Batch& batch, const SpriteBatchEntry* sprites, int count)
{
    AppendSprites(batch, sprites, count, PlainSpriteWriter{});
}

#if defined(__x86_64__)
// The plain layout with AVX2: quads two vertices a register. The loop is
// flattened into its AVX2 function, kernels included.
struct PlainSpriteWriterAVX2 : PlainSpriteWriter
{
    [[gnu::target("avx2")]] void Quad(const SpriteBatchEntry& sprite, const Matrix4x4f& matrix, uint8_t* destination) const
    {
        WriteSpriteQuadPositionColourUVAVX2(static_cast<const uint8_t*>(sprite.vertices),
                                            LoadColumns4Twice(matrix.GetPtr()), sprite.color, destination);
    }
    [[gnu::target("avx2")]] void RectQuad(const SpriteBatchEntry& sprite, const Matrix4x4f& matrix,
                                          uint8_t* destination) const
    {
        WriteSpriteRectQuadPositionColourUVAVX2(static_cast<const uint8_t*>(sprite.vertices),
                                                LoadColumns4Twice(matrix.GetPtr()), sprite.color, destination);
    }
};

template<class Batch>
[[gnu::target("avx2"), gnu::flatten]] void AppendPlainSpritesAVX2(Batch& batch, const SpriteBatchEntry* sprites, int count)
{
    AppendSprites(batch, sprites, count, PlainSpriteWriterAVX2{});
}
#endif
} // namespace

int GfxDevice::DynamicBatchSprites(const SpriteBatchEntry* sprites, int count)
{
    if (m_DynamicBatch == nullptr || !m_DynamicBatch->active)
        return 0;
    DynamicBatch& batch = *m_DynamicBatch;
    if (!batch.opaqueSprites)
    {
        AppendSpritesToBatch(sprites, count);
        return batch.meshCount;
    }
    // Opaque sprites leading the batch (a background, say) are drawn on
    // their own without blending, the rest after them as usual.
    const int opaque = CountOpaqueSprites(sprites, count);
    AppendSpritesToBatch(sprites, opaque);
    if (opaque < count)
    {
        if (batch.meshCount > 0 && !DrawOpaqueSpritesSoFar())
            return batch.meshCount;
        batch.opaqueSprites = false;
        AppendSpritesToBatch(sprites + opaque, count - opaque);
    }
    return batch.meshCount;
}

void GfxDevice::AppendSpritesToBatch(const SpriteBatchEntry* sprites, int count)
{
    DynamicBatch& batch = *m_DynamicBatch;
    const bool normals = (batch.channelMask & kNormalMask) != 0;
    const bool tangents = (batch.channelMask & kTangentMask) != 0;
    if (normals || tangents)
        AppendSprites(batch, sprites, count, SpriteWriterWithFrame{normals, tangents});
#if defined(__x86_64__)
    else if (CpuHasAvx2())
        AppendPlainSpritesAVX2(batch, sprites, count);
#endif
    else
        AppendPlainSprites(batch, sprites, count);
}

int GfxDevice::CountOpaqueSprites(const SpriteBatchEntry* sprites, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const SpriteBatchEntry& sprite = sprites[i];
        if ((sprite.color >> 24) != 255u) // ColorRGBA32's alpha: its last byte
            return i;
        float uvMin[2] = {kInfinity, kInfinity}, uvMax[2] = {-kInfinity, -kInfinity};
        const auto* vertex = static_cast<const uint8_t*>(sprite.vertices);
        for (uint32_t v = 0; v < sprite.vertexCount; ++v, vertex += 20) // uv at byte 12
        {
            float uv[2];
            std::memcpy(uv, vertex + 12, sizeof uv);
            WidenUVBounds(uvMin, uvMax, uv);
        }
        if (sprite.vertexCount == 0 || !CanDrawOpaqueUnblended(uvMin, uvMax))
            return i;
    }
    return count;
}

bool GfxDevice::DrawOpaqueSpritesSoFar()
{
    DynamicBatch& batch = *m_DynamicBatch;
    DynamicVBO& buffer = GetDynamicVBO();
    buffer.CommitChunk(batch.verticesWritten, batch.indicesWritten);
    SetWorldMatrixAndType(Matrix4x4f(), 0);
    // A draw consumes the renderer's properties; the rest of the batch needs them too.
    const std::vector<MaterialPropertyRecord> records(m_MaterialProperties.data(),
                                                      m_MaterialProperties.data() + m_MaterialProperties.size());
    const std::vector<float> values(m_MaterialPropertyValues.data(),
                                    m_MaterialPropertyValues.data() + m_MaterialPropertyValues.size());
    DrawCommittedChunkUnblended(batch.channels);
    SetMaterialProperties(records.data(), records.size(), values.data(), values.size());
    const int topology = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    AddBatchStatistics(topology, batch.indicesWritten, batch.verticesWritten, batch.meshCount, batch.startTicks);
    // The rest of the batch in a chunk of what is left of the announced size.
    batch.vertexCapacity -= batch.verticesWritten;
    batch.indexCapacity -= batch.indicesWritten;
    batch.verticesWritten = batch.indicesWritten = 0;
    batch.meshCount = 0;
    batch.startTicks = HostTicks();
    void* vertices = nullptr;
    void* indices = nullptr;
    batch.active = buffer.AcquireChunk(batch.channelMask, batch.vertexCapacity, batch.indexCapacity,
                                       ChunkKindForTopology(batch.topology), &vertices, &indices);
    batch.vertexWrite = static_cast<uint8_t*>(vertices);
    batch.indices = static_cast<uint16_t*>(indices);
    if (batch.active && (batch.vertexWrite == nullptr || batch.indices == nullptr))
    {
        buffer.CommitChunk(0, 0);
        batch.active = false;
    }
    if (!batch.active)
        ErrorString("The dynamic buffer refused the rest of a sprite batch");
    return batch.active;
}

bool GfxDevice::CanDrawChunkUnblended(const uint8_t* vertices, uint32_t vertexCount, uint32_t channelMask)
{
    constexpr uint32_t kNeeded = (1u << kChannelColor) | (1u << kChannelTexCoord0);
    if (!m_PassOpaqueTint.IsValid() || (m_DynamicBatch != nullptr && m_DynamicBatch->drawing) || vertices == nullptr || vertexCount == 0 || (channelMask & kNeeded) != kNeeded)
        return false;
    ChannelInfo layout[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(channelMask, layout, streams);
    const ChannelInfo& color = layout[kChannelColor];
    const ChannelInfo& uv = layout[kChannelTexCoord0];
    if (color.format != 2 || uv.format != 0 || uv.dimension < 2 || color.stream != 0 || uv.stream != 0)
        return false;
    const uint32_t stride = streams[0].stride;
    float uvMin[2] = {kInfinity, kInfinity}, uvMax[2] = {-kInfinity, -kInfinity};
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const uint8_t* vertex = vertices + size_t(v) * stride;
        if (vertex[color.offset + 3] != 255) // ColorRGBA32's alpha
            return false;
        float texcoord[2];
        std::memcpy(texcoord, vertex + uv.offset, sizeof texcoord);
        WidenUVBounds(uvMin, uvMax, texcoord);
    }
    return CanDrawOpaqueUnblended(uvMin, uvMax);
}

void GfxDevice::DrawCommittedChunkUnblended(const ChannelAssigns& channels)
{
    SetBlendSuppressed(true);
    m_DynamicBatch->drawing = true;
    GetDynamicVBO().DrawCommittedChunk(channels);
    m_DynamicBatch->drawing = false;
    SetBlendSuppressed(false);
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    if (m_DynamicBatch == nullptr || !m_DynamicBatch->active)
        return;
    DynamicBatch& batch = *m_DynamicBatch;
    DynamicVBO& buffer = GetDynamicVBO();
    buffer.CommitChunk(batch.verticesWritten, batch.indicesWritten);
    SetWorldMatrixAndType(Matrix4x4f(), transformType);
    if (batch.opaqueSprites && batch.meshCount > 0)
        DrawCommittedChunkUnblended(batch.channels);
    else
    {
        batch.drawing = true;
        buffer.DrawCommittedChunk(batch.channels);
        batch.drawing = false;
    }
    const int topology = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles : batch.topology;
    AddBatchStatistics(topology, batch.indicesWritten, batch.verticesWritten, batch.meshCount, batch.startTicks);
    batch.active = false;
}

void GfxDevice::AddBatchStatistics(int topology, uint32_t indexCount, uint32_t vertices, int meshCount,
                                   uint64_t startTicks)
{
    m_Stats.AddBatch(GetPrimitiveCount(int(indexCount), topology), int(vertices), meshCount);
    m_Stats.counters.batchTicks += HostTicks() - startTicks;
}

void GfxDevice::DestroyBatches()
{
    if (m_StaticBatch != nullptr)
        FreeInternal(m_StaticBatch->indices, kMemGfxDevice);
    delete m_StaticBatch;
    delete m_DynamicBatch;
    m_StaticBatch = nullptr;
    m_DynamicBatch = nullptr;
}
