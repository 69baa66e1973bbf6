#pragma once
// Test support: a render thread that plays a client's main queue on a device
// through GfxCommandPlayer and gives the client its done and present
// signals and fence count. Installing it makes every threaded client built
// afterwards get one over that device.
#include "Runtime/Base/Semaphore.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorkerLink.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"

#include <atomic>
#include <thread>

class TestGfxWorker : public GfxDeviceWorkerLink
{
public:
    TestGfxWorker(ThreadedStreamBuffer& queue, GfxDevice& device);
    ~TestGfxWorker() override;

    void WaitForDone() override;
    void WaitForPresent(int index) override;
    void WaitForCPUFence(GfxFence fence) override;
    void GetFrameStats(GfxDeviceStats& out) override;

    GfxCommandPlayer& GetPlayer() { return m_Player; }
    int GetPresentWaits() const { return m_PresentWaits.load(); }
    // The last worker made through the installed factory.
    static TestGfxWorker* GetLast();

private:
    void Run();

    ThreadedStreamBuffer& m_Queue;
    GfxCommandPlayer m_Player;
    Semaphore m_Done;
    Semaphore m_Present;
    std::atomic<int> m_PresentWaits{0};
    std::thread m_Thread;
};

// While alive, threaded clients get a TestGfxWorker over the device.
class ScopedTestGfxWorkerFactory
{
public:
    explicit ScopedTestGfxWorkerFactory(GfxDevice& device);
    ~ScopedTestGfxWorkerFactory();
};
