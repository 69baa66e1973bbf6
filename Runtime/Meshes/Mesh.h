#pragma once
// The geometry asset (class 43): vertex data in channels and streams, one
// buffer of 16-bit indices divided into sub-meshes, skin, blend shapes and
// bounds, with the lazily filled device buffer and the data derived on
// demand for skinning and physics. Main thread, except the collision
// pre-cooking of AwakeFromLoadThreaded.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Meshes/MeshTypes.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Physics/CollisionMeshData.h"
#include "Runtime/Utilities/IntermediateUsers.h"
#include "Runtime/Utilities/UserList.h"

#include <cstdint>
#include <vector>

class VBO;
struct ColorRGBA32;
struct Vector2f;
struct Vector4f;
struct MessageIdentifier;

// Bits of SetIndices.
enum : uint32_t
{
    kMeshIndices16Bit = 1,
    kMeshMarkCollisionDirty = 4,
    kMeshResizeRunOnly = 8,
    kMeshWholeMeshRange = 16,
    kMeshKeepBounds = 32,
};

constexpr int kMeshCompressedStreams = 3;

class Mesh : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 43;

    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Mesh"; }
    static void RegisterClass();

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    bool IgnoreInGarbageDependencyTracking() const override { return true; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    // Layouts this mesh wants: by skin and blend shapes, by stream compression.
    const StreamsLayout& GetStreamsLayout() const;
    const ChannelsLayout& GetChannelsLayout() const;

    bool GetIsReadable() const { return m_IsReadable; }
    uint32_t GetAvailableChannels() const { return m_VertexData.m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexData.m_VertexCount; }
    int GetSubMeshCount() const { return int(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < GetSubMeshCount());
        return m_SubMeshes[index];
    }
    uint32_t GetTotalIndexCount() const { return uint32_t(m_IndexBuffer.size() / 2); }
    void MarkDynamic() { m_IsDynamic = true; }
    const VertexData& GetVertexData() const { return m_VertexData; }
    const AABB& GetBounds() const { return m_LocalAABB; }
    UserList& GetObjectUsers() { return m_ObjectUsers; }
    IntermediateUsers& GetIntermediateUsers() { return m_IntermediateUsers; }

    // Editing.
    void WaitOnRenderThreadUse();
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                            const ChannelsLayout& channels);
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask);
    void InitChannelsToDefault(uint32_t first, uint32_t count, uint32_t channelMask);
    void SetVertices(const Vector3f* vertices, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetUv(int uvIndex, const Vector2f* uv, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void GetVertices(Vector3f* out) const;
    void GetColors32(ColorRGBA32* out) const;
    void GetUv(int uvIndex, Vector2f* out) const;
    void SetSubMeshCount(uint32_t count, bool recomputeBounds);
    bool SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int topology, uint32_t flags);
    bool SetTriangles(const uint32_t* indices, uint32_t count, uint32_t subMesh, int topology)
    {
        return SetIndices(indices, count, subMesh, topology, kMeshMarkCollisionDirty);
    }
    void GetTriangles(std::vector<uint32_t>& out) const;
    void AppendTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const;
    const uint16_t* GetSubMeshBuffer(uint32_t subMesh) const;
    uint32_t GetPrimitiveCount() const;
    void Clear(bool keepVertexLayout);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);

    // Bounds, normals and change notification.
    void RecalculateBounds();
    void RecalculateBoundsInternal();
    void RecalculateSubMeshBounds(uint32_t subMesh);
    void SetBounds(const AABB& bounds);
    // For a caller that worked a sub-mesh's bounds out while writing it
    // (SetIndices with kMeshKeepBounds): the box RecalculateSubMeshBounds gives.
    void SetSubMeshBounds(uint32_t subMesh, const AABB& bounds);
    // For a caller that wrote 16-bit indices it knows to lie in
    // [firstVertex, firstVertex + vertexCount), naming both ends: the sub-mesh
    // takes them as SetIndices with kMeshIndices16Bit | kMeshKeepBounds
    // does, without checking them or searching them for that range.
    void SetIndicesInRange(const uint16_t* indices, uint32_t count, uint32_t subMesh, int topology,
                           uint32_t firstVertex, uint32_t vertexCount);
    // The same in two steps for a caller that writes the indices in place:
    // the sub-mesh becomes a run of `count` 16-bit indices of `topology`
    // (new slots zero) and the answer is where they go, valid until the
    // index buffer next changes. SetIndexRunInRange then cuts the run to the
    // `count` written (no more than were made room for) and takes their range.
    uint16_t* ResizeIndexRun(uint32_t subMesh, uint32_t count, int topology);
    void SetIndexRunInRange(uint32_t subMesh, uint32_t count, uint32_t firstVertex, uint32_t vertexCount);
    void RecalculateNormals();
    void SetChannelsDirty(uint32_t channels, bool indices);
    void NotifyObjectUsers(const MessageIdentifier& message);

    // Device buffer and derived data.
    VBO* GetSharedVBO(uint32_t wantedChannels);
    void UpdateSharedVBO(uint32_t wantedChannels);
    void GetVertexBufferData(SourceVertexData& out, uint32_t wantedChannels);
    void GetIndexBufferData(SourceIndexData& out) const;
    bool CopyToVBO(uint32_t wantedChannels, VBO& vbo);
    void AddMissingColorChannel(uint32_t wantedChannels);
    const void* GetSkinInfluence(int bonesPerVertex);
    int GetMaxBoneIndex();
    const DynamicArray<MinMaxAABB>& GetCachedBonesBounds();
    PhysicsMesh* GetCollisionTriangleMesh() { return m_CollisionMesh.GetSharedTriangleMesh(this); }
    PhysicsMesh* GetCollisionConvexMesh() { return m_CollisionMesh.GetSharedConvexMesh(this); }
    void UploadMeshData();

    // Colour channel in the device's order or back.
    void SetVertexColorsInDeviceOrder(bool deviceOrder);

    // Fields, in stored-model order.
    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    uint8_t m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_InternalMeshID = 0;
    int m_MeshUsageFlags = 0;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    DynamicArray<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    DynamicArray<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    DynamicArray<MinMaxAABB> m_CachedBonesBounds;
    DynamicArray<BoneInfluence> m_Skin;
    DynamicArray<BoneInfluence2> m_CachedSkin2;
    DynamicArray<int> m_CachedSkin1;
    int m_MaxBoneIndex = -1;
    AABB m_LocalAABB;
    CollisionMeshData m_CollisionMesh;
    UserList m_ObjectUsers;
    IntermediateUsers m_IntermediateUsers;
    uint32_t m_CurrentCPUFence = 0;
    bool m_WaitOnCPUFence = false;
    int m_Owner = 0;
    VBO* m_VBO = nullptr;
    uint32_t m_ChannelsInVBO = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    bool m_VBOFlag = false;
    bool m_VertexColorsInDeviceOrder = false;

private:
    // Arrays of a compressed mesh's stored form, read and dropped.
    struct DroppedArrays
    {
        std::vector<uint8_t> indexBuffer;
        DynamicArray<BoneInfluence> skin;
        VertexData vertexData;
    };

    void ClearSkinCaches();
    void AnnounceBounds();
    void SetIndexData(uint32_t subMesh, uint32_t count, const void* indices, int topology, uint32_t flags);
    void UpdateSubMeshVertexRange(uint32_t subMesh);
    // What every index write ends with once the run holds its indices: the
    // vertex range (unless the caller set it), bounds and change marks.
    void FinishIndexRun(uint32_t subMesh, uint32_t flags, bool rangeSet);
    // Null when the data read holds together, else what is wrong.
    const char* CheckReadData() const;
    void RefuseReadData(const char* reason);
    template<class TransferFunction> void TransferMeshArrays(TransferFunction& transfer);
};

// Per-owner copy of a mesh for a filter (the owner's own instance).
Mesh* InstantiateMesh(Mesh* current, Object& owner);

// Mesh made by code: produced, given an instance ID and reset; wake it with mode 4.
Mesh* CreateMeshFromCode(MemoryLabel label = kMemBaseObject);
