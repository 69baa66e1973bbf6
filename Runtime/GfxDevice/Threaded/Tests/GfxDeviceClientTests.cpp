// The client against a device: directly, and through the stream played on a
// render thread.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/Testing/RenderSidePlayback.h"
#include "Runtime/GfxDevice/Threaded/Testing/TestGfxWorker.h"
#include "Runtime/Shaders/TextureBinding.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
// The overrides do nothing, so only the fields stored by the base class matter.
// SkinningInfoFieldsPassToTheRealInfo reads them back to see what the client passed on.
class ProbeSkinningInfo : public GPUSkinningInfo
{
public:
    void UploadSourceData(const void*, const void*, bool) override {}
    void UploadBonePoses(int, const Matrix4x4f*) override {}
    void Skin(bool) override {}
};

// A concrete program that does nothing when applied. The tests compare its address to see that the
// client returns the device's own object.
class ProbeProgram : public GpuProgram
{
public:
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}
};

// A recording device that also keeps what the log cannot show: the objects
// it was handed and the bytes of uploads.
class ProbeDevice : public RecordingGfxDevice
{
public:
    // These three are borrowed pointers kept for address comparison; the probe neither follows nor
    // frees them.
    const DeviceDepthState* lastDepthState = nullptr;
    RenderSurfaceBase* lastColorTarget = nullptr;
    RenderSurfaceBase* lastDepthTarget = nullptr;
    std::vector<uint8_t> lastUpload;
    std::vector<uint8_t> lastSkinSource;
    // Hand-overs are counted here rather than written to the call log, so these overrides add no
    // entries to a log that is compared call for call with that of a device used directly.
    int acquires = 0, releases = 0;
    // The answer CaptureScreenshot gives. A test changes it between two captures to see that the
    // client returns the device's answer and not a constant.
    bool screenshotAnswer = true;

    // Keeps the pointer and then forwards, so the call still appears in the log with the others.
    void SetDepthState(const DeviceDepthState* state) override
    {
        lastDepthState = state;
        RecordingGfxDevice::SetDepthState(state);
    }
    // Returns a pointer into the deque `surfaces`, which the device owns. Only the texture and the
    // size are logged; the surface remembers the size.
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int, int, int, int,
                                                uint32_t) override
    {
        log.Record("CreateRenderColorSurface", texture, width, height);
        RenderSurfaceBase& surface = surfaces.emplace_back();
        surface.width = width;
        surface.height = height;
        return &surface;
    }
    // Just logs: the surface stays in `surfaces` until the device goes, so pointers kept by a test
    // remain valid after the destroy.
    void DestroyRenderSurface(RenderSurfaceBase*) override { log.Record("DestroyRenderSurface"); }
    void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                          int face) override
    {
        // With a count of zero the array is not read, so a caller may pass none.
        lastColorTarget = count > 0 ? colors[0] : nullptr;
        lastDepthTarget = depth;
        RecordingGfxDevice::SetRenderTargets(count, colors, depth, mipLevel, face);
    }
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skip, int usage, int colorSpace) override
    {
        // The bytes are copied during the call, since the pointer need not be valid after it
        // returns. This lets a test compare the upload later.
        lastUpload.assign(data, data + dataSize);
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount, flags,
                                            skip, usage, colorSpace);
    }
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba) override
    {
        // The base call is made for its log entry; its result is dropped in favour of the scripted
        // answer.
        RecordingGfxDevice::CaptureScreenshot(x, y, width, height, rgba);
        return screenshotAnswer;
    }
    void AcquireThreadOwnership() override { ++acquires; }
    void ReleaseThreadOwnership() override { ++releases; }
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return &skinInfos.emplace_back(); }
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput&) override
    {
        log.Record("CreateGpuProgram", source);
        // Every creation returns this same member, so a caller must not delete it and two programs
        // cannot be told apart by address.
        return &program;
    }
    void UpdateSkinSourceData(GPUSkinningInfo*, const void* vertices, const void*, bool) override
    {
        const auto* bytes = static_cast<const uint8_t*>(vertices);
        // Exactly four bytes are read whatever the mesh, so a test must pass at least four bytes
        // of vertices.
        lastSkinSource.assign(bytes, bytes + 4);
    }

    ProbeProgram program;
    // Deques, because adding at the end leaves earlier elements where they are. In a vector,
    // growth would move them and break the pointers already handed to the client.
    std::deque<RenderSurfaceBase> surfaces;
    std::deque<ProbeSkinningInfo> skinInfos;
};

