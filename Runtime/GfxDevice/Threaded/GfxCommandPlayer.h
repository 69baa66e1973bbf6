#pragma once
// The decoder of the client's command stream: reads each command and plays
// it on a device, swapping the client's records for the real objects it
// creates. The device worker runs it on the render thread; tests use it to
// check a stream by what reaches a device.
#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandId.h"
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class ThreadedDisplayList;

// A full memory barrier between answers written for another thread and the
// signal that thread waits on. The signal orders them as well, and that is
// all the thread sanitizer, which has no fences, gets to see.
inline void GfxFullMemoryBarrier() { std::atomic_thread_fence(std::memory_order_seq_cst); }

class GfxCommandPlayer
{
public:
    explicit GfxCommandPlayer(GfxDevice& device) : m_Device(device) {}

    // Called after each synchronous command has stored its answer.
    std::function<void()> onDone;
    // Called after a present whose signal flag is set.
    std::function<void()> onPresentSignal;

    // Called when the render side copies the device's statistics.
    std::function<void()> onSyncFrameStats;

    // Reads and plays one command; false when the id is not one the client
    // writes (logged, and HasFailed answers true) or the stream ended.
    bool PlayOne(ThreadedStreamBuffer& queue);
    // Plays a command whose id was already read; false (logged) for an id
    // this decoder does not play.
    bool Play(uint32_t id, ThreadedStreamBuffer& queue);
    bool HasFailed() const { return m_Failed; }
    // The queue the next command comes from: the innermost display list
    // being played, else the given main queue.
    ThreadedStreamBuffer& CurrentQueue(ThreadedStreamBuffer& mainQueue);
    int GetDisplayListDepth() const { return m_ListDepth; }
    // Plays a list to its end on the calling thread (it keeps a reference
    // while it plays).
    void PlayDisplayListImmediate(ThreadedDisplayList& list);
    GfxCommandId GetLastCommand() const { return m_LastCommand; }
    bool HasQuit() const { return m_Quit; }
    uint32_t GetFenceCount() const { return m_Fences.load(); }
    int GetPresentedFrame() const { return m_PresentedFrame.load(std::memory_order_acquire); }
    // The capability bytes ReadbackGraphicsCaps answers with.
    std::vector<uint8_t> capsAnswer;

private:
    template <class T> T Read(ThreadedStreamBuffer& queue)
    {
        const T* value = queue.ReadValueType<T>();
        RUVOV_ASSERT(value != nullptr);
        return *value;
    }
    const uint8_t* ReadBufferData(ThreadedStreamBuffer& queue, int size);
    const uint8_t* ReadStreamed(ThreadedStreamBuffer& queue, int size);
    void Done();
    bool PlayStateCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    bool PlayTargetCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    bool PlayFrameCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    bool PlayBufferCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    bool PlayComputeCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    void PushDisplayList(ThreadedDisplayList& list);
    void PopDisplayList();
    void PlayUnmapVertexStream(ThreadedStreamBuffer& queue);
    void PlayDynamicVBOChunk(ThreadedStreamBuffer& queue);

    GfxDevice& m_Device;
    GfxCommandId m_LastCommand{};
    bool m_Quit = false;
    bool m_Failed = false;
    std::atomic<uint32_t> m_Fences{0};
    std::atomic<int> m_PresentedFrame{0};
    std::vector<uint8_t> m_Scratch;
    static constexpr int kMaxListDepth = 4;
    ThreadedStreamBuffer m_ListQueues[kMaxListDepth];
    ThreadedDisplayList* m_Lists[kMaxListDepth] = {};
    int m_ListDepth = 0;
};
