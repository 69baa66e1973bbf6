/*
 * Stands in for a real vertex buffer and either queues each operation or forwards it, depending on
 * whether the client is serializing at that moment. Queued commands name the buffer by its cell, a
 * heap slot that the render side fills on creation, so they can be written before the real buffer
 * exists. Sizes, stream modes and lost flags are also kept here, which lets many queries be
 * answered without waiting.
 */
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include <atomic>

// The cell is allocated apart from the proxy because queued commands still refer to it after the
// proxy is gone.
ThreadedVBO::ThreadedVBO(GfxDeviceClient& client) : m_Client(client), m_Cell(new VBO*(nullptr))
{
    if (IsQueued())
    {
        m_Client.WriteCommand(GfxCommandId::CreateVBO, m_Cell);
        m_Client.Submit();
        return;
    }
    // The cell is filled here too, so that commands queued later find the directly made buffer.
    m_Real = m_Client.Real().CreateVBO();
    *m_Cell = m_Real;
}

ThreadedVBO::~ThreadedVBO()
{
    if (IsQueued() && m_Client.HasRenderSideFailed())
    {
        // Nothing plays the delete any more; the real buffer, if made, stays
        // with the render side's device.
        delete m_Cell;
    }
    else if (IsQueued())
    {
        // The render side deletes the real buffer and frees the cell.
        m_Client.WriteCommand(GfxCommandId::DeleteVBO, m_Cell);
        m_Client.Submit();
    }
    else
    {
        // A buffer created through the queue is known just by its cell. If that is still null
        // there is no real buffer to delete, and only the cell is freed.
        if (VBO* real = m_Real ? m_Real : *m_Cell)
            m_Client.Real().DeleteVBO(real);
        delete m_Cell;
    }
    m_Cell = nullptr;
    m_Real = nullptr;
}

bool ThreadedVBO::IsQueued() const { return m_Client.IsSerializing(); }

// The render side may store the pointer while this thread reads it, so the load is atomic, and
// acquire keeps later reads of the buffer from moving ahead of it.
VBO* ThreadedVBO::LoadCell() const { return std::atomic_ref<VBO*>(*m_Cell).load(std::memory_order_acquire); }

VBO& ThreadedVBO::Target() const
{
    VBO* real = m_Real ? m_Real : LoadCell();
    RUVOV_ASSERT(real != nullptr);
    return *real;
}

void ThreadedVBO::UploadVertexData(const SourceVertexData& data)
{
    if (IsQueued())
    {
        m_Client.WriteCommand(GfxCommandId::UpdateVertexData, GfxCmd::VertexData{m_Cell, data});
        if (data.data)
            m_Client.WriteBufferData(data.data, static_cast<int>(data.dataSize));
        m_Client.Submit();
        // The client copy is what later queued maps are served from, so discarding it here makes
        // the streams unmappable in that mode.
        if (m_DiscardSourceVertices)
            UnloadSourceVertices();
        else
            CopyAllVertexStreams(data);
    }
    else
    {
        Target().UploadVertexData(data);
    }
    // The new contents replace whatever was lost, so the flag that MarkDeviceBuffersLost set is
    // cleared.
    m_VertexDataSize = data.dataSize;
    m_VertexBufferLost = false;
}

void ThreadedVBO::UploadIndexData(const SourceIndexData& data)
{
    // Works on a copy because the argument is const. A null pointer with a count of 5 becomes a
    // count of 0, so the byte size sent and the size remembered are both 0.
    SourceIndexData sent = data;
    if (!sent.indices)
        sent.count = 0;
    if (IsQueued())
    {
        m_Client.WriteCommand(GfxCommandId::UpdateIndexData, GfxCmd::IndexData{m_Cell, sent.count, sent.topologyMask});
        m_Client.WriteBufferData(sent.indices, static_cast<int>(sent.count * 2));
    }
    else
    {
        Target().UploadIndexData(sent);
    }
    m_IndexDataSize = sent.count * 2;
    m_IndexBufferLost = false;
}

void ThreadedVBO::DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount,
                              int topology, uint32_t firstVertex, uint32_t vertexCount)
{
    // Runs in both modes and ahead of the draw, so that anything it writes comes before the draw
    // command in the queue.
    m_Client.BeforeDrawCall(false);
    if (!IsQueued())
        return Target().DrawSubMesh(channels, firstIndexByte, indexCount, topology, firstVertex, vertexCount);
    m_Client.WriteCommand(GfxCommandId::DrawVBO, GfxCmd::DrawVBO{m_Cell, channels, firstIndexByte, indexCount,
                                                                 topology, firstVertex, vertexCount});
    m_Client.Submit();
}

