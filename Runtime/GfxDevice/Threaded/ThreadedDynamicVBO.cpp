/*
 * Builds one chunk at a time in client-side arrays and ships it through the command queue. The
 * calls must come as acquire, commit, draw: commit relies on the mask, stride and limits that
 * acquire stored, and draw on the m_HasData that commit decided.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

bool ThreadedDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                      void** outVertices, void** outIndices)
{
    m_ChunkOutstanding = true;
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = GetDefaultVertexStride(channelMask);
    // Resizing may move the storage, so pointers from an earlier acquire must not be used after
    // this.
    m_Vertices.resize(size_t(maxVertices) * m_ChunkStride);
    m_Indices.resize(maxIndices);
    m_ChunkVertexCount = maxVertices;
    m_ChunkIndexCount = maxIndices;
    m_IndicesRequested = outIndices != nullptr;
    *outVertices = m_Vertices.data();
    if (outIndices)
        *outIndices = m_Indices.data();
    return true;
}

void ThreadedDynamicVBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    RUVOV_ASSERT(vertexCount <= m_ChunkVertexCount && indexCount <= m_ChunkIndexCount);
    m_ChunkOutstanding = false;
    m_HasData = vertexCount != 0 && (!m_IndicesRequested || indexCount != 0);
    if (!m_HasData)
        return;
    m_Client.WriteCommand(GfxCommandId::DynamicVBOChunk,
                          GfxCmd::DynamicVBOChunk{m_ChunkChannelMask, m_ChunkStride, vertexCount, indexCount,
                                                  m_ChunkRenderMode});
    // Only the committed part is sent: 3 vertices at stride 16 and 3 indices make 48 and 6 bytes,
    // whatever was acquired.
    m_Client.WriteStreamed(m_Vertices.data(), vertexCount * m_ChunkStride);
    if (indexCount != 0)
        m_Client.WriteStreamed(m_Indices.data(), indexCount * 2);
    m_Client.Submit();
}

void ThreadedDynamicVBO::DrawCommittedChunk(const ChannelAssigns& channels)
{
    if (!m_HasData)
        return;
    m_Client.BeforeDrawCall(false);
    m_Client.WriteCommand(GfxCommandId::DrawDynamicVBOChunk, channels);
    m_Client.Submit();
}