// A threaded client whose main queue a render thread plays on the probe.
struct ThreadedClientFixture
{
    explicit ThreadedClientFixture(uint32_t streamSize = 1 << 16)
    {
        // The members are complete when this body runs, so the test worker factory is already in
        // place when the client is created.
        client = std::make_unique<GfxDeviceClient>(true, false, streamSize, nullptr);
        client->SetRealDevice(&device);
    }
    // The order of these members matters. They are destroyed from the last to the first: the
    // client goes while the factory and the device still exist, and the device goes last.
    ProbeDevice device;
    ScopedTestGfxWorkerFactory factory{device};
    std::unique_ptr<GfxDeviceClient> client;
    TestGfxWorker& Worker() { return *TestGfxWorker::GetLast(); }
};

// What a frame asks of the device, in the order the engine asks it.
void PlayDeviceSequence(GfxDevice& device)
{
    device.BeginFrame();
    device.SetViewport(0, 0, 64, 32);
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    DepthStateDesc desc;
    // Each state is created by the same device that receives it. When the device is the client, it
    // therefore gets back its own record and has to translate it to the real one.
    device.SetDepthState(device.CreateDepthState(desc));
    device.SetStencilState(device.CreateStencilState(StencilStateDesc()), 3);
    device.SetBlendState(device.CreateBlendState(BlendStateDesc()), 0.5f);
    device.SetWorldMatrix(Matrix4x4f());
    device.SetColor(ColorRGBAf(1, 0.5f, 0.25f, 1));
    device.SetTextureName(12, "_MainTex");
    device.SetTexture(2, 0, 0, 12, 2, 0.0f);
    device.SetTextureParams(12, 2, 1, 0, 1, false, 0);
    device.SetFFLighting(true, false, 1);
    device.SetScissorRect(1, 2, 3, 4);
    device.DisableScissor();
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateTexCoord(0, 1, 2, 3);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(0, 1, 0);
    device.ImmediateEnd();
    // Two by two pixels of four bytes make the 16 bytes passed below. The initializer gives the
    // first four; the rest are zero.
    const uint8_t pixels[16] = {1, 2, 3, 4};
    device.UploadTexture2D(12, 2, pixels, 16, 2, 2, 4, 1, 0, 0, 0, 0);
    device.DeleteTexture(12);
    device.EndFrame();
    device.PresentFrame();
    // Has to stay last. It makes the log complete before the caller compares it, and keeps
    // `pixels` alive until the render side has played the upload.
    device.FinishRendering();
}
} // namespace

// The sequence first runs on a bare device to give the reference log. A direct client and a
// threaded one then have to produce that log exactly, with the same arguments and order, so a call
// that is dropped, doubled or reordered fails.
TEST(GfxDeviceClient, ThreadedAndDirectClientsReachTheDeviceWithTheSameCalls)
{
    ProbeDevice alone;
    PlayDeviceSequence(alone);

    ProbeDevice directTarget;
    {
        // The client is destroyed at the end of this block, before the logs are compared, so a
        // device call made by its destructor would show up as a difference.
        GfxDeviceClient direct(false, true, 0, nullptr);
        direct.SetRealDevice(&directTarget);
        PlayDeviceSequence(direct);
    }
    EXPECT_EQ(directTarget.log.calls, alone.log.calls);

    ThreadedClientFixture threaded;
    PlayDeviceSequence(*threaded.client); // FinishRendering waits for the render side
    EXPECT_EQ(threaded.device.log.calls, alone.log.calls);
    EXPECT_EQ(threaded.device.lastUpload, alone.lastUpload);
}

