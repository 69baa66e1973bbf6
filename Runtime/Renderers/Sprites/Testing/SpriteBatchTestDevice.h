/*
 * Stands in for the graphics device in sprite tests, keeping what the drawing code sends in plain
 * vectors that a test can inspect. A successful BeginDynamicBatching opens a record, and the
 * sprite and end calls after it write to the newest one, so they need an accepted batch first.
 * Fences are a plain counter, so the number stored with a batch can be compared with those
 * inserted and waited on. Reset clears the recordings between scenes while the fence counter runs
 * on.
 */
#pragma once
// Test support: the recording device with a dynamic buffer that keeps the
// chunk it handed out (or refuses it), and the sprite batching calls as
// plain records.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

class SpriteChunkVBO : public DynamicVBO
{
public:
    bool refuse = false;
    uint32_t channelMask = 0;
    int renderMode = -1;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    uint32_t committedVertices = 0;
    uint32_t committedIndices = 0;
    int draws = 0;

    bool AcquireChunk(uint32_t mask, uint32_t maxVertices, uint32_t maxIndices, int mode, void** outVertices,
                      void** outIndices) override
    {
        // A refusal leaves the out pointers and the previous chunk's contents as they were.
        if (refuse)
            return false;
        channelMask = mask;
        renderMode = mode;
        // Room for 64 bytes a vertex, so 4 vertices get 256 bytes. The 0xCD fill makes places the
        // caller did not write stand out. Refilling may move the storage, so pointers from an
        // earlier chunk must not be kept.
        vertices.assign(size_t(maxVertices) * 64u, 0xCD);
        indices.assign(maxIndices, 0xCDCD);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override
    {
        // The vectors keep the requested size; just the first committedVertices and
        // committedIndices entries count as drawn.
        committedVertices = vertexCount;
        committedIndices = indexCount;
    }
    void DrawCommittedChunk(const ChannelAssigns&) override { ++draws; }
};

struct SpriteBatchRecord
{
    uint32_t vertexTotal = 0;
    uint32_t indexTotal = 0;
    uint32_t channelMask = 0;
    GfxFence fence = 0;
    std::vector<uint32_t> spriteIndexCounts;
    std::vector<uint32_t> colors;
    std::vector<Matrix4x4f> matrices;
    // Where each run entry's geometry was read from.
    std::vector<const void*> vertexSources;
    // Addresses only, for comparing with a sprite's own arrays. Sprites added singly leave no
    // entry here, so these lists can be shorter than spriteIndexCounts.
    std::vector<const uint16_t*> indexSources;
    bool ended = false;
};

class SpriteBatchTestDevice : public RecordingGfxDevice
{
public:
    SpriteChunkVBO chunk;
    std::vector<SpriteBatchRecord> batches;
    int propertyUploads = 0;
    size_t lastPropertyCount = 0;
    GfxFence nextFence = 1;
    bool refuseBatches = false;
    size_t batchLimit = SIZE_MAX; // the batches past this many are refused
    std::vector<Matrix4x4f> worldMatrices;
    std::vector<GfxFence> insertedFences;
    std::vector<GfxFence> waitedFences;

    DynamicVBO& GetDynamicVBO() override { return chunk; }
    void SetMaterialProperties(const MaterialPropertyRecord*, size_t recordCount, const float*, size_t) override
    {
        ++propertyUploads;
        lastPropertyCount = recordCount;
    }
    bool BeginDynamicBatching(const ChannelAssigns&, uint32_t mask, uint32_t vertexCount, uint32_t indexCount,
                              int) override
    {
        // With batchLimit 1 the first batch passes at size 0 and the second is refused at size 1.
        // A refused batch leaves no record.
        if (refuseBatches || batches.size() >= batchLimit)
            return false;
        SpriteBatchRecord record;
        record.vertexTotal = vertexCount;
        record.indexTotal = indexCount;
        record.channelMask = mask;
        // Stored without advancing, so it equals what the next InsertCPUFence returns.
        record.fence = nextFence;
        batches.push_back(record);
        return true;
    }
    int DynamicBatchSprite(const Matrix4x4f* matrix, const void*, uint32_t, const uint16_t*, uint32_t indexCount,
                           uint32_t color) override
    {
        batches.back().spriteIndexCounts.push_back(indexCount);
        batches.back().colors.push_back(color);
        batches.back().matrices.push_back(*matrix);
        // The running total for the batch, not for this call: a run of 2 after 3 single sprites
        // ends by returning 5.
        return int(batches.back().spriteIndexCounts.size());
    }
    int DynamicBatchSprites(const SpriteBatchEntry* sprites, int count) override
    {
        int meshes = 0;
        for (int i = 0; i < count; ++i)
        {
            batches.back().vertexSources.push_back(sprites[i].vertices);
            batches.back().indexSources.push_back(sprites[i].indices);
            meshes = DynamicBatchSprite(sprites[i].matrix, sprites[i].vertices, sprites[i].vertexCount,
                                        sprites[i].indices, sprites[i].indexCount, sprites[i].color);
        }
        return meshes;
    }
    void EndDynamicBatching(int) override { batches.back().ended = true; }
    GfxFence GetNextCPUFence() override { return nextFence; }
    GfxFence InsertCPUFence() override
    {
        insertedFences.push_back(nextFence);
        // Records and returns the old number, then advances: 1 first, then 2.
        return nextFence++;
    }
    void WaitOnCPUFence(GfxFence fence) override { waitedFences.push_back(fence); }
    void SetWorldMatrix(const Matrix4x4f& matrix) override
    {
        worldMatrices.push_back(matrix);
        RecordingGfxDevice::SetWorldMatrix(matrix);
    }
    void Reset()
    {
        // Assigning over the member keeps its address, so a reference from GetDynamicVBO stays
        // valid, but pointers into its old vectors do not.
        chunk = SpriteChunkVBO();
        batches.clear();
        propertyUploads = 0;
        insertedFences.clear();
        waitedFences.clear();
        worldMatrices.clear();
        refuseBatches = false;
        batchLimit = SIZE_MAX;
    }
};
