/*
 * Lends out temporary render textures and reuses released ones whose properties match exactly.
 * GetTempBuffer builds a key, searches that key's chain of free nodes and makes a texture when
 * none fits; ReleaseTempBuffer moves the instance ID from the sorted taken list to the free list
 * with a frame stamp. GarbageCollect advances the frame counter and destroys what has lain free
 * too long. A free node sits in two lists at once, one over all free textures and one per key, and
 * holds an ID, not a pointer, since its texture may vanish while it waits.
 */
#include "Runtime/Graphics/RenderBufferManager.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace
{

RenderBufferManager* gRenderBufferManager = nullptr;

bool IsPowerOfTwoBufferSide(int value) { return value > 0 && std::has_single_bit(unsigned(value)); }

// Null when the ID no longer names an object or names one of another class, so the result must be
// checked before use.
RenderTexture* FindRenderTexture(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object && object->IsDerivedFrom(RenderTexture::kClassID) ? static_cast<RenderTexture*>(object) : nullptr;
}
} // namespace

RenderBufferManager& GetRenderBufferManager()
{
    if (gRenderBufferManager == nullptr)
        RenderBufferManager::InitRenderBufferManager();
    return *gRenderBufferManager;
}

void RenderBufferManager::InitRenderBufferManager()
{
    if (gRenderBufferManager == nullptr)
        gRenderBufferManager = new RenderBufferManager();
}

void RenderBufferManager::CleanupRenderBufferManager()
{
    delete gRenderBufferManager;
    // Clearing the pointer makes a second cleanup harmless and lets the next access create a new
    // manager.
    gRenderBufferManager = nullptr;
}


size_t RenderBufferManager::GetFreeCount() const
{
    size_t count = 0;
    // m_FreeList is itself a node that closes the ring, so the walk ends on returning to it, and
    // an empty list points to itself.
    for (const FreeNode* node = m_FreeList.next; node != &m_FreeList; node = node->next)
        ++count;
    return count;
}

size_t RenderBufferManager::KeyHash::operator()(const Key& key) const
{
    // The two flags take bits 0 and 1. The multiplication makes the order of the sizes count, so
    // 256 x 128 and 128 x 256 are mixed differently.
    size_t h = size_t(key.sRGB) | size_t(key.depthSurfaceOption) << 1;
    for (int value : {key.width, key.height, key.depthFormat, key.colorFormat, key.dimension, key.antiAliasing})
        h = h * 0x9E3779B97F4A7C15ull + size_t(unsigned(value));
    return h ^ (h >> 29);
}

void RenderBufferManager::Unlink(FreeNode* node)
{
    // The ring's end node guarantees neighbours here. A chain has no such node, so at its ends
    // first or last is updated instead.
    node->prev->next = node->next;
    node->next->prev = node->prev;
    KeyChain& chain = *node->chain;
    (node->prevSameKey != nullptr ? node->prevSameKey->nextSameKey : chain.first) = node->nextSameKey;
    (node->nextSameKey != nullptr ? node->nextSameKey->prevSameKey : chain.last) = node->prevSameKey;
    // The node joins the stack of spares through next, which overwrites its place in the free
    // list; a loop must read next before calling Unlink.
    node->next = m_SpareNodes;
    m_SpareNodes = node;
}

// Fields of the returned node are stale or uninitialised, so the caller must set them all.
RenderBufferManager::FreeNode* RenderBufferManager::NewNode()
{
    FreeNode* node = m_SpareNodes;
    if (node == nullptr)
        return PooledNodeAllocator<FreeNode>().allocate(1);
    m_SpareNodes = node->next;
    return node;
}

void RenderBufferManager::FreeSpareNodes()
{
    while (FreeNode* node = m_SpareNodes)
    {
        m_SpareNodes = node->next;
        PooledNodeAllocator<FreeNode>().deallocate(node, 1);
    }
}

RenderBufferManager::KeyChain& RenderBufferManager::RememberChainOf(const Key& key)
{
    m_LastKey = key;
    // The lookup adds an empty chain for a new key. Free nodes and m_LastChain keep the entry's
    // address, so an entry must stay in place as long as one of them points to it.
    m_LastChain = &m_FreeByKey[key];
    return *m_LastChain;
}

