/*
 * Turns graphics device calls into commands on the current queue, or passes them straight to the
 * real device when m_Serialize is off. Recording redirects the same writes to a second context,
 * whose bytes EndRecording makes into a display list. Where the caller needs an answer, the client
 * submits and waits for the worker, or watches a word inside the queue itself. Acquiring thread
 * ownership brings the real device to the calling thread and turns serializing off until the
 * matching release. A present leaves a pending mark that the next serialized BeginFrame waits on,
 * which keeps the client from running ahead of the render side.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <algorithm>
#include <atomic>
#include <thread>

// Prepares the context for its next recording. EndRecording must build its list first, since the
// bytes, patches and shader flags are gone afterwards.
void GfxDeviceClient::DisplayListContext::Reset()
{
    recordFailed = false;
    shadersSet = false;
    std::fill(std::begin(shaderTypeActive), std::end(shaderTypeActive), uint8_t(0));
    fogOffset = -1;
    queue.Reset();
    patches.Reset();
}

// Context 0 is the main stream and gets a buffer only when threaded; context 1 grows as needed and
// holds a recording. The worker is created after the main queue because it is given that queue.
GfxDeviceClient::GfxDeviceClient(bool threaded, bool noWorker, uint32_t streamSize, void* externalBuffer)
    : m_Threaded(threaded), m_Serialize(threaded)
{
    if (threaded)
    {
        const uint32_t size = streamSize != 0 ? streamSize : kDefaultStreamSize;
        if (externalBuffer)
            m_Contexts[0].queue.CreateFromMemory(ThreadedStreamBuffer::kModeExternal, size, externalBuffer);
        else
            m_Contexts[0].queue.Create(ThreadedStreamBuffer::kModeRing, size);
    }
    m_Contexts[1].queue.Create(ThreadedStreamBuffer::kModeGrowing, 0);
    m_CurrentQueue = &m_Contexts[0].queue;
    m_CurrentContext = &m_Contexts[0];
    m_BuiltinParamValues.SetMatrixParam(kShaderMatView, Matrix4x4f());
    if (!noWorker && threaded)
        if (GfxDeviceWorkerFactory factory = GetGfxDeviceWorkerFactory())
            m_Worker = factory(m_Contexts[0].queue, kMaxDisplayListDepth);

    for (ClientDeviceRenderSurface* record : {&m_BackBufferColorRecord, &m_BackBufferDepthRecord})
        record->isBackBuffer = 1;
    m_BackBufferColorRecord.isColor = 1;
    SetBackBufferColorSurface(&m_BackBufferColorRecord);
    SetBackBufferDepthSurface(&m_BackBufferDepthRecord);
}

// Quit has to reach the main queue even if a recording was left open, so the current queue is
// switched back first. The worker is waited for and destroyed before the recorded callees are
// released.
GfxDeviceClient::~GfxDeviceClient()
{
    // A render side started with the client hears the quit even before it
    // has a device.
    if (m_Threaded && (m_RealDevice || m_Worker))
    {
        m_CurrentQueue = &m_Contexts[0].queue;
        WriteCommand(GfxCommandId::Quit);
        Submit();
        WaitForWorker();
    }
    m_Worker.reset();
    // A recording left open gives back the references of its calls.
    for (ThreadedDisplayList* callee : m_RecordingCallees)
        callee->Release();
    // The mode describes the client; without it the device is used directly.
    SetGfxThreadingMode(0);
}

// Copies the device's fixed answers so that later queries need not cross to the render thread. The
// two back buffer records are linked to the real surfaces here; a null device only clears the
// pointer and leaves the copied values as they were.
void GfxDeviceClient::SetRealDevice(GfxDevice* device)
{
    m_RealDevice = device;
    if (!device)
        return;
    m_Renderer = device->GetRenderer();
    m_UsesOpenGLTextureCoords = device->UsesOpenGLTextureCoords();
    m_UsesHalfTexelOffset = device->UsesHalfTexelOffset();
    m_BackBufferDepthFormat = device->GetBackBufferDepthFormat();
    m_ReservedValue = device->GetReservedValue();
    m_BackBufferColorRecord.real = device->GetBackBufferColorSurface();
    m_BackBufferDepthRecord.real = device->GetBackBufferDepthSurface();
}

void GfxDeviceClient::TakeRemoteDeviceValues()
{
    m_Renderer = 0;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    m_ReservedValue = 1;
}

GfxDevice& GfxDeviceClient::Real() const
{
    RUVOV_ASSERT(m_RealDevice != nullptr);
    return *m_RealDevice;
}

// The downcast relies on IsThreadable; null is the answer both without a device and with one that
// is not threadable.
GfxThreadableDevice* GfxDeviceClient::RealThreadable() const
{
    return m_RealDevice && m_RealDevice->IsThreadable() ? static_cast<GfxThreadableDevice*>(m_RealDevice) : nullptr;
}

RenderSurfaceBase* GfxDeviceClient::RealSurface(RenderSurfaceBase* surface)
{
    return surface ? static_cast<ClientDeviceRenderSurface*>(surface)->real : nullptr;
}

// An empty block takes no room in the queue, not even for alignment. When the queue gives no room,
// nothing is copied.
void GfxDeviceClient::WriteBytes(const void* data, uint32_t size, uint32_t alignment)
{
    if (size == 0)
        return;
    if (void* destination = m_CurrentQueue->GetWriteDataPointer(size, alignment))
        std::memcpy(destination, data, size);
}

void GfxDeviceClient::WriteFlagByte(bool flag)
{
    const uint8_t value = flag ? 1 : 0;
    WriteBytes(&value, 1, 1);
}

// Always answers false, so a caller can log the loss and return failure in one statement.
bool GfxDeviceClient::RefuseBlock(uint32_t size, const char* operation)
{
    ErrorString(Format("GfxDeviceClient: %s needs %u bytes, more than the command queue holds; the operation is lost",
                       operation, size));
    return false;
}

void GfxDeviceClient::WaitForWorker()
{
    if (m_Worker)
        m_Worker->WaitForDone();
}

// The barrier comes last so that answers the render side stored through pointers in the commands
// are visible to the caller's next reads.
void GfxDeviceClient::SubmitAndWait()
{
    Submit();
    WaitForWorker();
    GfxFullMemoryBarrier();
}

bool GfxDeviceClient::HasRenderSideFailed() const { return m_Worker && m_Worker->HasFailed(); }

// The mark stays on the context until EndRecording, which then makes no list and returns false.
void GfxDeviceClient::SetRecordFailed()
{
    if (m_Serialize)
        m_CurrentContext->recordFailed = true;
}

void GfxDeviceClient::WriteStreamed(const void* data, uint32_t size)
{
    m_CurrentQueue->WriteStreamingData(data, size, 4, kGfxStreamChunkSize);
}

// Picks between one contiguous block and chunked streaming. With a ring of 65536 bytes, 40000
// bytes exceed half of it and go out in chunks, while 30000 go as one block. The choice is not
// written to the stream here, so the reader must reach the same one from the size. Recordings and
// growing queues take the block path.
void GfxDeviceClient::WriteBufferData(const void* data, int size)
{
    const int half = static_cast<int>(m_CurrentQueue->GetAllocatedSize() / 2);
    if (size > half && !m_IsRecording && m_CurrentQueue->GetMode() != ThreadedStreamBuffer::kModeGrowing)
    {
        WriteStreamed(data, static_cast<uint32_t>(size));
        return;
    }
    Submit();
    // Rounds up to whole words and clears the tail: 5 bytes take 8, the last 3 of them zero. A
    // negative size counts as 0.
    const uint32_t rounded = (static_cast<uint32_t>(std::max(size, 0)) + 3u) & ~3u;
    if (void* destination = m_CurrentQueue->GetWriteDataPointer(rounded, 4))
    {
        if (size > 0)
            std::memcpy(destination, data, static_cast<size_t>(size));
        std::memset(static_cast<uint8_t*>(destination) + std::max(size, 0), 0, rounded - std::max(size, 0));
    }
    Submit();
}

// Fetches an answer of unknown length in rounds. Each round reserves a length word plus chunkSize
// bytes in the queue, and the render side fills them in place. A length below chunkSize ends the
// exchange, so with chunks of 16384 an answer of 20000 bytes takes two rounds, and one of exactly
// 16384 also needs a second, shorter one.
void GfxDeviceClient::ReadbackData(std::vector<uint8_t>& out, int chunkSize)
{
    out.clear();
    Write(static_cast<int32_t>(chunkSize));
    const uint32_t area = (4u + static_cast<uint32_t>(chunkSize) + 3u) & ~3u;
    for (;;)
    {
        auto* word = static_cast<std::atomic<int32_t>*>(m_CurrentQueue->GetWriteDataPointer(area, 4));
        if (!word)
            return;
        // The word must hold -1 before the submit; stored later, it could overwrite an answer that
        // had already arrived.
        word->store(-1, std::memory_order_relaxed);
        Submit();
        while (word->load(std::memory_order_acquire) == -1)
        {
            // A failed render side will never write the length, so without this test the loop
            // would spin forever. What earlier rounds brought stays in the output.
            if (m_Worker && m_Worker->HasFailed())
                return;
            std::this_thread::yield();
        }
        GfxFullMemoryBarrier();
        const int32_t length = word->load(std::memory_order_relaxed);
        if (length > 0 && length <= chunkSize)
        {
            const uint8_t* answer = reinterpret_cast<const uint8_t*>(word) + 4;
            out.insert(out.end(), answer, answer + length);
        }
        if (length < chunkSize)
            return;
    }
}

// The range starts at vendorID, past the record's strings, whose bytes would mean nothing when
// copied raw. It is cut to the end of the record if fewer than kGfxCapsReadbackSize bytes remain.
std::span<uint8_t> GetGraphicsCapsReadbackValues(GraphicsCaps& caps)
{
    auto* start = reinterpret_cast<uint8_t*>(&caps);
    auto* values = reinterpret_cast<uint8_t*>(&caps.vendorID);
    const size_t available = sizeof(GraphicsCaps) - static_cast<size_t>(values - start);
    return {values, std::min(size_t(kGfxCapsReadbackSize), available)};
}

void GfxDeviceClient::ReadbackGraphicsCaps()
{
    WriteCommand(GfxCommandId::ReadbackGraphicsCaps);
    ReadbackData(m_ReadbackBytes, kGfxReadbackChunkSize);
    const std::span<uint8_t> values = GetGraphicsCapsReadbackValues(GetGraphicsCaps());
    // The smaller size wins, so a short or missing answer leaves the remaining capabilities as
    // they were.
    std::memcpy(values.data(), m_ReadbackBytes.data(), std::min(m_ReadbackBytes.size(), values.size()));
}

// Frames.

void GfxDeviceClient::MarkBackBuffersNotNeeded()
{
    m_BackBufferColorRecord.contents = kSurfaceContentsNotNeeded;
    m_BackBufferDepthRecord.contents = kSurfaceContentsNotNeeded;
}

bool GfxDeviceClient::ShouldPresentAfterRender() const
{
    return m_Threaded || !m_RealDevice || m_RealDevice->ShouldPresentAfterRender();
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (!m_Serialize)
    {
        Real().BeginFrame();
        return;
    }
    // Waits only if a present was sent since the last serialized BeginFrame, because only such a
    // present asks for a signal.
    if (m_PresentPending && m_Worker)
        m_Worker->WaitForPresent(0);
    m_PresentPending = false;
    WriteCommand(GfxCommandId::BeginFrame);
}

void GfxDeviceClient::EndFrame()
{
    // An end without an open frame is ignored, so the real device and the stream see no unmatched
    // EndFrame.
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (!m_Serialize)
        Real().EndFrame();
    else
        WriteCommand(GfxCommandId::EndFrame);
}

void GfxDeviceClient::PresentFrameWithInfo(const PresentFrameInfo* info)
{
    MarkBackBuffersNotNeeded();
    if (!m_Serialize)
    {
        Real().PresentFrame();
        return;
    }
    // Only the first present since BeginFrame asks for a signal: two in a row carry the flags 1
    // and 0, matching the single wait in BeginFrame.
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCounter;
    WriteCommand(GfxCommandId::PresentFrame,
                 GfxCmd::PresentFrame{uint8_t(wasPending ? 0 : 1), uint8_t(info ? 1 : 0), {}, m_PresentCounter});
    if (info)
        Write(*info);
    Submit();
}

// A render side that could not read its queue plays nothing any more: the
// device stays invalid and frames are skipped.
bool GfxDeviceClient::IsValidState()
{
    if (m_Worker && m_Worker->HasFailed())
        return false;
    return !m_RealDevice || m_RealDevice->IsValidState();
}

// Closes an open frame, takes the device over, lets it recover on this thread and reopens the
// frame only if that worked. The frame is ended before the handover so that EndFrame still travels
// the same way as its BeginFrame.
bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    if (m_Worker && m_Worker->HasFailed())
        return false;
    const bool wasInFrame = m_InsideFrame;
    if (wasInFrame)
        EndFrame();
    AcquireThreadOwnership();
    // A real device exists here: without one, only a failed worker makes the state invalid, and
    // that case has already returned.
    const bool handled = Real().HandleInvalidState();
    ReleaseThreadOwnership();
    if (handled && wasInFrame)
        BeginFrame();
    return handled;
}

void GfxDeviceClient::SpareHook()
{
    // The comparison with this keeps the call from recursing when the client itself is the
    // registered device.
    if (GfxDevice* device = GetRealGfxDevice(); device && device != this)
        device->SpareHook();
}

void GfxDeviceClient::FinishRendering()
{
    if (!m_Serialize)
        return Real().FinishRendering();
    WriteCommand(GfxCommandId::FinishRendering);
    SubmitAndWait();
}

// Fences: differences in 32-bit two's complement, so the counters may wrap.

GfxFence GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    WriteCommand(GfxCommandId::InsertCPUFence);
    Submit();
    // The addition is done unsigned because signed overflow is undefined in C++. The result equals
    // what GetNextCPUFence answered just before.
    m_FenceCounter = static_cast<int32_t>(static_cast<uint32_t>(m_FenceCounter) + 1u);
    return static_cast<GfxFence>(m_FenceCounter);
}

GfxFence GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? static_cast<GfxFence>(static_cast<uint32_t>(m_FenceCounter) + 1u) : 0;
}

void GfxDeviceClient::WaitOnCPUFence(GfxFence fence)
{
    if (!m_Threaded)
        return;
    // The signed difference orders fences across the wrap. With the counter at 5, fence 7 is 2
    // ahead and refused as not yet inserted, while 5 gives 0 and is waited for. With the counter
    // at 1, fence 0xFFFFFFFF gives -2 and counts as older.
    const int32_t ahead = static_cast<int32_t>(fence - static_cast<uint32_t>(m_FenceCounter));
    if (ahead > 0)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    if (m_Worker)
        m_Worker->WaitForCPUFence(fence);
}

// Ownership: one handover per outermost acquire and release.

void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded)
        return;
    if (m_OwnershipDepth++ > 0)
        return;
    WriteCommand(GfxCommandId::ReleaseThreadOwnership);
    Submit();
    WaitForWorker();
    if (m_RealDevice)
        m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    m_Serialize = false;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded)
        return;
    const int before = m_OwnershipDepth--;
    if (before != 1 && m_OwnershipDepth >= 0)
        return;
    // The reverse order of the acquire: this thread lets go first, and only then is the render
    // side told to take the device. Waiting makes sure it has done so before the caller goes on.
    if (m_RealDevice)
        m_RealDevice->ReleaseThreadOwnership();
    m_Serialize = true;
    WriteCommand(GfxCommandId::AcquireThreadOwnership);
    Submit();
    WaitForWorker();
}

// Recording.

bool GfxDeviceClient::BeginRecording()
{
    if (m_RecordingDepth >= 1)
    {
        ErrorString("GfxDeviceClient: display lists do not nest; BeginRecording while recording is refused");
        return false;
    }
    // The list starts with the shader types active at this point, while shadersSet starts false so
    // that it tells whether the list itself sets shaders.
    DisplayListContext& previous = *m_CurrentContext;
    ++m_RecordingDepth;
    m_IsRecording = true;
    m_CurrentContext = &m_Contexts[m_RecordingDepth];
    std::copy(std::begin(previous.shaderTypeActive), std::end(previous.shaderTypeActive),
              m_CurrentContext->shaderTypeActive);
    m_CurrentContext->shadersSet = false;
    m_CurrentQueue = &m_CurrentContext->queue;
    // Serializing is turned on even for an unthreaded client or one that owns the device, since a
    // recording needs commands rather than direct calls.
    m_Serialize = true;
    return true;
}

bool GfxDeviceClient::EndRecording(ThreadedDisplayList** outList)
{
    if (outList)
        *outList = nullptr;
    if (m_RecordingDepth < 1)
        return false;
    // The end command is part of the list's bytes; playing it is what pops the list from the
    // player's stack.
    WriteCommand(GfxCommandId::EndDisplayList);
    DisplayListContext& context = *m_CurrentContext;
    const bool failed = context.recordFailed;
    if (outList && !failed)
    {
        *outList = new ThreadedDisplayList(context.queue.GetBuffer(), context.queue.GetCurrentSize(), context.patches,
                                           context.shadersSet, context.shaderTypeActive, context.fogOffset,
                                           1 + m_RecordingCalleeDepth);
        (*outList)->KeepCalleeReferences(std::move(m_RecordingCallees));
    }
    // Without a list nothing will replay the recorded calls.
    for (ThreadedDisplayList* callee : m_RecordingCallees)
        callee->Release();
    m_RecordingCallees.clear();
    m_RecordingCalleeDepth = 0;
    context.Reset();
    const int depth = m_RecordingDepth--;
    m_IsRecording = depth > 1;
    // Back to the render side only when it holds the device.
    m_Serialize = depth > 1 || (m_Threaded && m_OwnershipDepth <= 0);
    m_CurrentContext = &m_Contexts[m_RecordingDepth];
    m_CurrentQueue = &m_CurrentContext->queue;
    return !failed;
}

// A list that calls no other has depth 1 and its caller depth 2; a callee already at
// kMaxDisplayListDepth is refused. On success the recording takes over a reference the caller must
// already hold, as none is added here; on refusal it stays with the caller.
bool GfxDeviceClient::NoteDisplayListCall(ThreadedDisplayList& callee)
{
    const int calleeDepth = callee.GetDepth();
    if (calleeDepth + 1 > kMaxDisplayListDepth)
        return false;
    m_RecordingCalleeDepth = std::max(m_RecordingCalleeDepth, calleeDepth);
    m_RecordingCallees.push_back(&callee);
    return true;
}

void GfxDeviceClient::PlayDisplayListImmediate(ThreadedDisplayList& list)
{
    // Built on first use because the player needs a real device, which may be set long after
    // construction.
    if (!m_ImmediatePlayer)
        m_ImmediatePlayer = std::make_unique<GfxCommandPlayer>(Real());
    m_ImmediatePlayer->PlayDisplayListImmediate(list);
}

void GfxDeviceClient::SetActiveShaderTypes(const uint8_t active[kShaderTypeCount])
{
    std::copy(active, active + kShaderTypeCount, m_CurrentContext->shaderTypeActive);
}

void GfxDeviceClient::SetBackBufferSize(int width, int height)
{
    m_BackBufferWidth = width;
    m_BackBufferHeight = height;
    m_BackBufferColorRecord.width = m_BackBufferDepthRecord.width = width;
    m_BackBufferColorRecord.height = m_BackBufferDepthRecord.height = height;
}

// Statistics.

void GfxDeviceClient::BeginFrameStats()
{
    m_Stats.ResetCounters();
    if (!m_Serialize)
        return Real().BeginFrameStats();
    WriteCommand(GfxCommandId::BeginFrameStats);
}

void GfxDeviceClient::StartFrameTimer()
{
    MarkBackBuffersNotNeeded();
    GfxDevice::StartFrameTimer();
    if (!m_Serialize)
        return Real().StartFrameTimer();
    m_CurrentQueue->ResetWriterWaitTime();
    WriteCommand(GfxCommandId::EndFrameStats);
}

void GfxDeviceClient::StopFrameTimer()
{
    GfxDevice::StopFrameTimer();
    if (!m_Serialize)
        return Real().StopFrameTimer();
    // Time spent waiting for room in the queue is not the client's own work: a frameTime of 16
    // with a wait of 4 ends as 12. StartFrameTimer clears the wait time, so the two calls must
    // come in pairs.
    m_Stats.frameTime -= static_cast<float>(m_CurrentQueue->GetWriterWaitTime());
    WriteCommand(GfxCommandId::StopFrameTiming);
}

void GfxDeviceClient::SaveStats()
{
    GfxDevice::SaveStats();
    if (!m_Serialize)
        return Real().SaveStats();
    WriteCommand(GfxCommandId::SaveStats);
}

void GfxDeviceClient::RestoreStats()
{
    GfxDevice::RestoreStats();
    if (!m_Serialize)
        return Real().RestoreStats();
    WriteCommand(GfxCommandId::RestoreStats);
}

void GfxDeviceClient::FetchStats()
{
    if (m_Threaded)
    {
        // Takes what the worker holds now. The request written afterwards can only serve a later
        // fetch, so threaded statistics lag behind instead of stalling the client.
        if (m_Worker)
            m_Worker->GetFrameStats(m_Stats);
        WriteCommand(GfxCommandId::SyncFrameStats);
        return;
    }
    if (m_RealDevice)
        m_Stats.CopyFrameDataFrom(m_RealDevice->GetFrameStats());
}