// The client hands out records of its own that point to the device's objects. In direct mode the
// real object exists as soon as the record is created, and each later call has to pass the real
// pointer and not the record.
TEST(GfxDeviceClient, DirectModeHandsTheDeviceItsOwnObjects)
{
    ProbeDevice device;
    GfxDeviceClient client(false, true, 0, nullptr);
    client.SetRealDevice(&device);
    DeviceDepthState* record = client.CreateDepthState(DepthStateDesc());
    // The downcast is valid because the record came from the client, whose depth states are of
    // this type.
    ASSERT_NE(static_cast<ClientDeviceDepthState*>(record)->real, nullptr);
    client.SetDepthState(record);
    EXPECT_EQ(device.lastDepthState, static_cast<ClientDeviceDepthState*>(record)->real);

    RenderSurfaceBase* color = client.CreateRenderColorSurface(0, 16, 16, 1, 0, 2, 0, 0);
    client.SetRenderTargets(1, &color, nullptr, 0, 0);
    // The surface created above is the device's first, hence the front of its deque.
    EXPECT_EQ(device.lastColorTarget, &device.surfaces.front());
    // The call passed no depth surface; the client puts the device's back buffer depth in its
    // place.
    EXPECT_EQ(device.lastDepthTarget, device.GetBackBufferDepthSurface());
    // A record without a real surface stands for the back buffer.
    RenderSurfaceBase* backBuffer = client.GetBackBufferColorSurface();
    client.SetRenderTargets(1, &backBuffer, nullptr, 0, 0);
    EXPECT_EQ(device.lastColorTarget, device.GetBackBufferColorSurface());
    client.DestroyRenderSurface(color);
    EXPECT_EQ(device.log.Count("DestroyRenderSurface"), 1u);
}

TEST(GfxDeviceClient, StreamedUploadArrivesWhole)
{
    // Half of a 16 KB queue is 8192: one byte more is streamed in chunks.
    ThreadedClientFixture fixture(16384);
    // The sizes are the limit itself, one byte over it, and one well over it that still fits in
    // the 16384 bytes of the queue.
    for (int size : {8192, 8193, 12000})
    {
        std::vector<uint8_t> data(static_cast<size_t>(size));
        // The size is part of the pattern, so the data of an earlier round cannot pass for the
        // current one: byte 0 is 0 for 8192, 1 for 8193 and 224 for 12000.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7 + size);
        fixture.client->UploadTexture2D(1, 2, data.data(), size, 64, 64, 4, 1, 0, 0, 0, 0);
        // Waits until the render side has played the upload. Without it `lastUpload` could be read
        // while the render thread is still filling it.
        fixture.client->FinishRendering();
        EXPECT_EQ(fixture.device.lastUpload, data) << size;
    }
}

// Each call here has to wait for the render side, because its return value is produced there. No
// FinishRendering is needed before the result is checked.
TEST(GfxDeviceClient, SynchronousOperationsAnswerWithTheDevicesResult)
{
    ThreadedClientFixture fixture;
    uint8_t pixels[4] = {};
    EXPECT_TRUE(fixture.client->CaptureScreenshot(0, 0, 1, 1, pixels));
    // This thread may write the flag because the capture above has already been answered and
    // nothing else is queued.
    fixture.device.screenshotAnswer = false;
    EXPECT_FALSE(fixture.client->CaptureScreenshot(0, 0, 1, 1, pixels));
    // The probe does not override this query, so the pair is the one RecordingGfxDevice returns,
    // carried back through the stream.
    EXPECT_EQ(fixture.client->SpareTextureQuery(1, 2, 3, 4, 5, 6), std::make_pair(1, 1));
}

