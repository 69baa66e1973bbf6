// The device factory and the device worker over a recording device: which
// device each flag combination builds, the render thread playing the
// client's queue, the worker without a thread pumped by its waits, and an
// unreadable stream that must neither hang nor keep drawing.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandId.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/Jobs/JobScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <pthread.h>
#include <thread>

namespace
{
// Globals, because the count is read after the device is gone. The tests that build devices in a
// loop reset it each round.
int gWorkerTestDevicesDestroyed = 0;
std::thread::id gWorkerTestViewportThread;
// Large enough for a Linux thread name, which takes at most 16 bytes with its terminator.
char gWorkerTestViewportThreadName[32];

struct WorkerTestDevice : RecordingGfxDevice
{
    using RecordingGfxDevice::RecordingGfxDevice;
    ~WorkerTestDevice() override { ++gWorkerTestDevicesDestroyed; }
    void SetViewport(int x, int y, int width, int height) override
    {
        // Notes which thread made the call, so a test can tell a render thread from a worker
        // pumped by its waits.
        gWorkerTestViewportThread = std::this_thread::get_id();
        pthread_getname_np(pthread_self(), gWorkerTestViewportThreadName, sizeof gWorkerTestViewportThreadName);
        RecordingGfxDevice::SetViewport(x, y, width, height);
    }
    // Hand-overs go into the log here, so a test can count them among the other calls.
    void AcquireThreadOwnership() override { log.Record("AcquireThreadOwnership"); }
    void ReleaseThreadOwnership() override { log.Record("ReleaseThreadOwnership"); }
    bool HandleInvalidState() override
    {
        log.Record("HandleInvalidState");
        // Answers true so that the result is visible: the byte a test passes with the command goes
        // from 0 to 1.
        return true;
    }
    // The compute and generated-geometry hooks, by the command carrying them.
    void SpareComputeOperationA(int a, int b, int c) override { log.Record("CopyBetweenComputeBuffers", a, b, c); }
    void SpareComputeOperationB(int a, int b) override { log.Record("SetComputeTextureTarget", a, b); }
    void SpareComputeOperationC(int a, int b) override { log.Record("SetComputeBufferTarget", a, b); }
    void SpareComputeOperationD() override { log.Record("ClearComputeTargets"); }
    void SpareComputeOperationE(int a, int b, int c, int d) override { log.Record("CreateComputeBuffer", a, b, c, d); }
    void SpareComputeOperationF(uintptr_t a) override { log.Record("DestroyComputeBuffer", int(a)); }
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t size) override
    {
        log.Record("CreateComputeProgram", int(size), int(code[0]));
        // A fixed handle, different from the one the client gives out. Seeing 77 in a later
        // dispatch shows that the client's handle was translated on the render side.
        return 77;
    }
    void SpareComputeOperationI(ComputeProgramHandle program, int x, int y, int z) override
    {
        log.Record("DispatchComputeProgram", int(program), x, y, z);
    }
    void SpareComputeOperationJ(int a, int b, int c) override { log.Record("DrawGeneratedGeometry", a, b, c); }
    void SpareComputeOperationK(int a, int b, int c) override { log.Record("DrawGeneratedGeometryIndirect", a, b, c); }
};

// A real buffer whose stream 0 maps into its own block of four position
// vertices, or refuses to map when `mappable` is false.
class SkinTargetVBO : public RecordingVBO
{
public:
    // Four vertices of three floats, 12 bytes each, make a block of 48 bytes.
    SkinTargetVBO(GfxCallLog& log, bool mappable) : RecordingVBO(log), block(4 * 12, 0), m_Mappable(mappable) {}
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override
    {
        // A refusal leaves `mappedOn` at its default, which is how a test sees that the buffer was
        // not mapped.
        if (!m_Mappable || stream != 0)
            return false;
        out.data = block.data();
        // The base class's own flag has to be kept up to date here, since IsVertexStreamMapped
        // reports from it. UnmapVertexStream clears it.
        m_StreamMapped[0] = 1;
        mappedOn = std::this_thread::get_id();
        return true;
    }
    void UnmapVertexStream(uint32_t stream) override { m_StreamMapped[stream] = 0; }

