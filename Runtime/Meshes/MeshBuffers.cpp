// The mesh's device buffer, filled lazily with the channels renderers ask
// for, and the skinning data derived on demand.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/ComputeBoneBounds.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cstring>

// Hands renderers a device buffer that matches the mesh's current data, and derives skinning data
// from the full skin on first request. GetSharedVBO decides whether the buffer is stale and
// UpdateSharedVBO uploads what is; both that method and CopyToVBO describe the data through
// GetVertexBufferData and GetIndexBufferData. The dirty flags and m_ChannelsInVBO record the state
// of m_VBO. The reduced skins, the largest bone index and the bone boxes are kept after the first
// call.
VBO* Mesh::GetSharedVBO(uint32_t wantedChannels)
{
    if (wantedChannels == 0)
        wantedChannels = kVertexMask;
    // Its CPU data may be gone: the buffer is all there is.
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO;
    if (m_IsDynamic && m_VBO != nullptr && m_VBO->HasLostVertexBuffer())
        m_VerticesDirty = true;
    // A buffer left after the indices were emptied goes at once.
    if ((wantedChannels & ~m_ChannelsInVBO) != 0 || m_VerticesDirty || m_IndicesDirty ||
        (m_VBO != nullptr && m_IndexBuffer.empty()))
        UpdateSharedVBO(wantedChannels);
    return m_VBO;
}

void Mesh::UpdateSharedVBO(uint32_t wantedChannels)
{
    GfxDevice* device = GetGfxDevice();
    // Without a device the dirty flags stay set, so a later call tries again.
    if (device == nullptr)
        return;
    if (m_IndexBuffer.empty())
    {
        if (m_VBO != nullptr)
            device->DeleteVBO(m_VBO);
        m_VBO = nullptr;
        return;
    }
    if (m_VBO == nullptr)
    {
        m_VBO = device->CreateVBO();
        if (m_VBO == nullptr)
            return;
        m_VBO->SetInternalMesh(m_VBOFlag);
    }
    if (m_VerticesDirty || (wantedChannels & ~m_ChannelsInVBO) != 0)
    {
        if (m_IsDynamic)
            m_VBO->SetVertexStreamMode(0, 2);
        SourceVertexData vertices;
        // Channels from earlier requests are asked for again, so a colour channel once wanted is
        // still filled in when another renderer asks for positions only.
        GetVertexBufferData(vertices, wantedChannels | m_ChannelsInVBO);
        m_VBO->UploadVertexData(vertices);
    }
    if (m_IndicesDirty)
    {
        if (m_IsDynamic)
            m_VBO->SetIndexBufferDynamic(true);
        SourceIndexData indices;
        GetIndexBufferData(indices);
        m_VBO->UploadIndexData(indices);
    }
    m_VerticesDirty = false;
    m_IndicesDirty = false;
    // Records what was asked for even if the mesh lacks it; otherwise a request for an absent
    // channel would cause an upload on each call.
    m_ChannelsInVBO |= wantedChannels;
}

void Mesh::GetVertexBufferData(SourceVertexData& out, uint32_t wantedChannels)
{
    // Comes first because it may resize the vertex data, which would leave a layout or pointer
    // taken earlier out of date. The result points into the mesh's own memory and is not a copy.
    AddMissingColorChannel(wantedChannels);
    std::memcpy(out.channels, m_VertexData.m_Channels, sizeof(out.channels));
    std::memcpy(out.streams, m_VertexData.m_Streams, sizeof(out.streams));
    // Without uv1 the device reads uv0 in its place.
    if (m_VertexData.HasChannel(kChannelTexCoord0) && !m_VertexData.HasChannel(kChannelTexCoord1))
    {
        out.channels[kChannelTexCoord1] = out.channels[kChannelTexCoord0];
        out.streams[out.channels[kChannelTexCoord0].stream].channelMask |= kTexCoord1Mask;
    }
    out.data = m_VertexData.m_Data;
    out.dataSize = m_VertexData.m_DataSize;
    out.vertexCount = m_VertexData.m_VertexCount;
}

