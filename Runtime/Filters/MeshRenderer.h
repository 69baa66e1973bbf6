#pragma once
// Draws the mesh its filter hands it, one sub-mesh per material slot. It
// follows the mesh's change messages for its bounds, draws a CPU-scaled copy
// when its transform scales non-uniformly, and combines runs of batch items
// by static batching (parts of one combined mesh) or dynamic batching (small
// meshes merged into one buffer).
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Utilities/UserList.h"

#include <cstdint>

class Mesh;
struct BatchItem;

class MeshRenderer : public Renderer
{
public:
    using Super = Renderer;
    static constexpr int kClassID = 23;

    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;
    static const char* GetTypeString() { return "MeshRenderer"; }
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int materialIndex, int subsetIndex) override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetStaticBatchKey() const override;
    int GetMeshSortKey() const override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Null once the mesh is gone, also when it was freed without its message.
    Mesh* GetCachedMesh() const { return m_MeshNode.IsConnected() ? m_CachedMesh : nullptr; }
    // The scaled copy when the transform scales non-uniformly, else the mesh.
    Mesh* GetMeshUsedForRendering();
    bool HasScaledMesh() const { return m_ScaledMesh != nullptr; }

    // A run of items of mesh renderers sharing the channels.
    static void RenderMultiple(const BatchItem* items, int count, const ChannelAssigns& channels);

    // Change-message handlers.
    void TransformChanged(int changeMask);
    void DidModifyMeshBounds();
    void DidModifyMesh();
    void DidDeleteMesh();

private:
    struct ScaledMesh
    {
        Matrix4x4f scale;
        Mesh* mesh = nullptr;
    };

    void UpdateCachedMesh();
    void FreeScaledMesh();

    UserListNode m_MeshNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_ScaledMeshDirty = true;
    bool m_MeshWasModified = false;
};

// Small enough to merge: not stream-compressed, indexed, at most 300
// vertices and at most 900 vertex-channel products.
bool CanUseDynamicBatching(const Mesh& mesh, std::uint32_t channelMask, std::uint32_t vertexCount);