    std::vector<uint8_t> block;
    std::thread::id mappedOn;

private:
    bool m_Mappable;
};

// Its buffers are skinning targets: every second one cannot be mapped.
struct SkinningTestDevice : WorkerTestDevice
{
    using WorkerTestDevice::WorkerTestDevice;
    VBO* CreateVBO() override
    {
        // The count is taken before the new buffer is added, so buffers 0 and 2 can be mapped and
        // buffer 1 refuses.
        auto* vbo = new SkinTargetVBO(log, targets.size() % 2 == 0);
        RegisterVBO(*vbo);
        targets.push_back(vbo);
        return vbo;
    }
    // In order of creation and not owned: an entry is valid until its buffer is deleted.
    std::vector<SkinTargetVBO*> targets;
};

GfxDevice* MakeSkinningTestDevice()
{
    // Allocated under the label that DeleteWithLabel is given when the device is destroyed; the
    // two have to agree.
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) SkinningTestDevice(kGfxRendererOpenGLES20);
}

// A factory is a plain function without arguments, so the renderer has to be part of its type.
// Each instance builds a device that reports its own renderer.
template <int Renderer> GfxDevice* MakeWorkerTestDevice()
{
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) WorkerTestDevice(Renderer);
}

// Each test starts with factories for the two OpenGL ES renderers and the client builder
// installed, and a count of zero destroyed devices. The helpers reach the real device and the
// worker behind a client.
class GfxDeviceWorkerTest : public testing::Test
{
protected:
    // Puts back the devices, factories and capabilities after the test.
    GraphicsServicesScope services;
    void SetUp() override
    {
        gWorkerTestDevicesDestroyed = 0;
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeWorkerTestDevice<kGfxRendererOpenGLES20>);
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES30, &MakeWorkerTestDevice<kGfxRendererOpenGLES30>);
        InstallGfxDeviceClientBuilder();
    }

    // Valid only while a real device of this kind exists. With a render thread running, call
    // FinishRendering before reading its log.
    static RecordingGfxDevice& Real() { return *static_cast<RecordingGfxDevice*>(GetRealGfxDevice()); }
    static GfxDeviceWorker& WorkerOf(GfxDeviceClient& client)
    {
        return *static_cast<GfxDeviceWorker*>(client.GetWorker());
    }
    // Puts a bare command word into the main queue, past the client's own methods, and submits it
    // at once. It suits commands without data and words that are no command; anything that needs
    // arguments would leave the reader out of step.
    static void WriteWord(GfxDeviceClient& client, uint32_t word)
    {
        ThreadedStreamBuffer& queue = client.GetMainQueue();
        *static_cast<uint32_t*>(queue.GetWriteDataPointer(4, 4)) = word;
        queue.WriteSubmitData();
    }
    // Compares the whole entry, arguments included, not just the name of the call.
    static bool Called(const RecordingGfxDevice& device, const std::string& call)
    {
        return std::find(device.log.calls.begin(), device.log.calls.end(), call) != device.log.calls.end();
    }
};
} // namespace

// Bit 4 asks for the real device and wins over the other flags, up to 31 where all five low bits
// are set. No client is built, nothing is logged and the threading mode stays 0.
TEST_F(GfxDeviceWorkerTest, RealDeviceFlagBuildsTheRealDeviceSilently)
{
    for (uint32_t flags : {4u, 4u | 1u, 4u | 2u, 4u | 8u, 4u | 16u, 31u})
    {
        LogCapture log;
        SetGfxThreadingMode(0);
        GfxDevice* device = CreateGfxDevice(kGfxRendererOpenGLES30, flags, 0, nullptr);
        ASSERT_NE(device, nullptr) << flags;
        EXPECT_NE(dynamic_cast<WorkerTestDevice*>(device), nullptr) << flags;
        EXPECT_EQ(device->GetRenderer(), kGfxRendererOpenGLES30);
        EXPECT_TRUE(log.Empty()) << flags << ": " << log.Text();
        EXPECT_EQ(GetGfxThreadingMode(), 0) << flags;
        DeleteWithLabel(device, kMemGfxDevice);
    }
}

