#pragma once
// The process-wide pool of temporary render textures. A released texture
// waits in the free list and goes to the next request with exactly the same
// parameters; free textures unasked for longer than the collection's frame
// count are destroyed. List nodes come from a fixed-block pool; each node is
// also chained with the other free nodes of its parameters, so a request
// finds the oldest match without walking textures of other sizes.
#include "Runtime/Graphics/PooledNodeAllocator.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class RenderTexture;

enum TempBufferFlags
{
    kTempBufferCube = 1,
    kTempBufferDiscardContents = 2,
    kTempBufferDepthSurfaceOption = 4,
};

enum RenderTextureReadWrite
{
    kRTReadWriteDefault = 0,
    kRTReadWriteLinear = 1,
    kRTReadWriteSRGB = 2,
};

class RenderBufferManager
{
public:
    RenderBufferManager() = default;
    ~RenderBufferManager() { Cleanup(); }
    RenderBufferManager(const RenderBufferManager&) = delete;
    RenderBufferManager& operator=(const RenderBufferManager&) = delete;

    // A non-positive side is relative to the current camera's pixel size
    // (-n: a 1/n share); null for invalid requests and without a camera.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, int flags = 0,
                                 int readWrite = kRTReadWriteDefault, int antiAliasing = 1);
    // Reports textures the pool did not give out.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Destroys free textures released more than framesToKeep collections ago.
    void GarbageCollect(int framesToKeep);
    // Destroys every texture of the pool, taken or free.
    void Cleanup();

    size_t GetFreeCount() const;
    size_t GetTakenCount() const { return m_Taken.size(); }
    int GetCreatedCount() const { return m_CreatedCount; }

    static void InitRenderBufferManager();
    static void CleanupRenderBufferManager();

private:
    // The parameters a request matches, as read from a texture.
    struct Key
    {
        int width, height, depthFormat, colorFormat, dimension, antiAliasing;
        bool sRGB, depthSurfaceOption;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    struct FreeNode;
    // The free nodes of one key, oldest first.
    struct KeyChain
    {
        FreeNode* first = nullptr;
        FreeNode* last = nullptr;
    };
    struct FreeNode
    {
        FreeNode* prev;
        FreeNode* next;
        int releaseFrame;
        int instanceID;
        KeyChain* chain; // of the key as released: a request looks only at its own key's nodes
        FreeNode* nextSameKey;
        FreeNode* prevSameKey;
    };

    static Key KeyOf(const RenderTexture& texture);
    [[gnu::noinline]] RenderTexture* MakeTempBuffer(const Key& key, int readWrite);

    // The chain of a key; the last one asked for is remembered, since a
    // texture is usually released with the key it was requested with.
    KeyChain& ChainOf(const Key& key)
    {
        return m_LastChain != nullptr && m_LastKey == key ? *m_LastChain : RememberChainOf(key);
    }
    KeyChain& RememberChainOf(const Key& key);
    void Take(int instanceID);
    // False when the texture is not taken.
    bool Untake(int instanceID);
    // Unlinked nodes wait in a spare list for the next release, so a texture
    // taken and released every frame costs no allocation; collections free them.
    FreeNode* NewNode();
    void Unlink(FreeNode* node);
    void FreeSpareNodes();
    void DropEmptyChains();

    FreeNode m_FreeList{&m_FreeList, &m_FreeList, 0, 0, {}, nullptr, nullptr}; // sentinel of the circular list
    std::unordered_map<Key, KeyChain, KeyHash> m_FreeByKey;
    Key m_LastKey{};
    KeyChain* m_LastChain = nullptr;
    FreeNode* m_SpareNodes = nullptr; // linked through next
    std::vector<int> m_Taken; // ascending instance IDs
    int m_CreatedCount = 0;
    int m_FrameCounter = 0;
};

RenderBufferManager& GetRenderBufferManager();