// Chains are kept while empty, so that a texture taken and released every
// frame costs no map change; collections drop the empty ones.
void RenderBufferManager::DropEmptyChains()
{
    // Forgotten first, because the remembered chain may be among those erased below. Chains that
    // still have nodes must stay, since the nodes point to them.
    m_LastChain = nullptr;
    FreeSpareNodes();
    std::erase_if(m_FreeByKey, [](const auto& entry) { return entry.second.first == nullptr; });
}

// Reads the texture's present state, so one altered by its user no longer matches the key it was
// requested with.
RenderBufferManager::Key RenderBufferManager::KeyOf(const RenderTexture& rt)
{
    return {rt.GetDataWidth(),   rt.GetDataHeight(),    rt.GetDepthFormat(),    rt.GetColorFormat(),
            rt.GetDimension(),   rt.GetAntiAliasing(),  rt.GetSRGBReadWrite(), rt.GetDepthSurfaceOption()};
}

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, int depthFormat, int colorFormat, int flags,
                                                  int readWrite, int antiAliasing)
{
    GfxDevice* device = GetGfxDevice();
    // Default formats are resolved before the key is built, so a request for the default and one
    // naming the same format share textures.
    if (colorFormat == kRTFormatDefault)
        colorFormat = device->GetDefaultRTFormat();
    if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = device->GetDefaultHDRRTFormat();
    const bool cube = (flags & kTempBufferCube) != 0;
    const int dimension = cube ? kTexDimCube : kTexDim2D;
    const bool wantsSRGB =
        (readWrite == kRTReadWriteSRGB || (readWrite == kRTReadWriteDefault && GetActiveColorSpace() == kLinearColorSpace)) &&
        colorFormat != device->GetDefaultHDRRTFormat();

    if (width <= 0 || height <= 0)
    {
        int cameraWidth = 0, cameraHeight = 0;
        const auto cameraPixelSize = GetEngineHooks().cameraPixelSize;
        if (cube || cameraPixelSize == nullptr || !cameraPixelSize(cameraWidth, cameraHeight))
            return nullptr;
        // A side of 0 takes the camera's full size and a negative one divides it: for a 1280 x 720
        // camera, -2 and -4 give 640 x 180.
        width = width < 0 ? cameraWidth / -width : cameraWidth;
        height = height < 0 ? cameraHeight / -height : cameraHeight;
    }
    if (cube && (width != height || !IsPowerOfTwoBufferSide(width)))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const bool depthSurfaceOption = (flags & kTempBufferDepthSurfaceOption) != 0;

    const Key wanted{width, height, depthFormat, colorFormat, dimension, antiAliasing, wantsSRGB, depthSurfaceOption};
    // Releases append to the chain, so the texture that has been free longest is tried first.
    for (FreeNode* node = ChainOf(wanted).first; node != nullptr; node = node->nextSameKey)
    {
        // The texture may have been destroyed or changed since its release.
        RenderTexture* rt = FindRenderTexture(node->instanceID);
        // A node that no longer fits is passed over and stays until a collection removes it.
        if (rt == nullptr || !(KeyOf(*rt) == wanted))
            continue;
        // The ID is read before Unlink gives the node back for reuse.
        Take(node->instanceID);
        Unlink(node);
        GLTextureSettings& settings = rt->GetSettings();
        // The previous user may have changed the sampling settings, which would otherwise carry
        // over to the next one.
        settings.Reset();
        settings.m_WrapMode = kTexWrapClamp;
        settings.m_Aniso = 0;
        rt->ApplySettings();
        if (flags & kTempBufferDiscardContents)
            RenderTexture::DiscardContents(rt, true, true);
        return rt;
    }

    return MakeTempBuffer(wanted, readWrite);
}