void Mesh::GetIndexBufferData(SourceIndexData& out) const
{
    out.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    out.count = uint32_t(m_IndexBuffer.size() / 2);
    out.topologyMask = 0;
    // Sub-meshes with topologies 0 and 2 give the mask 5. The range test keeps the shift within 32
    // bits.
    for (const SubMesh& run : m_SubMeshes)
        if (run.topology >= 0 && run.topology < 32)
            out.topologyMask |= 1u << run.topology;
}

bool Mesh::CopyToVBO(uint32_t wantedChannels, VBO& vbo)
{
    if (m_IndexBuffer.empty())
        return false;
    SourceVertexData vertices;
    // This may add a colour channel to the mesh, but the dirty flags and m_ChannelsInVBO stay as
    // they are, since they describe m_VBO and not the buffer passed in.
    GetVertexBufferData(vertices, wantedChannels);
    vbo.UploadVertexData(vertices);
    SourceIndexData indices;
    GetIndexBufferData(indices);
    vbo.UploadIndexData(indices);
    return true;
}

void Mesh::AddMissingColorChannel(uint32_t wantedChannels)
{
    if (m_VertexData.m_Data == nullptr || (wantedChannels & kColorMask) == 0 || m_VertexData.HasChannel(kChannelColor))
        return;
    ResizeVertices(m_VertexData.m_VertexCount, m_VertexData.m_CurrentChannels | kColorMask);
    InitChannelsToDefault(0, m_VertexData.m_VertexCount, kColorMask);
}

const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2)
    {
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize(m_Skin.size());
            for (size_t i = 0; i < m_Skin.size(); ++i)
            {
                const BoneInfluence& from = m_Skin[i];
                // With weights 0.6, 0.2, 0.1 and 0.1, c is 1.25 and the kept pair becomes 0.75 and
                // 0.25, which add up to one again.
                const float c = 1.0f / (from.weight[0] + from.weight[1]);
                m_CachedSkin2[i] = {{from.weight[0] * c, from.weight[1] * c}, {from.boneIndex[0], from.boneIndex[1]}};
            }
        }
        return m_CachedSkin2.data();
    }
    if (bonesPerVertex == 1)
    {
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize(m_Skin.size());
            for (size_t i = 0; i < m_Skin.size(); ++i)
                m_CachedSkin1[i] = m_Skin[i].boneIndex[0];
        }
        return m_CachedSkin1.data();
    }
    return nullptr;
}

// The value -1 means not worked out yet. A mesh without skin gives 0, which is stored like any
// other result.
int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex != -1)
        return m_MaxBoneIndex;
    int largest = 0;
    for (const BoneInfluence& influence : m_Skin)
        for (int bone : influence.boneIndex)
            largest = std::max(largest, bone);
    m_MaxBoneIndex = largest;
    return largest;
}

const DynamicArray<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
    // Equal sizes mark the cache as valid, with one box per bind pose.
    if (m_CachedBonesBounds.size() != m_BindPose.size())
    {
        m_CachedBonesBounds.clear();
        m_CachedBonesBounds.resize(m_BindPose.size(), MinMaxAABB());
        StrideIterator<Vector3f> it = m_VertexData.MakeStrideIterator<Vector3f>(kChannelVertex);
        // The skin array is passed without a length of its own, so it has to match the vertex
        // count. If it doesn't, the boxes keep their default value.
        if (it.pointer != nullptr && m_Skin.size() == m_VertexData.m_VertexCount)
            ComputeBoneBounds(m_BindPose.data(), uint32_t(m_BindPose.size()), it, m_Skin.data(),
                              m_VertexData.m_VertexCount, m_Shapes, m_CachedBonesBounds.data());
    }
    return m_CachedBonesBounds;
}
