#pragma once
// Draws one terrain's details for one camera: patch meshes cached per
// render mode (built by the detail database on first use), the near and
// visible ones queued on the camera with the waving and billboard values
// the detail shaders read. With patch collection on, meshes not asked for
// in a render are freed at its end, so memory follows the camera.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

class Camera;
class DetailDatabase;
class Mesh;
class TerrainData;
namespace Ruvov
{
class Material;
}

// Hands out one map node at a time from the shared static pool "mempoolalloc".
template<class T> struct DetailCacheAllocator
{
    using value_type = T;
    static constexpr int kBubbleSize = 32768;
    DetailCacheAllocator() = default;
    template<class U> DetailCacheAllocator(const DetailCacheAllocator<U>&) {}
    T* allocate(std::size_t count)
    {
        if (count != 1)
            return std::allocator<T>().allocate(count);
        return static_cast<T*>(GetStaticMemoryPool("mempoolalloc", int(sizeof(T)), kBubbleSize)->Allocate());
    }
    void deallocate(T* block, std::size_t count)
    {
        if (count != 1)
            return std::allocator<T>().deallocate(block, count);
        GetStaticMemoryPool("mempoolalloc", int(sizeof(T)), kBubbleSize)->Deallocate(block);
    }
    template<class U> bool operator==(const DetailCacheAllocator<U>&) const { return true; }
};

class DetailRenderer
{
public:
    static constexpr int kModeCount = 3;

    struct PatchMeshEntry
    {
        Mesh* mesh = nullptr; // owned
        bool visible = false;
        bool noMesh = false;
        bool built = false;
        int lastUsed = 0;
        int x = 0, z = 0;
    };
    using Cache = std::map<int, PatchMeshEntry, std::less<int>, DetailCacheAllocator<std::pair<const int, PatchMeshEntry>>>;

    DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    // Queues the visible patch meshes on `camera`; density is clamped to 0..1.
    void Render(Camera& camera, float viewDistance, int layer, float density, bool collectPatches);
    void DiscardAllPatchMeshes();
    // Drops the entries of patches the database marks dirty.
    void DiscardDirtyPatchMeshes();
    PatchMeshEntry& GetPatchEntry(int x, int z, int renderMode, float density);

    const Cache& GetCache(int renderMode) const { return m_Caches[size_t(renderMode)]; }
    Ruvov::Material* GetMaterial(int renderMode) const { return m_Materials[size_t(renderMode)]; }
    float GetWavingTime() const { return m_WavingTime; }

private:
    // What decides which entries a render without collection finds visible.
    // A render whose inputs have the same bits as the last one's, with no
    // entry made, built or dropped and the patches unedited since, finds the
    // same ones and skips the visit.
    struct VisitInputs
    {
        Matrix4x4f worldToClip;
        Vector3f relative;
        Vector3f terrainSize;
        float viewDistance;
        int patches;
        int billboards;
    };
    static_assert(sizeof(VisitInputs) == 25 * 4, "compared as bytes: no padding");
    bool SameVisitAsLast(const VisitInputs& inputs, const DetailDatabase& details) const;

    // What a mode's property block holds; compared as bytes.
    struct ModeValues
    {
        float maxDistanceSqr;
        Vector3f relative;
        float wavingTime;
        float wavingSpeed;
        float wavingAmount;
        ColorRGBAf wavingTint;
        Vector3f right;
        Vector3f up;
        std::int32_t linearColorSpace;
    };
    static_assert(sizeof(ModeValues) == 18 * 4, "compared as bytes: no padding");
    // A mode's block, shared by the renderers it queues. While they hold it,
    // new values go into a new block, so each keeps the values it was queued with.
    struct ModeBlock
    {
        ModeValues values{};
        std::shared_ptr<MaterialPropertyBlock> block;
        std::uint32_t hash = 0;
    };
    void UpdateModeBlock(ModeBlock& mode, const ModeValues& values);
    void KeepVisit(const VisitInputs& inputs, const DetailDatabase& details);

    // As GetPatchEntry, for keys visited in ascending order: `cursor` walks
    // the cache along with them, so each lookup costs a step, not a search.
    PatchMeshEntry& VisitPatchEntry(DetailDatabase& details, Cache::iterator& cursor, int x, int z, int renderMode,
                                    float density);
    void BuildEntry(DetailDatabase& details, PatchMeshEntry& entry, int x, int z, int renderMode, float density);
    void VisitPatches(DetailDatabase& details, const VisitInputs& visit, int minX, int maxX, int minZ, int maxZ,
                      float density, bool collectPatches);
    void EraseUnused();
    void CollectVisibleEntries();
    void QueueMode(int renderMode, Camera& camera, int layer, float maxDistanceSqr, const Vector3f& relative,
                   const Vector3f& right, const Vector3f& up);

    std::array<Ruvov::Material*, kModeCount> m_Materials{};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize{0.0f, 0.0f, 0.0f};
    int m_LightmapIndex;
    std::array<Cache, kModeCount> m_Caches;
    std::array<ModeBlock, kModeCount> m_ModeBlocks;
    Vector3f m_Position;
    int m_Frame = 0;
    float m_WavingTime = 0.0f;

    // Each mode's visible entries in key order, as QueueMode draws them.
    std::array<std::vector<PatchMeshEntry*>, kModeCount> m_VisibleEntries;
    // Moves whenever an entry is made, built or dropped.
    std::uint32_t m_EntriesVersion = 0;
    bool m_VisitKept = false;
    VisitInputs m_LastVisit{};
    std::uint32_t m_LastVisitEntriesVersion = 0;
    std::uint32_t m_LastVisitPatchesVersion = 0;
};
