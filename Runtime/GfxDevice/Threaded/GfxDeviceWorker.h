#pragma once
// The render-thread half of the threaded device: owns the real device, runs
// the thread "RuvovGfxDeviceWorker" that plays the client's main queue with
// the command decoder, and gives the client its synchronisation points: the
// done signal of synchronous commands, the present signal that paces frames,
// the count of fences passed and a copy of the device's statistics.
// Without a thread, every wait of the client plays the queue on the calling
// thread until what it waits for has happened.
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorkerLink.h"

#include <atomic>
#include <memory>
#include <mutex>

class GfxDeviceWorker : public GfxDeviceWorkerLink
{
public:
    GfxDeviceWorker(int maxDisplayListDepth, ThreadedStreamBuffer& mainQueue);
    ~GfxDeviceWorker() override;

    GfxDevice* CreateRealDevice(int renderer, bool threaded) override;
    void WaitForDone() override;
    void WaitForPresent(int index) override;
    void WaitForCPUFence(GfxFence fence) override;
    void GetFrameStats(GfxDeviceStats& out) override;
    bool HasFailed() const override { return m_Failed.load(); }

    // Plays one command of the current queue on the calling thread; false
    // after Quit or once the stream could not be read.
    bool RunCommand();
    bool HasQuit() const { return m_Quit.load(); }
    bool HasThread() const { return m_HasThread; }
    uint32_t GetFenceCount() const { return m_Player ? m_Player->GetFenceCount() : 0; }
    int GetPresentedFrame() const { return m_Player ? m_Player->GetPresentedFrame() : 0; }
    int GetMaxDisplayListDepth() const { return m_MaxDisplayListDepth; }

    // Makes threaded clients built from now on get a GfxDeviceWorker.
    static void InstallFactory();

private:
    static void* ThreadEntry(void* worker);
    void ThreadMain();
    void SignalDone();
    void SignalPresent();
    void Fail();
    // Threadless waits: plays commands until `happened` answers true.
    template <class Condition> void PumpUntil(Condition happened);

    int m_MaxDisplayListDepth;
    ThreadedStreamBuffer* m_CurrentQueue;
    std::unique_ptr<GfxCommandPlayer> m_Player;
    GfxDevice* m_RealDevice = nullptr;
    Thread m_Thread;
    bool m_HasThread = false;
    Semaphore m_Done;
    Semaphore m_Present;
    // Signals counted when no thread waits on the semaphores.
    int m_PendingDone = 0;
    int m_PendingPresent = 0;
    std::mutex m_StatsMutex;
    GfxDeviceStats m_Stats;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Failed{false};
    // Set by the playing thread when a command could not be read.
    bool m_StreamBroken = false;
};