// Presents queued before a frame begins are waited for together: two presents cost one wait. The
// second BeginFrame follows no new present and adds none, so the count stays at 1.
TEST(GfxDeviceClient, BeginFrameWaitsOnceForTwoPresents)
{
    ThreadedClientFixture fixture;
    fixture.client->PresentFrame();
    fixture.client->PresentFrame();
    fixture.client->BeginFrame();
    EXPECT_EQ(fixture.Worker().GetPresentWaits(), 1);
    fixture.client->EndFrame();
    fixture.client->BeginFrame();
    EXPECT_EQ(fixture.Worker().GetPresentWaits(), 1);
    // Needed before the next checks: the number of presented frames and the device's log are
    // written on the render side.
    fixture.client->FinishRendering();
    EXPECT_EQ(fixture.Worker().GetPlayer().GetPresentedFrame(), 2);
    EXPECT_EQ(fixture.device.log.Count("PresentFrame"), 2u);
}

// Ownership is counted. The depth goes 1, 2, 1, 0, and only the steps from 0 to 1 and from 1 to 0
// hand the device over. In between the client calls the device directly.
TEST(GfxDeviceClient, NestedOwnershipHandsTheDeviceOverOnce)
{
    ThreadedClientFixture fixture;
    GfxDeviceClient& client = *fixture.client;
    client.AcquireThreadOwnership();
    client.AcquireThreadOwnership();
    EXPECT_FALSE(client.IsSerializing());
    // The render side gave the device up, then this thread took it.
    EXPECT_EQ(fixture.device.releases, 1);
    EXPECT_EQ(fixture.device.acquires, 1);
    client.SetViewport(0, 0, 8, 8); // called directly, at once
    // Read without FinishRendering: the call ran on this thread, and the render side has given the
    // device up.
    EXPECT_EQ(fixture.device.log.calls.back(), "SetViewport 0 0 8 8");
    client.ReleaseThreadOwnership();
    // The inner release only lowers the depth to 1, so the device stays with this thread.
    EXPECT_FALSE(client.IsSerializing());
    EXPECT_EQ(fixture.device.releases, 1);
    client.ReleaseThreadOwnership();
    EXPECT_TRUE(client.IsSerializing());
    // Two of each in total: the render side released and this thread acquired, then this thread
    // released and the render side acquired. The test reads the counts at once, so it relies on
    // ReleaseThreadOwnership returning after the render side has the device again.
    EXPECT_EQ(fixture.device.releases, 2);
    EXPECT_EQ(fixture.device.acquires, 2);
}

// Fences are numbered from 1 in the order of insertion, and a wait returns once the render side's
// count has reached the number. A direct client has no render side to wait for and answers 0.
TEST(GfxDeviceClient, FencesWaitForTheRenderSideAndRefuseFutureOnes)
{
    ThreadedClientFixture fixture;
    GfxDeviceClient& client = *fixture.client;
    const GfxFence fence = client.InsertCPUFence();
    EXPECT_EQ(fence, 1u);
    EXPECT_EQ(client.GetNextCPUFence(), 2u);
    client.WaitOnCPUFence(fence);
    EXPECT_GE(fixture.Worker().GetPlayer().GetFenceCount(), 1u);
    LogCapture capture;
    // Fence 2 has been announced by GetNextCPUFence but not inserted. Waiting for it could not
    // end, so the client logs the message and returns.
    client.WaitOnCPUFence(fence + 1);
    EXPECT_NE(capture.Text().find("CPU fence is invalid or very old!"), std::string::npos);

    GfxDeviceClient direct(false, true, 0, nullptr);
    EXPECT_EQ(direct.InsertCPUFence(), 0u);
    EXPECT_EQ(direct.GetNextCPUFence(), 0u);
}

TEST(GfxDeviceClient, SkinSourceDataIsReadBeforeTheCallReturns)
{
    ThreadedClientFixture fixture;
    GPUSkinningInfo* info = fixture.client->CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    std::vector<uint8_t> vertices = {9, 8, 7, 6};
    fixture.client->UpdateSkinSourceData(info, vertices.data(), nullptr, true);
    vertices.assign(4, 0); // the caller may reuse its data at once
    // There is no FinishRendering before this check. Had the update returned before the render
    // side read the data, the probe could have copied the zeros written above.
    EXPECT_EQ(fixture.device.lastSkinSource, (std::vector<uint8_t>{9, 8, 7, 6}));
    fixture.client->DeleteGPUSkinningInfo(info);
}