// Kept out of GetTempBuffer, whose reuse path is the common one.
RenderTexture* RenderBufferManager::MakeTempBuffer(const Key& key, int readWrite)
{
    ++m_CreatedCount;
    auto* rt = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (rt == nullptr)
        return nullptr;
    rt->Reset();
    rt->SetHideFlags(kHideFlagsDontSave);
    // Large enough: the prefix has 11 characters, an int needs at most 11 more, and the terminator
    // makes 23.
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    rt->SetName(name);
    rt->SetWidth(key.width);
    rt->SetHeight(key.height);
    rt->SetColorFormat(key.colorFormat);
    rt->SetDepthFormat(key.depthFormat);
    rt->SetDimension(key.dimension);
    rt->SetSRGBReadWrite(readWrite == kRTReadWriteSRGB ||
                         (readWrite == kRTReadWriteDefault && GetActiveColorSpace() == kLinearColorSpace));
    rt->SetAntiAliasing(key.antiAliasing);
    rt->SetDepthSurfaceOption(key.depthSurfaceOption);
    // Woken only after the properties are set, so that it starts with the requested size and
    // formats.
    rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Take(rt->GetInstanceID());
    return rt;
}

// The newest texture is usually taken and released last: the end of the
// sorted list is tried first.
void RenderBufferManager::Take(int instanceID)
{
    // The list must stay ascending, because Untake uses a binary search. With {3, 7}, 9 is
    // appended while 5 goes in before 7.
    if (m_Taken.empty() || m_Taken.back() < instanceID)
        m_Taken.push_back(instanceID);
    else
        m_Taken.insert(std::lower_bound(m_Taken.begin(), m_Taken.end(), instanceID), instanceID);
}

bool RenderBufferManager::Untake(int instanceID)
{
    if (!m_Taken.empty() && m_Taken.back() == instanceID)
    {
        m_Taken.pop_back();
        return true;
    }
    const auto taken = std::lower_bound(m_Taken.begin(), m_Taken.end(), instanceID);
    if (taken == m_Taken.end() || *taken != instanceID)
        return false;
    m_Taken.erase(taken);
    return true;
}

void RenderBufferManager::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    const int instanceID = texture->GetInstanceID();
    // Fails both for a texture that was never lent and for a second release, so one ID cannot
    // enter the free list twice.
    if (!Untake(instanceID))
    {
        ErrorString("Attempting to release RenderTexture that were not gotten as a temp buffer", instanceID);
        return;
    }
    FreeNode* node = NewNode();
    // Filed under its current properties, so a texture resized while lent out is found by requests
    // for the new size.
    KeyChain& chain = ChainOf(KeyOf(*texture));
    *node = {m_FreeList.prev, &m_FreeList, m_FrameCounter, instanceID, &chain, nullptr, nullptr};
    // Inserted just before the ring's end node, which keeps the free list in order of release.
    m_FreeList.prev->next = node;
    m_FreeList.prev = node;
    node->prevSameKey = chain.last;
    (chain.last != nullptr ? chain.last->nextSameKey : chain.first) = node;
    chain.last = node;
}

void RenderBufferManager::GarbageCollect(int framesToKeep)
{
    ++m_FrameCounter;
    for (FreeNode* node = m_FreeList.next; node != &m_FreeList;)
    {
        FreeNode* next = node->next;
        const int age = m_FrameCounter - node->releaseFrame;
        // With framesToKeep = 2, a texture released at counter 10 survives the calls that reach 11
        // and 12 and is destroyed at 13. A stamp ahead of the counter gives a negative age and
        // also counts as expired.
        if (age > framesToKeep || age < 0)
        {
            DestroySingleObject(FindRenderTexture(node->instanceID));
            Unlink(node);
        }
        node = next;
    }
    // Runs after the walk, when the chains emptied by it can be dropped together with the spare
    // nodes.
    DropEmptyChains();
}

void RenderBufferManager::Cleanup()
{
    for (FreeNode* node = m_FreeList.next; node != &m_FreeList;)
    {
        FreeNode* next = node->next;
        DestroySingleObject(FindRenderTexture(node->instanceID));
        Unlink(node);
        node = next;
    }
    DropEmptyChains(); // every chain is empty now
    // Textures still lent out are destroyed too, so their holders must neither use nor release
    // them afterwards.
    for (int instanceID : m_Taken)
        DestroySingleObject(FindRenderTexture(instanceID));
    m_Taken.clear();
}
