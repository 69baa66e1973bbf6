#pragma once
// The renderer of the particle system on the same game object. It owns no
// particles: each draw reads the system's buffer after its job, optionally
// sorts it, and writes view-space quads into the device's dynamic buffer in
// chunks. Its bounds are the ones the system hands over after each update.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Utilities/UserList.h"

#include <cstddef>
#include <cstdint>

class Mesh;
class ParticleBuffer;
struct BatchItem;
struct ParticleQuadVertex;
class ParticleSystem;
struct ParticleRenderArrays;

class ParticleSystemRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 199;
    static constexpr int kMeshSlots = 4;
    static bool IsMeshSlot(int slot) { return slot >= 0 && slot < kMeshSlots; }
    // Particles per dynamic-buffer chunk: 4 vertices each stay below 65536.
    static constexpr std::size_t kChunkParticles = 5333;

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;
    static const char* GetTypeString() { return "ParticleSystemRenderer"; }
    static void RegisterClass();
    // The mesh deletion message.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateLocalAABB() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    // Culling reaches the system's hooks.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    float GetSortingFudge() const override { return m_SortingFudge; }
    // The batched draw of consecutive particle renderers (not in mesh mode):
    // groups of at most kChunkParticles particles share one chunk and one draw.
    static void RenderBatch(const BatchItem* items, int itemCount, const ChannelAssigns& channels);

    // The system's bounds after its update, in this renderer's space.
    void SetLocalAABB(const AABB& box);
    const AABB& GetLocalAABB() const { return m_LocalBounds; }
    // The stored bounds moved by the transform's world position and
    // rotation; scale is ignored.
    AABB GetWorldAABB();

    // The cached usable meshes from the front; null ends the list.
    Mesh* GetCachedMesh(int slot) const
    {
        RUVOV_ASSERT(IsMeshSlot(slot));
        return m_CachedMeshes[slot];
    }
    const DynamicArray<std::uint16_t>& GetCachedTriangles(int slot) const
    {
        RUVOV_ASSERT(IsMeshSlot(slot));
        return m_CachedTriangles[slot];
    }
    void OnMeshDeleted(const Mesh* mesh);
    // Fills the cache from the four mesh references (done at load).
    void RebuildMeshCache();

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    float GetNormalDirection() const { return m_NormalDirection; }
    void SetNormalDirection(float direction) { m_NormalDirection = direction; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    PPtr<Mesh> GetMesh(int slot) const
    {
        RUVOV_ASSERT(IsMeshSlot(slot));
        return m_Meshes[slot];
    }
    void SetMesh(int slot, PPtr<Mesh> mesh)
    {
        RUVOV_ASSERT(IsMeshSlot(slot));
        m_Meshes[slot] = mesh;
    }

private:
    // Draws `total` particles of the system and its renderer-less
    // descendants, or writes their quads to batchVertices when given;
    // answers how many were drawn or written.
    std::size_t RenderParticles(ParticleSystem& system, std::size_t total, const ChannelAssigns& channels,
                                ParticleQuadVertex* batchVertices);
    // Mesh mode: a copy of one cached mesh per particle, at the particle's
    // position, rotation and size, in batches of at most 65536 vertices.
    std::size_t DrawMeshes(const ParticleBuffer& particles, const ParticleRenderArrays& arrays, const Matrix4x4f& view,
                           const Matrix4x4f& particleToWorld, const ChannelAssigns& channels);
    static std::size_t CountBatchedParticles(const BatchItem& item);
    static void RenderBatchGroup(const BatchItem* items, int count, std::size_t totalParticles,
                                 const ChannelAssigns& channels);

    int m_RenderMode = 0;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    int m_SortMode = 0;
    PPtr<Mesh> m_Meshes[kMeshSlots];

    Mesh* m_CachedMeshes[kMeshSlots] = {};
    UserListNode m_MeshUsers[kMeshSlots];
    DynamicArray<std::uint16_t> m_CachedTriangles[kMeshSlots];
    AABB m_LocalBounds{};
};

// The particles a system's renderer draws: its own and those of the
// descendants without a renderer (a child without a system ends a branch).
std::size_t CountDrawnParticles(ParticleSystem& root);
// The bounds of those systems in the root renderer's space.
AABB CombineDrawnBounds(ParticleSystem& root);

// Particle sort orders: none, farthest first, youngest first, oldest first.
enum ParticleSortMode
{
    kParticleSortNone = 0,
    kParticleSortByDepth = 1,
    kParticleSortYoungestFirst = 2,
    kParticleSortOldestFirst = 3,
};

// The integer key of a sort value: truncated towards zero, clamped to the
// 32-bit range, NaN giving 0.
std::int32_t ParticleSortKey(float value);

// Reorders the particles (and, when given, their render-array entries) by
// ascending key: view depth through the third row of `toView`, or age. A mode
// outside 1-3 leaves the order as it is.
void SortParticles(const Matrix4x4f& toView, ParticleBuffer& particles, int sortMode, ParticleRenderArrays* arrays);
