/*
 * Takes a mesh from its stored form to device buffers and finally releases it. Transfer moves the
 * arrays or their compressed form, and a read ends with CheckReadData, where a failure makes
 * RefuseReadData empty the mesh. AwakeFromLoad then uploads through UploadMeshData, which may free
 * the source arrays, and takes a mesh ID. MainThreadCleanup gives back the buffer and ID before
 * destruction.
 */
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/MeshIDPool.h"
#include "Runtime/Meshes/VertexDataTransfer.h"

#include <string>

IDPool& GetMeshIDPool()
{
    // Never destroyed: meshes held by other statics give their IDs back at exit.
    static IDPool* pool = new IDPool;
    return *pool;
}

// Starts with one default sub-mesh, the same state RefuseReadData returns to.
Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SubMeshes(1), m_BindPose(label), m_BoneNameHashes(label), m_CachedBonesBounds(label),
      m_Skin(label), m_CachedSkin2(label), m_CachedSkin1(label), m_ObjectUsers(this)
{
}

Mesh::~Mesh()
{
    // Users are unlinked without a message; the vertex block and owned
    // arrays go with their members. A mesh destroyed without its main-thread
    // clean-up still gives back its device buffer and mesh ID.
    m_ObjectUsers.Clear();
    m_IntermediateUsers.Clear();
    m_CollisionMesh.Cleanup();
    if (m_VBO != nullptr)
        if (GfxDevice* device = GetGfxDevice())
            device->DeleteVBO(m_VBO);
    if (m_InternalMeshID != 0)
        GetMeshIDPool().Free(int(m_InternalMeshID));
}

void Mesh::RegisterClass() { RegisterObjectClass<Mesh>("Mesh", false); }

const StreamsLayout& Mesh::GetStreamsLayout() const
{
    // Blend shapes count as well as skin, because both deform the vertices on the CPU.
    return !m_Skin.empty() || !m_Shapes.channels.empty() ? kStreamsLayoutSkinning : kStreamsLayoutSingle;
}

const ChannelsLayout& Mesh::GetChannelsLayout() const
{
    // Without half-float support in the device, m_StreamCompression is ignored and the default
    // layout is used.
    if (GetGraphicsCaps().hasHalfFloatVertices)
    {
        if (m_StreamCompression == 2)
            return kChannelsLayoutByteNormals;
        if (m_StreamCompression == 1)
            return kChannelsLayoutHalf;
    }
    return kChannelsLayoutDefault;
}

void Mesh::SetVertexColorsInDeviceOrder(bool deviceOrder)
{
    // Both orders hold the same RGBA bytes: only the flag changes.
    if (m_VertexColorsInDeviceOrder != deviceOrder)
        m_VertexColorsInDeviceOrder = deviceOrder;
}

// Uses clear_dealloc so that the memory goes too. UploadMeshData calls this first, so nothing
// worked out from an earlier skin outlives a reload.
void Mesh::ClearSkinCaches()
{
    m_CachedBonesBounds.clear_dealloc();
    m_CachedSkin2.clear_dealloc();
    m_CachedSkin1.clear_dealloc();
    m_MaxBoneIndex = -1;
}

void Mesh::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_CollisionMesh.AwakeFromLoadThreaded(this, m_MeshUsageFlags);
}

void Mesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_CollisionMesh.AwakeFromLoad(mode);
    UploadMeshData();
    // Zero means no ID yet, so a mesh that is awakened again keeps the one it has.
    if (m_InternalMeshID == 0)
        m_InternalMeshID = uint32_t(GetMeshIDPool().Allocate());
}

void Mesh::UploadMeshData()
{
    ClearSkinCaches();
    ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels);
    SetVertexColorsInDeviceOrder(GetGraphicsCaps().usesDeviceVertexColorOrder);
    if (m_IsReadable)
    {
        // A readable mesh keeps its source arrays. A skinned one gets no shared buffer here,
        // readable or not.
        if (m_Skin.empty())
            UpdateSharedVBO(m_VertexData.m_CurrentChannels);
        return;
    }
    if (!m_Skin.empty())
        return;
    // The vertices may be freed below, after which no channel could be added to the buffer, so
    // colours are asked for now. When the vertices are kept, the current channels are enough.
    UpdateSharedVBO(m_VertexData.m_CurrentChannels | (m_KeepVertices ? 0u : uint32_t(kColorMask)));
    // Without a buffer the source arrays are the only copy, so they must stay.
    if (m_VBO == nullptr)
        return;
    // A buffer that draws straight from the source vertices still needs them, even when the mesh
    // does not ask to keep them.
    if (!m_KeepVertices && !m_VBO->DrawsFromSourceVertices())
    {
        m_VertexData.Deallocate();
        m_VBO->UnloadSourceVertices();
    }
    // Swapping with a temporary releases the memory; clear() would keep the capacity.
    if (!m_KeepIndices && !m_VBO->DrawsFromSourceIndices())
        std::vector<uint8_t>().swap(m_IndexBuffer);
}