TEST(GfxDeviceClient, CapabilityReadbackFillsTheValuesAfterTheStrings)
{
    ThreadedClientFixture fixture;
    GraphicsCaps& caps = GetGraphicsCaps();
    // The capabilities are shared by the whole process, so they are copied here and put back at
    // the end for the tests that follow.
    const GraphicsCaps saved = caps;
    GraphicsCaps renderSide;
    renderSide.vendorID = 4321;
    renderSide.maxTextureSize = 2048;
    // Set to a text that must not arrive: the readback covers the plain values and leaves the
    // strings alone.
    renderSide.rendererString = "not sent";
    const std::span<uint8_t> values = GetGraphicsCapsReadbackValues(renderSide);
    // The answer is given to the player before the command is sent, so the render side finds it
    // when it plays the readback.
    fixture.Worker().GetPlayer().capsAnswer.assign(values.begin(), values.end());
    fixture.client->ReadbackGraphicsCaps();
    EXPECT_EQ(caps.vendorID, 4321);
    EXPECT_EQ(caps.maxTextureSize, 2048);
    EXPECT_EQ(caps.rendererString, saved.rendererString);
    caps = saved;
}

// Recording turns even a direct client into one that writes to a queue. Ending it returns a
// display list and goes back to direct calls. An upload makes the recording fail: EndRecording
// then answers false and sets the list to null.
TEST(GfxDeviceClient, RecordingSwitchesQueuesAndFailsAfterAnUpload)
{
    ProbeDevice device;
    GfxDeviceClient client(false, true, 0, nullptr);
    client.SetRealDevice(&device);
    device.log.Clear();
    ASSERT_TRUE(client.BeginRecording());
    LogCapture capture;
    // Recordings do not nest. The refused call leaves the first one running, as the viewport below
    // shows by going into it.
    EXPECT_FALSE(client.BeginRecording());
    client.SetViewport(0, 0, 4, 4);
    EXPECT_TRUE(client.IsSerializing());
    EXPECT_TRUE(device.log.calls.empty()) << "recorded, not called";
    ThreadedDisplayList* list = nullptr;
    EXPECT_TRUE(client.EndRecording(&list));
    EXPECT_FALSE(client.IsSerializing());
    ASSERT_NE(list, nullptr);
    // The list belongs to the caller after a successful EndRecording, who has to release it.
    list->Release();

    ASSERT_TRUE(client.BeginRecording());
    const uint8_t pixels[4] = {};
    client.UploadTexture2D(1, 2, pixels, 4, 1, 1, 4, 1, 0, 0, 0, 0);
    EXPECT_FALSE(client.EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    // The failed recording must also have switched back: this call reaches the device at once.
    client.SetViewport(1, 1, 2, 2);
    EXPECT_EQ(device.log.calls.back(), "SetViewport 1 1 2 2");
}

// The client answers these queries from masks of its own, so no device is set. Modes 2 and 3 count
// as using the position, mode 4 as using the normal and mode 0 as neither. Setting a mode replaces
// the unit's previous one.
TEST(GfxDeviceClient, TexGenMasksFollowTheModes)
{
    GfxDeviceClient client(true, true, 4096, nullptr);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    client.SetTextureTransform(0, 2, 3, true, identity);
    EXPECT_TRUE(client.UnitTexGenUsesPosition(0));
    EXPECT_FALSE(client.UnitTexGenUsesNormal(0));
    client.SetTextureTransform(0, 2, 4, true, identity);
    EXPECT_FALSE(client.AnyTexGenUsesPosition());
    EXPECT_TRUE(client.AnyTexGenUsesNormal());
    client.SetTextureTransform(0, 2, 0, true, identity);
    EXPECT_FALSE(client.AnyTexGenUsesNormal());
    // Only unit 1: the per-unit query reads unit 0's bit.
    client.SetTextureTransform(1, 2, 2, true, identity);
    EXPECT_FALSE(client.UnitTexGenUsesPosition(1));
    EXPECT_TRUE(client.AnyTexGenUsesPosition());
    const uint8_t vertexActive[kShaderTypeCount] = {0, 1, 0, 0, 0, 0};
    client.SetActiveShaderTypes(vertexActive);
    // Unit 1 still has mode 2, but with a vertex shader active the client reports no texture
    // generation.
    EXPECT_FALSE(client.AnyTexGenUsesPosition());
}

TEST(GfxDeviceClient, DrawsAndClearsMarkEveryActiveTargetAndNoOther)
{
    GfxDeviceClient client(true, true, 1 << 16, nullptr);
    RenderSurfaceBase* targets[3];
    for (RenderSurfaceBase*& target : targets)
        target = client.CreateRenderColorSurface(0, 16, 16, 1, 0, 2, 0, 0);
    auto contents = [](RenderSurfaceBase* surface)
    { return static_cast<ClientDeviceRenderSurface*>(surface)->contents; };

    client.SetRenderTargets(3, targets, nullptr, 0, 0);
    client.Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 0), 1, 0);
    for (RenderSurfaceBase* target : targets)
        EXPECT_EQ(contents(target), kSurfaceContentsCleared);
    // Fewer targets: the ones left behind keep what they hold.
    client.SetRenderTargets(2, targets, nullptr, 0, 0);
    // Marks what a draw would mark without issuing one. Target 2 is no longer active, so it goes
    // from cleared to kept at the switch and stays there.
    client.BeforeDrawCall(false);
    EXPECT_EQ(contents(targets[0]), kSurfaceContentsDrawn);
    EXPECT_EQ(contents(targets[1]), kSurfaceContentsDrawn);
    EXPECT_EQ(contents(targets[2]), kSurfaceContentsKept);
    // A destroyed target leaves a gap the later ones are still marked past.
    RenderSurfaceBase* gapped[3] = {targets[0], targets[1], targets[2]};
    client.SetRenderTargets(3, gapped, nullptr, 0, 0);
    client.DestroyRenderSurface(targets[1]);
    client.Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 0), 1, 0);
    EXPECT_EQ(contents(targets[0]), kSurfaceContentsCleared);
    EXPECT_EQ(contents(targets[2]), kSurfaceContentsCleared);
    client.BeforeDrawCall(false);
    EXPECT_EQ(contents(targets[2]), kSurfaceContentsDrawn);
    // The middle target was destroyed above and must not be destroyed again.
    for (RenderSurfaceBase* surface : {targets[0], targets[2]})
        client.DestroyRenderSurface(surface);
    // The count is the number of destroys queued: one in the middle of the test and two in the
    // loop.
    PlayThroughSurfaceDestroys(client.GetMainQueue(), 3);
}

