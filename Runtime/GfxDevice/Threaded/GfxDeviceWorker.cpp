#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"

namespace
{
std::unique_ptr<GfxDeviceWorkerLink> MakeGfxDeviceWorker(ThreadedStreamBuffer& mainQueue, int maxDisplayListDepth)
{
    return std::make_unique<GfxDeviceWorker>(maxDisplayListDepth, mainQueue);
}
} // namespace

void GfxDeviceWorker::InstallFactory() { SetGfxDeviceWorkerFactory(&MakeGfxDeviceWorker); }

GfxDeviceWorker::GfxDeviceWorker(int maxDisplayListDepth, ThreadedStreamBuffer& mainQueue)
    : m_MaxDisplayListDepth(maxDisplayListDepth), m_CurrentQueue(&mainQueue)
{
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    // The client's Quit ends the thread; a failed stream ended it already.
    if (m_HasThread)
        m_Thread.WaitForExit(true);
    if (m_RealDevice)
    {
        SetRealGfxDeviceThreadOwnership();
        m_RealDevice->AcquireThreadOwnership();
        DestroyRealGfxDevice();
    }
}

GfxDevice* GfxDeviceWorker::CreateRealDevice(int renderer, bool threaded)
{
    RUVOV_ASSERT(m_RealDevice == nullptr);
    GfxDevice* device = CreateRealGfxDevice(renderer);
    if (!device)
        return nullptr;
    m_RealDevice = device;
    SetRealGfxDevice(device);
    m_Player = std::make_unique<GfxCommandPlayer>(*device);
    m_Player->onDone = [this] { SignalDone(); };
    m_Player->onPresentSignal = [this] { SignalPresent(); };
    m_Player->onSyncFrameStats = [this] {
        std::lock_guard<std::mutex> lock(m_StatsMutex);
        m_Stats.CopyFrameDataFrom(m_RealDevice->GetFrameStats());
    };
    if (threaded)
    {
        // The context leaves this thread before the render thread takes it.
        device->ReleaseThreadOwnership();
        m_HasThread = true;
        m_Thread.SetName("RuvovGfxDeviceWorker");
        m_Thread.Run(&GfxDeviceWorker::ThreadEntry, this);
        m_Thread.SetPriority(kNormalPriority);
    }
    return device;
}

void* GfxDeviceWorker::ThreadEntry(void* worker)
{
    static_cast<GfxDeviceWorker*>(worker)->ThreadMain();
    return nullptr;
}

void GfxDeviceWorker::ThreadMain()
{
    m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    if (m_RealDevice->IsThreadable())
        static_cast<GfxThreadableDevice*>(m_RealDevice)->SetOnRenderThread(true);
    while (RunCommand())
    {
    }
    // The device goes back to whoever destroys the worker, before any
    // waiter hears that the stream broke.
    m_RealDevice->ReleaseThreadOwnership();
    if (m_StreamBroken)
        Fail();
}

bool GfxDeviceWorker::RunCommand()
{
    if (m_Quit.load() || m_StreamBroken || !m_Player)
        return false;
    ThreadedStreamBuffer& queue = m_Player->CurrentQueue(*m_CurrentQueue);
    const uint32_t* word = queue.ReadValueType<uint32_t>();
    if (!word || !m_Player->Play(*word, queue))
    {
        m_StreamBroken = true;
        // The render thread reports it once it has let the device go.
        if (!HasThread())
            Fail();
        return false;
    }
    if (m_Player->HasQuit())
        m_Quit.store(true);
    return !m_Quit.load();
}

void GfxDeviceWorker::Fail()
{
    // Nothing after an unreadable command can be read: stop, and wake every
    // waiter so that no thread waits for ever.
    m_Failed.store(true);
    SignalDone();
    SignalPresent();
}

void GfxDeviceWorker::SignalDone()
{
    if (HasThread())
        m_Done.Signal();
    else
        ++m_PendingDone;
}

void GfxDeviceWorker::SignalPresent()
{
    if (HasThread())
        m_Present.Signal();
    else
        ++m_PendingPresent;
}

template <class Condition> void GfxDeviceWorker::PumpUntil(Condition happened)
{
    while (!happened() && RunCommand())
    {
    }
}

void GfxDeviceWorker::WaitForDone()
{
    if (!HasThread())
    {
        PumpUntil([this] { return m_PendingDone > 0; });
        m_PendingDone = 0;
        return;
    }
    if (!m_Failed.load())
        m_Done.WaitForSignal();
}

void GfxDeviceWorker::WaitForPresent(int)
{
    if (!HasThread())
    {
        PumpUntil([this] { return m_PendingPresent > 0; });
        m_PendingPresent = 0;
        return;
    }
    if (!m_Failed.load())
        m_Present.WaitForSignal();
}

void GfxDeviceWorker::WaitForCPUFence(GfxFence fence)
{
    const auto passed = [this, fence] { return static_cast<int32_t>(fence - GetFenceCount()) <= 0; };
    if (!HasThread())
    {
        PumpUntil(passed);
        return;
    }
    while (!passed() && !m_Failed.load())
        Thread::Sleep(0.001);
}

void GfxDeviceWorker::GetFrameStats(GfxDeviceStats& out)
{
    std::lock_guard<std::mutex> lock(m_StatsMutex);
    out.CopyFrameDataFrom(m_Stats);
}