bool Mesh::MainThreadCleanup()
{
    // Has to come first: the render thread may still be drawing from the buffer deleted below.
    WaitOnRenderThreadUse();
    NotifyObjectUsers(kOnDidModifyMeshDelete);
    m_IntermediateUsers.Notify(kIntermediateAssetDeleted);
    m_CollisionMesh.Cleanup();
    if (m_VBO != nullptr)
    {
        if (GfxDevice* device = GetGfxDevice())
            device->DeleteVBO(m_VBO);
        // Clearing the pointer here, and the ID below, keeps the destructor from giving either
        // back a second time.
        m_VBO = nullptr;
    }
    if (m_InternalMeshID != 0)
        GetMeshIDPool().Free(int(m_InternalMeshID));
    m_InternalMeshID = 0;
    return true;
}

// The branches of Transfer that move DroppedArrays repeat these names, this order and the
// alignment. A change here has to be made there too, or the stored layouts part.
template<class TransferFunction> void Mesh::TransferMeshArrays(TransferFunction& transfer)
{
    transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", 1);
    transfer.Align();
    transfer.Transfer(m_Skin, "m_Skin", 1);
    transfer.Transfer(m_VertexData, "m_VertexData", 1);
}

template<class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // a mesh holds no references
    else
    {
        // The arrays are transferred with the flag off, so stored data does not depend on the
        // device; the old setting is put back once they are done.
        const bool colorsWereInDeviceOrder = m_VertexColorsInDeviceOrder;
        SetVertexColorsInDeviceOrder(false);

        transfer.Transfer(m_SubMeshes, "m_SubMeshes", 1);
        transfer.Transfer(m_Shapes, "m_Shapes", 1);
        transfer.Transfer(m_BindPose, "m_BindPose", 1);
        transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", 1);
        transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", 1);
        transfer.Transfer(m_MeshCompression, "m_MeshCompression", 1);
        transfer.Transfer(m_StreamCompression, "m_StreamCompression", 1);
        transfer.Transfer(m_IsReadable, "m_IsReadable", 1);
        transfer.Transfer(m_KeepVertices, "m_KeepVertices", 1);
        transfer.Transfer(m_KeepIndices, "m_KeepIndices", 1);
        transfer.Align();

        // Levels 1 to 3 store the compressed form in place of the arrays
        // (copies made in memory keep the arrays).
        CompressedMesh compressed;
        // Level 2 on an ordinary write is stored compressed, while level 2 with the cloning flag,
        // or a level of 0 or 4, uses the arrays.
        const bool realArrays = m_MeshCompression == 0 || m_MeshCompression > 3 ||
                                (transfer.GetFlags() & kTransferForCloning) != 0;
        if constexpr (TransferFunction::IsReading())
        {
            if (realArrays)
                TransferMeshArrays(transfer);
            else
            {
                // The array fields are present in the data even when compressed, so they are read
                // into a throwaway to bring the reader to the compressed form.
                Mesh::DroppedArrays dropped;
                transfer.Transfer(dropped.indexBuffer, "m_IndexBuffer", 1);
                transfer.Align();
                transfer.Transfer(dropped.skin, "m_Skin", 1);
                transfer.Transfer(dropped.vertexData, "m_VertexData", 1);
            }
        }
        else if constexpr (TransferFunction::IsWriting())
        {
            if (realArrays)
                TransferMeshArrays(transfer);
            else
            {
                compressed.Compress(*this, m_MeshCompression);
                Mesh::DroppedArrays empty;
                transfer.Transfer(empty.indexBuffer, "m_IndexBuffer", 1);
                transfer.Align();
                transfer.Transfer(empty.skin, "m_Skin", 1);
                transfer.Transfer(empty.vertexData, "m_VertexData", 1);
            }
        }
        else
            TransferMeshArrays(transfer);
        transfer.Align();
        // Written for uncompressed meshes too, as an empty value, so the field order is the same
        // either way.
        transfer.Transfer(compressed, "m_CompressedMesh", 1);
        transfer.Transfer(m_LocalAABB, "m_LocalAABB", 1);
        transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", 1);

        SetVertexColorsInDeviceOrder(colorsWereInDeviceOrder);
        if constexpr (TransferFunction::IsReading())
        {
            // Decompressed data passes through CheckReadData like stored arrays do; that check is
            // skipped only when Decompress has already given a reason.
            const char* reason = realArrays ? nullptr : compressed.Decompress(*this);
            if (reason == nullptr)
                reason = CheckReadData();
            if (reason != nullptr)
                RefuseReadData(reason);
        }
    }
}

