/*
 * Plays a client's main queue on a thread of its own until Quit or a command that cannot be
 * played, while the client blocks on two semaphores that the player's callbacks signal. The
 * factory function finds its device through a file-wide pointer, so a ScopedTestGfxWorkerFactory
 * must be alive when a threaded client is built.
 */
#include "Runtime/GfxDevice/Threaded/Testing/TestGfxWorker.h"

#include <chrono>

namespace
{
GfxDevice* gTestWorkerDevice = nullptr;
TestGfxWorker* gLastTestWorker = nullptr;

std::unique_ptr<GfxDeviceWorkerLink> MakeTestGfxWorker(ThreadedStreamBuffer& queue, int)
{
    auto worker = std::make_unique<TestGfxWorker>(queue, *gTestWorkerDevice);
    gLastTestWorker = worker.get();
    return worker;
}
} // namespace

TestGfxWorker::TestGfxWorker(ThreadedStreamBuffer& queue, GfxDevice& device) : m_Queue(queue), m_Player(device)
{
    m_Player.onDone = [this] { m_Done.Signal(); };
    m_Player.onPresentSignal = [this] { m_Present.Signal(); };
    // Started last, so that both callbacks are in place before the first command is played.
    m_Thread = std::thread([this] { Run(); });
}

TestGfxWorker::~TestGfxWorker()
{
    // Blocks until Run has returned, so the stream must have reached Quit or failed by then.
    if (m_Thread.joinable())
        m_Thread.join();
    if (gLastTestWorker == this)
        gLastTestWorker = nullptr;
}

void TestGfxWorker::Run()
{
    while (!m_Player.HasQuit() && m_Player.PlayOne(m_Player.CurrentQueue(m_Queue)))
    {
    }
}

void TestGfxWorker::WaitForDone() { m_Done.WaitForSignal(); }

void TestGfxWorker::WaitForPresent(int)
{
    m_PresentWaits.fetch_add(1);
    m_Present.WaitForSignal();
}

void TestGfxWorker::WaitForCPUFence(GfxFence fence)
{
    // The signed difference keeps the order right when the counter wraps: fence 1 against a count
    // of 0xFFFFFFFF gives 2, so the wait goes on.
    while (static_cast<int32_t>(fence - m_Player.GetFenceCount()) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TestGfxWorker::GetFrameStats(GfxDeviceStats&) {}

TestGfxWorker* TestGfxWorker::GetLast() { return gLastTestWorker; }

ScopedTestGfxWorkerFactory::ScopedTestGfxWorkerFactory(GfxDevice& device)
{
    gTestWorkerDevice = &device;
    SetGfxDeviceWorkerFactory(&MakeTestGfxWorker);
}

ScopedTestGfxWorkerFactory::~ScopedTestGfxWorkerFactory()
{
    SetGfxDeviceWorkerFactory(nullptr);
    gTestWorkerDevice = nullptr;
}
