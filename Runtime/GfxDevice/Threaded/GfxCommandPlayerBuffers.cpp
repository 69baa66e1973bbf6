// The decoder's vertex-buffer commands: the buffer is the one in the cell
// the command names.
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecords.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/VBO.h"

#include <atomic>

namespace
{
// The cell is looked up when the command is played, not when it is written, so the client can
// queue work for a buffer that does not exist yet. CreateVBO for the same cell has to come earlier
// in the stream, or the assertion fails.
VBO& BufferInCell(VBO** cell)
{
    RUVOV_ASSERT(cell != nullptr && *cell != nullptr);
    return **cell;
}
} // namespace

// Answers false for an id outside this group before anything is read, so the queue is untouched
// and the id can still be handled elsewhere. Each case must take exactly the items written for its
// command, since the next id is read from wherever the case stops.
bool GfxCommandPlayer::PlayBufferCommand(GfxCommandId id, ThreadedStreamBuffer& queue)
{
    GfxDevice& d = m_Device;
    switch (id)
    {
    case GfxCommandId::CreateVBO:
    {
        VBO** cell = Read<VBO**>(queue);
        // The release store publishes the finished buffer: a thread that loads the cell with
        // acquire and sees the pointer also sees the buffer's contents.
        std::atomic_ref<VBO*>(*cell).store(d.CreateVBO(), std::memory_order_release);
        return true;
    }
    case GfxCommandId::DeleteVBO:
    {
        VBO** cell = Read<VBO**>(queue);
        if (*cell)
            d.DeleteVBO(*cell);
        // The cell is freed here along with its buffer, so no command after this one may name it.
        delete cell;
        return true;
    }
    case GfxCommandId::UpdateVertexData:
    {
        auto r = Read<GfxCmd::VertexData>(queue);
        // The client's pointer only tells whether bytes follow. It is replaced by their place on
        // this side, and when it is null nothing more is read.
        if (r.data.data)
            r.data.data = ReadBufferData(queue, static_cast<int>(r.data.dataSize));
        BufferInCell(r.cell).UploadVertexData(r.data);
        return true;
    }
    case GfxCommandId::UpdateIndexData:
    {
        auto r = Read<GfxCmd::IndexData>(queue);
        SourceIndexData data;
        data.count = r.count;
        data.topologyMask = r.topologyMask;
        // Indices take 2 bytes each, so a count of 6 reads 12 bytes. The read also happens for a
        // count of 0, after which the upload gets a null pointer.
        data.indices = reinterpret_cast<const uint16_t*>(ReadBufferData(queue, static_cast<int>(r.count * 2)));
        if (r.count == 0)
            data.indices = nullptr;
        BufferInCell(r.cell).UploadIndexData(data);
        return true;
    }
    case GfxCommandId::DrawVBO:
    {
        auto r = Read<GfxCmd::DrawVBO>(queue);
        BufferInCell(r.cell).DrawSubMesh(r.channels, r.firstIndexByte, r.indexCount, r.topology, r.firstVertex,
                                         r.vertexCount);
        return true;
    }
    case GfxCommandId::DrawCustomIndexed:
    {
        auto r = Read<GfxCmd::DrawCustomIndexed>(queue);
        const auto* indices = reinterpret_cast<const uint16_t*>(ReadStreamed(queue, static_cast<int>(r.indexCount * 2)));
        BufferInCell(r.cell).DrawWithIndices(r.channels, indices, r.indexCount, r.topology, r.vertexRangeBegin,
                                             r.vertexRangeEnd, r.vertexCount);
        return true;
    }
    case GfxCommandId::RecreateVBO: BufferInCell(Read<VBO**>(queue)).RebuildDeviceBuffers(); return true;
    case GfxCommandId::UnmapVertexStream: PlayUnmapVertexStream(queue); return true;
    case GfxCommandId::SetVertexStreamMode:
    {
        auto r = Read<GfxCmd::VertexStreamMode>(queue);
        BufferInCell(r.cell).SetVertexStreamMode(r.stream, static_cast<uint8_t>(r.mode));
        return true;
    }
    case GfxCommandId::SetIndicesDynamic:
    {
        auto r = Read<GfxCmd::IndicesDynamic>(queue);
        BufferInCell(r.cell).SetIndexBufferDynamic(r.dynamic != 0);
        return true;
    }
    case GfxCommandId::PrepareForGPUSkinning: BufferInCell(Read<VBO**>(queue)).MarkAsSkinningOutput(); return true;
    case GfxCommandId::DynamicVBOChunk: PlayDynamicVBOChunk(queue); return true;
    case GfxCommandId::CallDisplayList:
    {
        ThreadedDisplayList* list = Read<ThreadedDisplayList*>(queue);
        // The patch values follow the list pointer in the calling queue, so they are taken before
        // the push makes the list's own queue the current one.
        list->ApplyPatchValuesFromStream(queue);
        // A call recorded in a list is played at every replay of that list;
        // the reference the recording took stays with it.
        if (m_ListDepth > 0)
            list->AddRef();
        PushDisplayList(*list);
        return true;
    }
    case GfxCommandId::EndDisplayList: PopDisplayList(); return true;
    case GfxCommandId::DrawDynamicVBOChunk:
        d.GetDynamicVBO().DrawCommittedChunk(Read<ChannelAssigns>(queue));
        return true;
    default: return false;
    }
}