// These four overloads instantiate the Transfer template, whose body is visible only in this file.
// Another kind of transfer needs its own overload here.
void Mesh::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Mesh::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Mesh::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Mesh::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Returns the first broken rule, or null when the mesh can be used. Later code indexes with these
// values, so each one is tested against the array it points into.
const char* Mesh::CheckReadData() const
{
    if (m_VertexData.m_ReadError != nullptr)
        return m_VertexData.m_ReadError;
    const uint32_t vertexCount = m_VertexData.m_VertexCount;
    // Indices are 16 bits wide, and the loop below reads the bytes in pairs.
    if (m_IndexBuffer.size() % 2 != 0)
        return "its index buffer has an odd byte count";
    uint64_t expectedFirstByte = 0;
    for (const SubMesh& subMesh : m_SubMeshes)
    {
        if (subMesh.topology < kPrimitiveTriangles || subMesh.topology > kPrimitivePoints)
            return "a sub-mesh has an unknown topology";
        // Runs must follow one another from byte 0: if the first holds 6 indices, the second has
        // to start at byte 12.
        if (subMesh.firstByte != expectedFirstByte)
            return "its sub-mesh runs overlap or leave gaps";
        // Widened to 64 bits because in 32 bits a count of 2147483648 would double to 0 and slip
        // past the size test.
        expectedFirstByte = uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * 2;
        if (expectedFirstByte > m_IndexBuffer.size())
            return "a sub-mesh run reaches past the index buffer";
    }
    const auto* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    for (size_t i = 0; i < m_IndexBuffer.size() / 2; ++i)
        if (indices[i] >= vertexCount)
            return "an index is at or above the vertex count";
    // Deformation reads and writes positions of every vertex it names.
    if ((!m_Skin.empty() || !m_Shapes.channels.empty()) && vertexCount != 0 && !m_VertexData.HasChannel(kChannelVertex))
        return "it is skinned or has blend shapes but no vertex positions";
    if (!m_Skin.empty() && m_Skin.size() != vertexCount)
        return "its skin does not hold one record per vertex";
    // All four slots are tested, including those of zero weight, so a skin without bind poses is
    // refused.
    for (const BoneInfluence& influence : m_Skin)
        for (int bone : influence.boneIndex)
            if (bone < 0 || size_t(bone) >= m_BindPose.size())
                return "a bone index is at or above the bind-pose count";
    for (const BlendShapeVertex& vertex : m_Shapes.vertices)
        if (vertex.index >= vertexCount)
            return "a blend-shape vertex names a missing vertex";
    for (const MeshBlendShape& shape : m_Shapes.shapes)
        if (uint64_t(shape.firstVertex) + shape.vertexCount > m_Shapes.vertices.size())
            return "a blend shape reaches past its vertices";
    // With the two arrays equally long, the frame range tested below is valid for the full weights
    // as well.
    if (m_Shapes.fullWeights.size() != m_Shapes.shapes.size())
        return "its blend shapes do not hold one full weight per shape";
    for (const MeshBlendShapeChannel& channel : m_Shapes.channels)
    {
        if (channel.frameCount <= 0)
            return "a blend-shape channel has no frames";
        // With two shapes, frameIndex 1 and frameCount 2 end at 3 and are refused. The sum is made
        // in 64 bits so that large values cannot overflow.
        if (channel.frameIndex < 0 || int64_t(channel.frameIndex) + channel.frameCount > int64_t(m_Shapes.shapes.size()))
            return "a blend-shape channel's frames reach past its shapes";
    }
    return nullptr;
}

// Logs the reason and empties the arrays the checks cover, so that the awake that follows a read
// finds no bad index. Vertices, indices, skin and shapes go together, since each is only valid
// against the others.
void Mesh::RefuseReadData(const char* reason)
{
    ErrorString(std::string("Mesh '") + GetName() + "' cannot be read and stays empty: " + reason + ".");
    VertexData empty;
    m_VertexData.Swap(empty);
    m_IndexBuffer.clear();
    m_SubMeshes.assign(1, SubMesh());
    m_Skin.clear_dealloc();
    m_Shapes.Clear();
    m_LocalAABB = AABB();
}

// Can return null, and only a mesh that was produced is reset. The caller still has to awaken it,
// as MakeMeshFuzzSeeds does, before it has a mesh ID.
Mesh* CreateMeshFromCode(MemoryLabel label)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, label, kCreateObjectDefault));
    if (mesh != nullptr)
        mesh->Reset();
    return mesh;
}