// Bit 1 selects the stream and mode 1, and adding bit 16 keeps the stream but starts no thread.
// Without bit 1 the client calls the device directly, in mode 2. Bit 2 changes nothing here.
TEST_F(GfxDeviceWorkerTest, ClientFlagsChooseModeThreadAndLogLine)
{
    struct Case
    {
        uint32_t flags;
        int mode;
        bool thread;
        const char* line;
    };
    const Case cases[] = {
        {1, 1, true, "GfxDevice: creating device client; threaded=1\n"},
        {1 | 2, 1, true, "GfxDevice: creating device client; threaded=1\n"},
        {1 | 16, 1, false, "GfxDevice: creating device client; threaded=1\n"},
        {0, 2, false, "GfxDevice: creating device client; threaded=0\n"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, c.flags, 0, nullptr));
        ASSERT_NE(client, nullptr) << c.flags;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line}) << c.flags;
        EXPECT_EQ(GetGfxThreadingMode(), c.mode) << c.flags;
        EXPECT_EQ(client->GetRenderer(), kGfxRendererOpenGLES20);
        ASSERT_NE(client->GetRealDevice(), nullptr);
        EXPECT_EQ(GetRealGfxDevice(), client->GetRealDevice());
        if (c.flags & 1)
        {
            ASSERT_NE(client->GetWorker(), nullptr) << c.flags;
            EXPECT_EQ(WorkerOf(*client).HasThread(), c.thread) << c.flags;
            EXPECT_EQ(WorkerOf(*client).GetMaxDisplayListDepth(), 4);
        }
        // Read now, because the client is gone after the next line. A worker destroys the real
        // device together with the client; without one the device is left over and has to be
        // destroyed separately. Either way exactly one device must have gone.
        const bool workerOwnsDevice = client->GetWorker() != nullptr;
        DeleteWithLabel(client, kMemGfxDevice);
        if (!workerOwnsDevice)
            DestroyRealGfxDevice();
        EXPECT_EQ(gWorkerTestDevicesDestroyed, 1) << c.flags;
        gWorkerTestDevicesDestroyed = 0;
    }
}

TEST_F(GfxDeviceWorkerTest, StreamSizeZeroMeansEightMebibytes)
{
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1, 0, nullptr));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetMainQueue().GetAllocatedSize(), 8u * 1024u * 1024u);
    DeleteWithLabel(client, kMemGfxDevice);
}

// No factory is installed for Metal, and 99 is no renderer at all. Both give null, with a client
// or without, and the threading mode must not keep the value of the client that was not built.
TEST_F(GfxDeviceWorkerTest, NoRealDeviceGivesNullAndModeZero)
{
    for (uint32_t flags : {0u, 1u, 1u | 16u})
    {
        LogCapture log;
        EXPECT_EQ(CreateGfxDevice(kGfxRendererMetal, flags, 0, nullptr), nullptr) << flags;
        EXPECT_EQ(GetGfxThreadingMode(), 0) << flags;
        EXPECT_EQ(GetGfxDevice(), nullptr);
        EXPECT_EQ(CreateGfxDevice(99, flags | 4u, 0, nullptr), nullptr);
    }
}