TEST(GfxDeviceClient, SurfaceContentsFollowClearsDrawsAndSwitches)
{
    GfxDeviceClient client(true, true, 1 << 16, nullptr);
    ClientDeviceRenderSurface* backBuffer = client.GetBackBufferColorRecord();
    EXPECT_EQ(backBuffer->contents, kSurfaceContentsNotNeeded);
    EXPECT_EQ(backBuffer->isBackBuffer, 1);
    EXPECT_EQ(client.GetBackBufferDepthRecord()->isBackBuffer, 1);

    RenderSurfaceBase* first = client.CreateRenderColorSurface(0, 16, 16, 1, 0, 2, 0, 0);
    RenderSurfaceBase* second = client.CreateRenderColorSurface(0, 16, 16, 1, 0, 2, 0, 0);
    // Deliberately smaller than the 16 by 16 colour surfaces, to provoke the mismatch message
    // below.
    RenderSurfaceBase* depth = client.CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    auto contents = [](RenderSurfaceBase* surface)
    { return static_cast<ClientDeviceRenderSurface*>(surface)->contents; };
    client.SetRenderTargets(1, &first, nullptr, 0, 0);
    client.Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 0), 1, 0);
    EXPECT_EQ(contents(first), kSurfaceContentsCleared);
    client.SetRenderTargets(1, &second, nullptr, 0, 0);
    EXPECT_EQ(contents(first), kSurfaceContentsKept);
    EXPECT_EQ(contents(second), kSurfaceContentsNotNeeded) << "state 0 stays 0";
    client.BeforeDrawCall(false);
    EXPECT_EQ(contents(second), kSurfaceContentsDrawn);

    LogCapture capture;
    client.SetRenderTargets(1, &first, depth, 0, 0);
    EXPECT_NE(capture.Text().find("Dimensions of color surface does not match dimensions of depth surface"),
              std::string::npos);
    EXPECT_EQ(client.GetActiveRenderDepthSurface(), depth) << "still switches";
    // The target size is taken from the colour surface, 16, and not from the 8 of the depth
    // surface.
    EXPECT_EQ(client.GetCurrentTargetWidth(), 16);
    client.ForgetClearedActiveSurfaces();
    EXPECT_EQ(contents(first), kSurfaceContentsNotNeeded);
    for (RenderSurfaceBase* surface : {first, second, depth})
        client.DestroyRenderSurface(surface);
    PlayThroughSurfaceDestroys(client.GetMainQueue(), 3);
}