// The bytes always leave the queue, so it stays in step when they cannot be
// written anywhere.
void GfxCommandPlayer::PlayUnmapVertexStream(ThreadedStreamBuffer& queue)
{
    auto r = Read<GfxCmd::UnmapVertexStream>(queue);
    queue.ReadReleaseData();
    VBO& vbo = BufferInCell(r.cell);
    MappedVertexStream mapping;
    void* destination = nullptr;
    if (m_Device.IsValidState())
    {
        if (vbo.MapVertexStream(mapping, r.stream))
            destination = mapping.data;
        else
            ErrorString("Failed to map vertex stream!");
    }
    queue.ReadStreamingData(destination, r.size, 4, kGfxStreamChunkSize);
    // Only a stream that was really mapped is unmapped; on an invalid device or a failed mapping
    // the bytes were just consumed.
    if (destination)
        vbo.UnmapVertexStream(r.stream);
}

void GfxCommandPlayer::PlayDynamicVBOChunk(ThreadedStreamBuffer& queue)
{
    auto r = Read<GfxCmd::DynamicVBOChunk>(queue);
    DynamicVBO& chunk = m_Device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const bool granted = chunk.AcquireChunk(r.channelMask, r.vertexCount, r.indexCount, r.renderMode, &vertices,
                                            r.indexCount != 0 ? &indices : nullptr);
    // A refused chunk may leave the pointers in any state, and null makes the reads below discard
    // the data.
    if (!granted)
        vertices = indices = nullptr;
    // Vertices come first, then indices: 100 vertices of stride 24 and 150 indices are read as
    // 2400 and 300 bytes.
    queue.ReadStreamingData(vertices, r.vertexCount * r.stride, 4, kGfxStreamChunkSize);
    if (r.indexCount != 0)
        queue.ReadStreamingData(indices, r.indexCount * 2, 4, kGfxStreamChunkSize);
    if (granted)
        chunk.CommitChunk(r.vertexCount, r.indexCount);
}

// The writer refuses calls nested deeper than the stack.
void GfxCommandPlayer::PushDisplayList(ThreadedDisplayList& list)
{
    RUVOV_ASSERT(m_ListDepth < kMaxListDepth);
    m_Lists[m_ListDepth] = &list;
    // The queue is a view of the list's bytes, so the list must stay alive until its pop. Each
    // level has its own read position, which lets the caller resume right after its call.
    m_ListQueues[m_ListDepth].CreateReadOnly(list.GetBytes(), list.GetSize());
    ++m_ListDepth;
}

// Ends the innermost list and gives back the reference its call or PlayDisplayListImmediate held,
// which may destroy the list.
void GfxCommandPlayer::PopDisplayList()
{
    RUVOV_ASSERT(m_ListDepth > 0);
    --m_ListDepth;
    if (ThreadedDisplayList* list = m_Lists[m_ListDepth])
    {
        m_Lists[m_ListDepth] = nullptr;
        list->Release();
    }
}

ThreadedStreamBuffer& GfxCommandPlayer::CurrentQueue(ThreadedStreamBuffer& mainQueue)
{
    return m_ListDepth > 0 ? m_ListQueues[m_ListDepth - 1] : mainQueue;
}

// The reference added here is the one PopDisplayList releases. The queue is chosen anew each turn
// because a nested call moves playing one level deeper and its end moves it back; the loop stops
// once the outermost list has ended or a command fails.
void GfxCommandPlayer::PlayDisplayListImmediate(ThreadedDisplayList& list)
{
    RUVOV_ASSERT(m_ListDepth == 0);
    list.AddRef();
    PushDisplayList(list);
    while (m_ListDepth > 0 && PlayOne(m_ListQueues[m_ListDepth - 1]))
    {
    }
}