TEST_F(GfxDeviceWorkerTest, RenderThreadPlaysTheQueueAndAnswersSynchronousCommands)
{
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    // Preset to this thread, so the check below fails unless another thread has really made the
    // call.
    gWorkerTestViewportThread = std::this_thread::get_id();
    client->SetViewport(1, 2, 3, 4);
    client->FinishRendering();
    EXPECT_TRUE(Called(Real(), "SetViewport 1 2 3 4"));
    EXPECT_EQ(Real().log.calls.back(), "FinishRendering");
    EXPECT_NE(gWorkerTestViewportThread, std::this_thread::get_id());
    // The operating system keeps the first 15 bytes of the name.
    EXPECT_STREQ(gWorkerTestViewportThreadName, "RuvovGfxDeviceW");
    const GfxFence fence = client->InsertCPUFence();
    client->WaitOnCPUFence(fence);
    EXPECT_GE(WorkerOf(*client).GetFenceCount(), 1u);
    DeleteWithLabel(client, kMemGfxDevice);
    EXPECT_EQ(gWorkerTestDevicesDestroyed, 1);
}

TEST_F(GfxDeviceWorkerTest, WorkerWithoutThreadIsPumpedOnTheCallingThread)
{
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1 | 16, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    GfxDeviceWorker& worker = WorkerOf(*client);
    ASSERT_FALSE(worker.HasThread());
    EXPECT_TRUE(client->IsSerializing());
    // A fence is submitted at once: one pumped command passes it.
    const GfxFence fence = client->InsertCPUFence();
    // Without a thread nothing is played until someone pumps the worker: the fence is in the queue
    // but not yet passed.
    EXPECT_EQ(worker.GetFenceCount(), 0u);
    EXPECT_TRUE(worker.RunCommand());
    EXPECT_EQ(worker.GetFenceCount(), fence);
    // A synchronous command's wait plays what precedes it, here.
    gWorkerTestViewportThread = {};
    client->SetViewport(5, 6, 7, 8);
    // The command is only queued here. FinishRendering plays it while waiting for its own answer,
    // on this thread.
    EXPECT_FALSE(Called(Real(), "SetViewport 5 6 7 8"));
    client->FinishRendering();
    EXPECT_TRUE(Called(Real(), "SetViewport 5 6 7 8"));
    EXPECT_EQ(gWorkerTestViewportThread, std::this_thread::get_id());
    DeleteWithLabel(client, kMemGfxDevice);
    EXPECT_EQ(gWorkerTestDevicesDestroyed, 1);
}

// Quit is final. RunCommand answers false when it plays it and again on the next call, although a
// viewport and a fence are still in the queue. The client can be deleted in that state.
TEST_F(GfxDeviceWorkerTest, QuitLeavesLaterCommandsUnexecuted)
{
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1 | 16, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    GfxDeviceWorker& worker = WorkerOf(*client);
    WriteWord(*client, static_cast<uint32_t>(GfxCommandId::Quit));
    client->SetViewport(9, 9, 9, 9);
    client->InsertCPUFence();
    EXPECT_FALSE(worker.RunCommand());
    EXPECT_TRUE(worker.HasQuit());
    EXPECT_FALSE(worker.RunCommand());
    EXPECT_FALSE(Called(Real(), "SetViewport 9 9 9 9"));
    EXPECT_EQ(worker.GetFenceCount(), 0u);
    DeleteWithLabel(client, kMemGfxDevice);
}

TEST_F(GfxDeviceWorkerTest, UnknownCommandStopsThePlayWithoutHangingAnyWait)
{
    for (uint32_t flags : {1u, 1u | 16u})
    {
        LogCapture log;
        auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, flags, 1 << 16, nullptr));
        ASSERT_NE(client, nullptr);
        // Plays what the start-up queued, so that the last command before the bad word is a known
        // one and the message can be matched as a whole.
        client->FinishRendering();
        // No command has this number, so the reader cannot tell how many bytes belong to it.
        // Whatever follows in the stream, such as the viewport below, must not be played.
        WriteWord(*client, 7);
        client->SetViewport(3, 3, 3, 3);
        // Each of these would wait for ever on a render side that stopped.
        client->FinishRendering();
        client->FinishRendering();
        client->BeginFrame();
        client->PresentFrame();
        client->BeginFrame();
        client->WaitOnCPUFence(client->InsertCPUFence());
        EXPECT_TRUE(client->GetWorker()->HasFailed()) << flags;
        // Logged once, although several waits came after the failure: a stopped render side does
        // not look at the word again.
        EXPECT_EQ(log.CountContaining("Gfx command not handled: 7 (Last command: 10077)"), 1u) << log.Text();
        EXPECT_FALSE(Called(Real(), "SetViewport 3 3 3 3")) << flags;
        // The client reports the failure through its state and does not claim to have recovered
        // from it.
        EXPECT_FALSE(client->IsValidState());
        EXPECT_FALSE(client->HandleInvalidState());
        DeleteWithLabel(client, kMemGfxDevice);
        EXPECT_EQ(gWorkerTestDevicesDestroyed, 1);
        gWorkerTestDevicesDestroyed = 0;
    }
}

