// Mesh bounds, smooth normals and the change messages to the mesh's users.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Meshes/Mesh.h"

#include <cmath>

// Recomputes the mesh's boxes and smooth normals from its positions and indices, and tells the
// mesh's users what changed. SetChannelsDirty flags the device buffer for a later upload and, when
// positions or indices changed, drops the collision and bone data derived from the old geometry.
// Bounds have their own announcement, and RecalculateBoundsInternal sends nothing, so its caller
// has to announce. Messages to object users end in NotifyObjectUsers.
void Mesh::AnnounceBounds()
{
    NotifyObjectUsers(kOnDidModifyMeshBounds);
    m_IntermediateUsers.Notify(kIntermediateAssetChanged);
}

void Mesh::RecalculateBounds()
{
    RecalculateBoundsInternal();
    AnnounceBounds();
}

void Mesh::RecalculateBoundsInternal()
{
    // Vertex data released after upload: the kept bounds stay.
    const StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kChannelVertex);
    if (positions.pointer == nullptr)
    {
        // Without positions, only a mesh that has no vertices gets its box reset; the sub-mesh
        // boxes are left alone on this path.
        if (m_VertexData.m_VertexCount == 0)
            m_LocalAABB = AABB();
        return;
    }
    MinMaxAABB box;
    const uint32_t count = m_VertexData.m_VertexCount;
    for (uint32_t i = 0; i < count; ++i)
        box.Encapsulate(positions[i]);
    // Blend shape entries are offsets, so the box also takes in each vertex with one entry fully
    // applied: position (1,0,0) with offset (0,2,0) adds the point (1,2,0).
    for (const BlendShapeVertex& shapeVertex : m_Shapes.vertices)
        if (shapeVertex.index < count)
            box.Encapsulate(positions[shapeVertex.index] + shapeVertex.vertex);
    m_LocalAABB = count != 0 ? ToAABB(box) : AABB();
    for (uint32_t i = 0; i < m_SubMeshes.size(); ++i)
        RecalculateSubMeshBounds(i);
}

void Mesh::RecalculateSubMeshBounds(uint32_t subMesh)
{
    SubMesh& run = m_SubMeshes[subMesh];
    const StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kChannelVertex);
    const uint16_t* indices = GetSubMeshBuffer(subMesh);
    // Tested before the null check, because GetSubMeshBuffer also returns null for an empty run at
    // the buffer's end. An empty run resets its box, while missing data leaves the last one in
    // place.
    if (run.indexCount == 0)
    {
        run.localAABB = AABB();
        return;
    }
    if (positions.pointer == nullptr || indices == nullptr)
        return;
    MinMaxAABB box;
    // A run that claims more than the buffer holds is cut: with 12 bytes, firstByte 6 and
    // indexCount 6, three indices are read. A non-null buffer means firstByte is below the size,
    // so the subtraction can't wrap.
    const uint32_t count = uint32_t(std::min<size_t>(run.indexCount, (m_IndexBuffer.size() - run.firstByte) / 2));
    for (uint32_t i = 0; i < count; ++i)
        if (indices[i] < m_VertexData.m_VertexCount)
            box.Encapsulate(positions[indices[i]]);
    run.localAABB = ToAABB(box);
}

void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    AnnounceBounds();
}

void Mesh::SetSubMeshBounds(uint32_t subMesh, const AABB& bounds)
{
    RUVOV_ASSERT(subMesh < m_SubMeshes.size());
    m_SubMeshes[subMesh].localAABB = bounds;
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0)
        return;
    WaitOnRenderThreadUse();
    const uint32_t count = m_VertexData.m_VertexCount;
    // Normals come from positions. Without them there is nothing to compute, and
    // nothing ties the vertex count to the data that was read, so a damaged count
    // would size the new normal channel.
    if (count != 0 && m_VertexData.m_Data != nullptr && m_VertexData.HasChannel(kChannelVertex))
    {
        // Has to come before the iterators are made, since adding the channel can lay the vertex
        // data out anew.
        ResizeVertices(count, m_VertexData.m_CurrentChannels | kNormalMask);
        std::vector<uint32_t> triangles;
        GetTriangles(triangles);
        const StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kChannelVertex);
        const StrideIterator<Vector3f> normals = m_VertexData.MakeStrideIterator<Vector3f>(kChannelNormal);
        if (positions.pointer != nullptr && normals.pointer != nullptr)
        {
            for (uint32_t i = 0; i < count; ++i)
                normals[i] = Vector3f(0, 0, 0);
            for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            {
                const uint32_t i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
                if (i0 >= count || i1 >= count || i2 >= count)
                    continue;
                const Vector3f a = positions[i1] - positions[i0];
                const Vector3f b = positions[i2] - positions[i0];
                // The cross product is twice as long as the triangle's area, so larger triangles
                // weigh more in the sums. Edges (1,0,0) and (0,1,0) add (0,0,1) at all three
                // corners.
                const Vector3f n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
                normals[i0] = normals[i0] + n;
                normals[i1] = normals[i1] + n;
                normals[i2] = normals[i2] + n;
            }
            for (uint32_t i = 0; i < count; ++i)
            {
                Vector3f& n = normals[i];
                const float s = n.x * n.x + n.y * n.y + n.z * n.z;
                // A vertex that no triangle uses, or whose sums cancel out, keeps a zero normal
                // instead of dividing by zero.
                if (s != 0)
                    n = n * (1.0f / std::sqrt(s));
            }
        }
    }
    m_VerticesDirty = true;
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::SetChannelsDirty(uint32_t channels, bool indices)
{
    if (channels != 0)
        m_VerticesDirty = true;
    if (indices)
        m_IndicesDirty = true;
    // Collision meshes and bone boxes depend on positions, so changes to normals, uvs or colours
    // alone leave them valid. Emptying the bone boxes makes GetCachedBonesBounds compute them
    // anew, as it compares sizes.
    if ((channels & kVertexMask) != 0 || indices)
    {
        if (m_CollisionMesh.GetTriangle() != nullptr || m_CollisionMesh.GetConvex() != nullptr)
            m_CollisionMesh.VertexDataHasChanged();
        m_CachedBonesBounds.clear_dealloc();
    }
    NotifyObjectUsers(kOnDidModifyMesh);
}

void Mesh::NotifyObjectUsers(const MessageIdentifier& message)
{
    // Last entry first, re-clamped after each delivery: a user that unlinks
    // itself (or another) while handling the message stops no one else.
    for (int i = int(m_ObjectUsers.GetSize()) - 1; i >= 0; i = std::min(i - 1, int(m_ObjectUsers.GetSize()) - 1))
    {
        MessageData data = MessageData::Pointer(kClassID, this);
        if (Object* user = m_ObjectUsers.GetUserTarget(std::size_t(i)))
            Ruvov::SendMessageDirect(*user, message, data);
    }
}