TEST(GfxDeviceClient, MatrixGettersAnswerFromTheClientsCopies)
{
    GfxDeviceClient client(true, true, 4096, nullptr);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(0, 0, 5));
    client.SetWorldMatrix(world);
    client.SetViewMatrix(view);
    Matrix4x4f worldView;
    client.GetWorldViewMatrix(worldView);
    // The world matrix was set before the view and is lost, so the product is the view alone. Code
    // that needs both has to set the view first.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(worldView[i], view[i]) << "the view resets the world to identity";
    client.SetWorldMatrix(world);
    client.GetWorldViewMatrix(worldView);
    // Element 14 is the translation along z: 3 from the view plus 5 from the world gives 8.
    EXPECT_EQ(worldView[14], 8.0f);
    int viewport[4];
    client.SetViewport(1, 2, 3, 4);
    client.GetViewport(viewport);
    EXPECT_EQ(viewport[3], 4);
    EXPECT_FALSE(client.IsScissorEnabled());
    client.SetScissorRect(0, 0, 1, 1);
    EXPECT_TRUE(client.IsScissorEnabled());
}

// The setters write through to the real info at once, except for the destination buffer. That one
// is held back and passed on by SkinOnGPU, when the client can give the device its real buffer.
TEST(GfxDeviceClient, SkinningInfoFieldsPassToTheRealInfo)
{
    ProbeDevice device;
    GfxDeviceClient client(false, true, 0, nullptr);
    client.SetRealDevice(&device);
    GPUSkinningInfo* info = client.CreateGPUSkinningInfo();
    ASSERT_NE(info, nullptr);
    info->SetVertexCount(24);
    info->SetStride(32);
    info->SetBonesPerVertex(2);
    const ProbeSkinningInfo& real = device.skinInfos.front();
    EXPECT_EQ(real.GetVertexCount(), 24);
    EXPECT_EQ(real.GetStride(), 32);
    EXPECT_EQ(info->GetBonesPerVertex(), 2);
    // The destination is the client's buffer until the skin runs.
    VBO* buffer = client.CreateVBO();
    info->SetDestVBO(buffer);
    EXPECT_EQ(real.GetDestVBO(), nullptr);
    client.SkinOnGPU(info, true);
    // In direct mode the buffer from CreateVBO is the device's own, so the two pointers are equal.
    EXPECT_EQ(real.GetDestVBO(), buffer);
    client.DeleteGPUSkinningInfo(info);
    client.DeleteVBO(buffer);
}