// Once the render side has stopped, the delete commands a client would queue
// are never played: the client frees its own records (the leak check of the
// sanitizer build sees any it keeps), and the stopped device is not called.
TEST_F(GfxDeviceWorkerTest, AfterTheRenderSideStopsTheClientFreesItsOwnRecords)
{
    for (uint32_t flags : {1u, 1u | 16u})
    {
        LogCapture log;
        auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, flags, 1 << 16, nullptr));
        ASSERT_NE(client, nullptr);
        client->FinishRendering();
        WriteWord(*client, 7);
        client->FinishRendering();
        ASSERT_TRUE(client->HasRenderSideFailed()) << flags;

        // The client still returns a record of its own, so callers need no special case for null
        // after a failure. Nothing is sent to the device for it, as the log shows below.
        TextureCombinersHandle* combiners = client->CreateTextureCombiners(0, nullptr, nullptr, false, false);
        ASSERT_NE(combiners, nullptr);
        client->DeleteTextureCombiners(combiners);
        EXPECT_EQ(combiners, nullptr);
        client->DeleteVBO(client->CreateVBO());
        EXPECT_FALSE(Called(Real(), "CreateTextureCombiners 0")) << flags;
        DeleteWithLabel(client, kMemGfxDevice);
        gWorkerTestDevicesDestroyed = 0;
    }
}

TEST_F(GfxDeviceWorkerTest, FrameStatsAreTheCopyOfTheLastSync)
{
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1 | 16, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    GfxDeviceWorker& worker = WorkerOf(*client);
    // The real device may be touched from here because this worker has no thread.
    Real().GetFrameStats().AddDrawCall(12, 36);
    WriteWord(*client, static_cast<uint32_t>(GfxCommandId::SyncFrameStats));
    GfxDeviceStats copy;
    worker.GetFrameStats(copy);
    // The draw is already counted on the device, but the worker's copy changes only when the sync
    // command is played. Until then it holds zero.
    EXPECT_EQ(copy.counters.drawCalls, 0);
    EXPECT_TRUE(worker.RunCommand());
    worker.GetFrameStats(copy);
    EXPECT_EQ(copy.counters.drawCalls, 1);
    EXPECT_EQ(copy.counters.triangles, 12);
    DeleteWithLabel(client, kMemGfxDevice);
}

