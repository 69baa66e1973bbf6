#pragma once
// Test support: reads the client's command stream and plays each command on
// a device, swapping the client's records for the real objects it creates,
// so that tests can check a stream by what reaches a device. Also reads
// commands back as plain words for byte-exact checks.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandId.h"
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class GfxCommandPlayer
{
public:
    explicit GfxCommandPlayer(GfxDevice& device) : m_Device(device) {}

    // Called after each synchronous command has stored its answer.
    std::function<void()> onDone;
    // Called after a present whose signal flag is set.
    std::function<void()> onPresentSignal;

    // Reads and plays one command; false when the id is not one the client
    // writes (logged) or the stream ended.
    bool PlayOne(ThreadedStreamBuffer& queue);
    GfxCommandId GetLastCommand() const { return m_LastCommand; }
    bool HasQuit() const { return m_Quit; }
    uint32_t GetFenceCount() const { return m_Fences.load(); }
    int GetPresentedFrame() const { return m_PresentedFrame; }
    // The capability bytes ReadbackGraphicsCaps answers with.
    std::vector<uint8_t> capsAnswer;

private:
    template <class T> T Read(ThreadedStreamBuffer& queue);
    const uint8_t* ReadBufferData(ThreadedStreamBuffer& queue, int size);
    const uint8_t* ReadStreamed(ThreadedStreamBuffer& queue, int size);
    void Done();
    bool PlayStateCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    bool PlayTargetCommand(GfxCommandId id, ThreadedStreamBuffer& queue);
    bool PlayFrameCommand(GfxCommandId id, ThreadedStreamBuffer& queue);

    GfxDevice& m_Device;
    GfxCommandId m_LastCommand{};
    bool m_Quit = false;
    std::atomic<uint32_t> m_Fences{0};
    int m_PresentedFrame = 0;
    std::vector<uint8_t> m_Scratch;
};

// The submitted bytes of a queue as 32-bit words, read from its start (the
// queue must hold only whole words).
std::vector<uint32_t> ReadSubmittedWords(ThreadedStreamBuffer& queue, uint32_t wordCount);