TEST(GfxDeviceClient, TextureCombinersBeyondTheUnitsAreRefusedWithoutACommand)
{
    GfxDeviceClient client(true, true, 4096, nullptr);
    // One stage more than the texture units allow, the smallest count that has to be refused.
    std::vector<ZudadoDor::TextureBinding> stages(size_t(GetGraphicsCaps().maxTexUnits + 1));
    EXPECT_EQ(client.CreateTextureCombiners(int(stages.size()), stages.data(), nullptr, false, false), nullptr);
    // A marker: if the refused call had written anything, the first word read from the queue would
    // not be this command. The test thread reads the queue itself.
    client.DisableScissor();
    client.GetMainQueue().WriteSubmitData();
    EXPECT_EQ(*client.GetMainQueue().ReadValueType<uint32_t>(), uint32_t(GfxCommandId::DisableScissor));
}

TEST(GfxDeviceClient, DestroyingComputeObjectsClearsTheCallersHandles)
{
    ProbeDevice device;
    for (bool threaded : {false, true})
    {
        GfxDeviceClient client(threaded, true, 4096, nullptr);
        client.SetRealDevice(&device);
        const uint8_t code[4] = {1, 2, 3, 4};
        ComputeProgramHandle program = client.CreateComputeProgram(code, sizeof code);
        ASSERT_NE(program, 0u);
        const uint32_t sizes[2] = {16, 32};
        uintptr_t buffers[2] = {};
        client.CreateComputeConstantBuffers(2, sizes, buffers);
        // In the threaded round nothing has been played yet, so the client must hand out usable
        // handles without waiting for the device.
        EXPECT_NE(buffers[1], 0u);
        client.DestroyComputeProgram(program);
        client.DestroyComputeConstantBuffers(2, buffers);
        EXPECT_EQ(program, 0u) << threaded;
        EXPECT_EQ(buffers[0], 0u);
        EXPECT_EQ(buffers[1], 0u);
        if (threaded)
        {
            // Play the four commands so that the render side frees the cells.
            ThreadedStreamBuffer& queue = client.GetMainQueue();
            queue.WriteSubmitData();
            GfxCommandPlayer player(device);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(player.PlayOne(queue));
        }
    }
}

// Whether the client writes to the stream after a recording depends on who holds the device, not
// on the recording. The earlier state has to come back: direct calls while this thread owns the
// device, and the stream again after the release.
TEST(GfxDeviceClient, EndRecordingWhileOwningTheDeviceKeepsCallingItDirectly)
{
    ThreadedClientFixture fixture;
    GfxDeviceClient& client = *fixture.client;
    client.AcquireThreadOwnership();
    ASSERT_FALSE(client.IsSerializing());
    ASSERT_TRUE(client.BeginRecording());
    EXPECT_TRUE(client.IsSerializing());
    EXPECT_TRUE(client.EndRecording(nullptr));
    // The render side does not hold the device: writing to it now would
    // have it draw without owning the device.
    EXPECT_FALSE(client.IsSerializing());
    client.SetViewport(0, 0, 2, 2);
    EXPECT_EQ(fixture.device.log.calls.back(), "SetViewport 0 0 2 2");
    client.ReleaseThreadOwnership();
    EXPECT_TRUE(client.IsSerializing());
    client.FinishRendering();
}

TEST(GfxDeviceClient, ProgramsAreMadeOnTheMainQueueEvenWhileRecording)
{
    ThreadedClientFixture fixture;
    GfxDeviceClient& client = *fixture.client;
    ASSERT_TRUE(client.BeginRecording());
    CreateGpuProgramOutput output;
    // The program comes back while the recording is still open. The request therefore has to go to
    // the main queue and wait there, since a recorded command would not run yet.
    EXPECT_EQ(client.CreateGpuProgram("!!GLES test program", output), &fixture.device.program);
    GpuProgramParameters params;
    ChannelAssigns channels;
    EXPECT_EQ(client.PrepareFogVariant(&fixture.device.program, params, channels, 2), 2);
    EXPECT_EQ(client.GetCurrentQueue().GetCurrentSize(), 0u) << "nothing went into the recording";
    EXPECT_TRUE(client.EndRecording(nullptr));
    client.FinishRendering();
    EXPECT_EQ(fixture.device.log.Count("CreateGpuProgram !!GLES test program"), 1u);
    EXPECT_EQ(fixture.device.log.Count("PrepareFogVariant 2"), 1u);
}