TEST_F(GfxDeviceWorkerTest, ComputeHooksArePlayedAndTheStreamStaysInStep)
{
    LogCapture log;
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1 | 16, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    // The size is no multiple of four, so the words after the code have to be aligned again.
    // Reader and writer must agree on the padding.
    const uint8_t code[3] = {9, 8, 7};
    ComputeProgramHandle program = client->CreateComputeProgram(code, sizeof code);
    client->SpareComputeOperationA(1, 2, 3);
    client->SpareComputeOperationB(4, 5);
    client->SpareComputeOperationC(6, 7);
    client->SpareComputeOperationD();
    client->SpareComputeOperationE(8, 9, 10, 11);
    client->SpareComputeOperationF(12);
    // Passes the client's handle, while the log expects 77, the handle the device returned.
    client->SpareComputeOperationI(program, 13, 14, 15);
    client->SpareComputeOperationJ(16, 17, 18);
    client->SpareComputeOperationK(19, 20, 21);
    // No writer sends it; the render side still answers it.
    uint8_t handled = 0;
    ThreadedStreamBuffer& queue = client->GetMainQueue();
    *static_cast<uint32_t*>(queue.GetWriteDataPointer(4, 4)) = uint32_t(GfxCommandId::HandleInvalidState);
    *static_cast<uint8_t**>(queue.GetWriteDataPointer(sizeof(uint8_t*), alignof(uint8_t*))) = &handled;
    queue.WriteSubmitData();
    // Pumps the worker on this thread up to the command just written. The command carries the
    // address of `handled`, a local variable, so it has to be played before the test returns.
    client->GetWorker()->WaitForDone();
    // A plain call after the others: it arrives with the right arguments only if the commands
    // before it consumed exactly the bytes written for them.
    client->SetViewport(1, 1, 1, 1);
    client->FinishRendering();
    const std::vector<std::string> expected = {"CreateComputeProgram 3 9",
                                               "CopyBetweenComputeBuffers 1 2 3",
                                               "SetComputeTextureTarget 4 5",
                                               "SetComputeBufferTarget 6 7",
                                               "ClearComputeTargets",
                                               "CreateComputeBuffer 8 9 10 11",
                                               "DestroyComputeBuffer 12",
                                               "DispatchComputeProgram 77 13 14 15",
                                               "DrawGeneratedGeometry 16 17 18",
                                               "DrawGeneratedGeometryIndirect 19 20 21",
                                               "HandleInvalidState",
                                               "SetViewport 1 1 1 1",
                                               "FinishRendering"};
    const std::vector<std::string>& calls = Real().log.calls;
    // Stops here if the log is too short; the subtraction below would otherwise go past its
    // beginning.
    ASSERT_GE(calls.size(), expected.size()) << testing::PrintToString(calls);
    // Compares the end of the log, so calls made while the device was set up do not matter.
    EXPECT_EQ(std::vector<std::string>(calls.end() - long(expected.size()), calls.end()), expected);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(log.CountContaining("not handled"), 0u) << log.Text();
    // Comes after the comparison, to keep the destruction out of the expected list.
    client->DestroyComputeProgram(program);
    DeleteWithLabel(client, kMemGfxDevice);
}

TEST_F(GfxDeviceWorkerTest, OwnershipScopeBorrowsTheDeviceFromTheRenderThreadOnly)
{
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    // The scopes take no device, so the client has to be the current one before they are opened.
    SetGfxDevice(client);
    client->FinishRendering();
    EXPECT_FALSE(IsRealGfxDeviceThreadOwner());
    const auto& calls = Real().log.calls;
    // The log already holds hand-overs from the start-up, so the later count is taken relative to
    // this one.
    const auto releasesBefore = std::count(calls.begin(), calls.end(), "ReleaseThreadOwnership");
    {
        GfxDeviceThreadOwnershipScope outer;
        GfxDeviceThreadOwnershipScope inner; // nested: one hand-over
        EXPECT_TRUE(IsRealGfxDeviceThreadOwner());
        EXPECT_FALSE(client->IsSerializing());
    }
    EXPECT_TRUE(client->IsSerializing());
    // Waits until the render side has the device again; the owner and the log are checked next.
    client->FinishRendering();
    EXPECT_FALSE(IsRealGfxDeviceThreadOwner());
    // The render thread let go once and this thread once, for both scopes.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ReleaseThreadOwnership") - releasesBefore, 2);
    // Cleared before the client is deleted, so that the current device does not point to a deleted
    // object.
    SetGfxDevice(nullptr);
    DeleteWithLabel(client, kMemGfxDevice);
    EXPECT_EQ(GetGfxThreadingMode(), 0);

    // The device used directly is never handed anywhere.
    GfxDevice* device = CreateGfxDevice(kGfxRendererOpenGLES20, 4, 0, nullptr);
    ASSERT_NE(device, nullptr);
    SetGfxDevice(device);
    {
        GfxDeviceThreadOwnershipScope scope;
    }
    EXPECT_FALSE(Called(static_cast<RecordingGfxDevice&>(*device), "AcquireThreadOwnership"));
    EXPECT_FALSE(Called(static_cast<RecordingGfxDevice&>(*device), "ReleaseThreadOwnership"));
    SetGfxDevice(nullptr);
    DeleteWithLabel(device, kMemGfxDevice);
}