void ThreadedVBO::DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                  int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                  uint32_t vertexCount)
{
    m_Client.BeforeDrawCall(false);
    if (!IsQueued())
        return Target().DrawWithIndices(channels, indices, indexCount, topology, vertexRangeBegin, vertexRangeEnd,
                                        vertexCount);
    m_Client.WriteCommand(GfxCommandId::DrawCustomIndexed,
                          GfxCmd::DrawCustomIndexed{m_Cell, channels, indexCount, topology, vertexRangeBegin,
                                                    vertexRangeEnd, vertexCount});
    // The command holds the index count but no pointer; the indices follow it as indexCount * 2
    // bytes.
    m_Client.WriteStreamed(indices, indexCount * 2);
    m_Client.Submit();
}

void ThreadedVBO::RebuildDeviceBuffers()
{
    if (!IsQueued())
        return Target().RebuildDeviceBuffers();
    m_Client.WriteCommand(GfxCommandId::RecreateVBO, m_Cell);
}

bool ThreadedVBO::MapVertexStream(MappedVertexStream& out, uint32_t stream)
{
    RUVOV_ASSERT(stream < kMaxVertexStreams);
    // The base class maps the client copy, and its outcome is read back from m_StreamMapped. In
    // direct mode the real buffer decides and the flag is set from its answer.
    if (IsQueued())
    {
        BufferedVBO::MapVertexStream(out, stream);
        return m_StreamMapped[stream] != 0;
    }
    const bool mapped = Target().MapVertexStream(out, stream);
    m_StreamMapped[stream] = mapped ? 1 : 0;
    return mapped;
}

void ThreadedVBO::UnmapVertexStream(uint32_t stream)
{
    RUVOV_ASSERT(stream < kMaxVertexStreams);
    if (IsQueued())
    {
        BufferedVBO::UnmapVertexStream(stream);
        // The whole stream is sent, not just the part that was written: 3 vertices at stride 12
        // give 36 bytes. Without a copy the size is 0 and the pointer null.
        const uint32_t size = m_CopyData ? m_CopyVertexCount * m_CopyStreams[stream].stride : 0;
        m_Client.WriteCommand(GfxCommandId::UnmapVertexStream, GfxCmd::UnmapVertexStream{m_Cell, stream, size});
        m_Client.WriteStreamed(m_CopyData ? GetStreamData(int(stream)) : nullptr, size);
        m_Client.Submit();
    }
    else
    {
        Target().UnmapVertexStream(stream);
    }
    m_StreamMapped[stream] = 0;
}

// A directly made buffer is asked itself. One created through the queue is judged by the local
// flag, which avoids reaching into the render side's object.
bool ThreadedVBO::HasLostVertexBuffer() const { return m_Real ? m_Real->HasLostVertexBuffer() : m_VertexBufferLost; }

bool ThreadedVBO::HasLostIndexBuffer() const { return m_Real ? m_Real->HasLostIndexBuffer() : m_IndexBufferLost; }

void ThreadedVBO::SetVertexStreamMode(uint32_t stream, uint8_t mode)
{
    RUVOV_ASSERT(stream < kMaxVertexStreams);
    // The mode is remembered as soon as it is requested, before the render side applies it, so
    // repeating a request adds nothing to the queue.
    if (m_StreamModes[stream] == mode)
        return;
    m_StreamModes[stream] = mode;
    if (!IsQueued())
        return Target().SetVertexStreamMode(stream, mode);
    m_Client.WriteCommand(GfxCommandId::SetVertexStreamMode, GfxCmd::VertexStreamMode{m_Cell, stream, mode});
}

void ThreadedVBO::SetIndexBufferDynamic(bool dynamic)
{
    if (m_IndexBufferDynamic == dynamic)
        return;
    m_IndexBufferDynamic = dynamic;
    if (!IsQueued())
        return Target().SetIndexBufferDynamic(dynamic);
    m_Client.WriteCommand(GfxCommandId::SetIndicesDynamic, GfxCmd::IndicesDynamic{m_Cell, dynamic ? 1u : 0u});
}

int ThreadedVBO::GetMemorySize() const
{
    if (!IsQueued())
        return Target().GetMemorySize();
    const VBO* real = LoadCell();
    return real ? real->GetMemorySize() : 0;
}

// Each flag is cleared again by the next upload of its own kind.
void ThreadedVBO::MarkDeviceBuffersLost() { m_VertexBufferLost = m_IndexBufferLost = true; }

void ThreadedVBO::MarkAsSkinningOutput()
{
    if (!IsQueued())
        return Target().MarkAsSkinningOutput();
    m_Client.WriteCommand(GfxCommandId::PrepareForGPUSkinning, m_Cell);
}
