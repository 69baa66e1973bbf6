#pragma once
// The process-wide pool of temporary render textures. A released texture
// waits in the free list and goes to the next request with exactly the same
// parameters; free textures unasked for longer than the collection's frame
// count are destroyed. List and set nodes come from fixed-block pools.
#include "Runtime/Graphics/PooledNodeAllocator.h"

#include <set>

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
    struct FreeNode
    {
        FreeNode* prev;
        FreeNode* next;
        int releaseFrame;
        int instanceID;
        Key key; // lets the search skip non-matching entries without a lookup
    };

    static Key KeyOf(const RenderTexture& texture);

    void Unlink(FreeNode* node);

    FreeNode m_FreeList{&m_FreeList, &m_FreeList, 0, 0, {}}; // sentinel of the circular list
    std::set<int, std::less<int>, PooledNodeAllocator<int>> m_Taken;
    int m_CreatedCount = 0;
    int m_FrameCounter = 0;
};

RenderBufferManager& GetRenderBufferManager();