TEST_F(GfxDeviceWorkerTest, SkinningBatchOnTheRenderSideWritesTheMappedRealBuffers)
{
    CreateJobScheduler(2);
    // Replaces the factory installed by SetUp. It has to come before CreateGfxDevice, which builds
    // the real device from it.
    SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeSkinningTestDevice);
    auto* client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1, 1 << 16, nullptr));
    ASSERT_NE(client, nullptr);
    // Four vertices on one bone that moves them by (1, 2, 3).
    std::vector<float> positions;
    // The vertices lie at x = 0, 1, 2 and 3, with y and z zero.
    for (int v = 0; v < 4; ++v)
        positions.insert(positions.end(), {float(v), 0.0f, 0.0f});
    const std::vector<int32_t> skin(4, 0); // one bone index per vertex
    // Each mesh gets an info with a pose buffer of its own, allocated before the bone is written
    // to it. Positions and skin are shared by pointer and have to live until the skinning has
    // finished.
    auto makeInfo = [&] {
        SkinMeshInfo info;
        info.bonesPerVertex = 1;
        info.compactSkin = skin.data();
        info.boneCount = 1;
        info.inVertices = reinterpret_cast<const uint8_t*>(positions.data());
        info.inStride = info.outStride = 12;
        info.vertexCount = 4;
        EXPECT_TRUE(info.AllocateBuffer());
        info.cachedPose[0].SetTranslate(Vector3f(1, 2, 3));
        return info;
    };
    // Three meshes in a batch declared for two: mappable, refusing, mappable.
    std::vector<VBO*> buffers;
    for (int i = 0; i < 3; ++i)
        buffers.push_back(client->CreateVBO());
    // A declared size smaller than the batch: the third mesh must still be skinned.
    client->BeginSkinning(2);
    for (VBO* buffer : buffers)
        EXPECT_TRUE(client->SkinMesh(makeInfo(), buffer));
    client->EndSkinning();
    // The buffers are written on the render side and by its jobs; their contents may be read once
    // this returns.
    client->FinishRendering();
    EXPECT_FALSE(client->GetWorker()->HasFailed());

    auto& device = static_cast<SkinningTestDevice&>(Real());
    ASSERT_EQ(device.targets.size(), 3u);
    for (size_t i : {size_t(0), size_t(2)})
    {
        SkinTargetVBO& target = *device.targets[i];
        // The mapping must have happened on the render thread, and the stream must be unmapped
        // again when the batch is done.
        EXPECT_NE(target.mappedOn, std::this_thread::get_id()) << i;
        EXPECT_FALSE(target.IsVertexStreamMapped(0)) << i;
        float last[3];
        // Reads the last vertex, at byte 36 of 48. It started at (3, 0, 0) and the bone adds (1,
        // 2, 3), which gives (4, 2, 3).
        std::memcpy(last, target.block.data() + 3 * 12, sizeof last);
        EXPECT_EQ(last[0], 4.0f) << i;
        EXPECT_EQ(last[1], 2.0f) << i;
        EXPECT_EQ(last[2], 3.0f) << i;
    }
    // The refusing buffer was not mapped at all, and its mesh is left out without failing the
    // worker or the mesh after it.
    EXPECT_EQ(device.targets[1]->mappedOn, std::thread::id());
    for (VBO* buffer : buffers)
        client->DeleteVBO(buffer);
    DeleteWithLabel(client, kMemGfxDevice);
    // Last, after the client and its worker are gone, so no skinning job can still need the
    // scheduler.
    DestroyJobScheduler();
}
