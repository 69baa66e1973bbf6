// The OpenGL ES 3.0 device and its framebuffer manager on the fake GL:
// framebuffers built once per set, what is attached and invalidated, the
// display's back buffer, frame ends and context loss.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::vector<GLenum>> gInvalidatedGLES30;

void RecordInvalidate(GLenum, GLsizei count, const GLenum* attachments)
{
    gInvalidatedGLES30.emplace_back(attachments, attachments + count);
}

class GfxDeviceGLES30Fake : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        GetGraphicsCaps().gles.maxVertexAttributes = 16;
        GetGraphicsCaps().gles.maxSamples = 4;
        fake.Dispatch().InvalidateFramebuffer = &RecordInvalidate;
        gInvalidatedGLES30.clear();
        device = std::make_unique<GfxDeviceGLES30>();
        SetGfxDevice(device.get());
        device->AdoptDisplayBackBuffer(kDisplayFramebuffer, 71, 72, 32, 32);
        fake.ClearCalls();
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        device.reset();
        GetGraphicsCaps() = savedCaps;
    }

    std::vector<std::vector<std::int64_t>> CallsOf(const std::string& name) const
    {
        std::vector<std::vector<std::int64_t>> calls;
        for (const FakeGLCall& call : fake.Calls())
            if (call.name == name)
                calls.push_back(call.args);
        return calls;
    }

    static constexpr GLuint kDisplayFramebuffer = 70;
    FakeGL fake;
    GraphicsCaps savedCaps;
    std::unique_ptr<GfxDeviceGLES30> device;
};
} // namespace

TEST_F(GfxDeviceGLES30Fake, EqualSetsShareOneFramebufferBuiltOnce)
{
    FramebufferManagerGLES30& manager = device->GetFramebufferManager();
    RenderBufferGLES30 color(GL_RGBA8, 8, 8, 1, 0);
    RenderBufferGLES30 depth(GL_DEPTH24_STENCIL8, 8, 8, 1, 0);
    FramebufferAttachmentsGLES30 set;
    set.colorCount = 1;
    set.colors[0] = &color;
    set.depth = &depth;
    fake.ClearCalls();
    FramebufferGLES30* first = GetFramebufferGLES30(manager, set);
    EXPECT_EQ(1, fake.CountCalls("glGenFramebuffers"));
    // A packed depth-stencil buffer is attached at depth and at stencil.
    const auto attached = CallsOf("glFramebufferRenderbuffer");
    ASSERT_EQ(3u, attached.size());
    EXPECT_EQ(GL_COLOR_ATTACHMENT0, attached[0][1]);
    EXPECT_EQ(GL_DEPTH_ATTACHMENT, attached[1][1]);
    EXPECT_EQ(GL_STENCIL_ATTACHMENT, attached[2][1]);
    fake.ClearCalls();
    EXPECT_EQ(first, GetFramebufferGLES30(manager, set));
    EXPECT_TRUE(fake.Calls().empty());
    ForgetSurfaceGLES30(manager, &depth);
    EXPECT_EQ(1, fake.CountCalls("glDeleteFramebuffers"));
}

TEST_F(GfxDeviceGLES30Fake, AttachmentsOfCubeFacesDummiesAndDepthOnlyFormats)
{
    FramebufferManagerGLES30& manager = device->GetFramebufferManager();
    RenderBufferCubeGLES30 cube(GL_RGBA8, 8, 8, 1);
    DummyRenderSurfaceGLES30 dummy(8, 8, true);
    RenderBufferGLES30 depth(GL_DEPTH_COMPONENT24, 8, 8, 1, 0);
    struct Case
    {
        int face;
        int expectedFace;
    };
    for (const Case& c : {Case{7, 5}, Case{-1, 0}, Case{2, 2}})
    {
        FramebufferAttachmentsGLES30 set;
        set.colorCount = 2;
        set.colors[0] = &cube;
        set.colors[1] = &dummy;
        set.depth = &depth;
        set.cubeFace = c.face;
        fake.ClearCalls();
        GetFramebufferGLES30(manager, set);
        const auto attached = CallsOf("glFramebufferRenderbuffer");
        ASSERT_EQ(2u, attached.size()) << "the dummy attaches nothing; plain depth only at depth";
        EXPECT_EQ(static_cast<std::int64_t>(cube.faces[c.expectedFace]->renderbuffer), attached[0][3]) << c.face;
        EXPECT_EQ(GL_DEPTH_ATTACHMENT, attached[1][1]);
    }
}

TEST_F(GfxDeviceGLES30Fake, IncompleteFramebufferIsReportedOnceWhenBuilt)
{
    LogCapture log;
    fake.SetFramebufferStatusRule([](const FakeGLTexture*) { return GLenum(GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS); });
    RenderBufferGLES30 color(GL_RGBA8, 8, 8, 1, 0);
    FramebufferAttachmentsGLES30 set;
    set.colorCount = 1;
    set.colors[0] = &color;
    GetFramebufferGLES30(device->GetFramebufferManager(), set);
    GetFramebufferGLES30(device->GetFramebufferManager(), set);
    EXPECT_EQ(1u, log.CountContaining("Framebuffer is not complete: INCOMPLETE_DIMENSIONS"));
}

TEST_F(GfxDeviceGLES30Fake, DisplayFramebufferIsRecordedWithoutGLObjects)
{
    const FramebufferGLES30* current = device->GetCurrentFramebuffer();
    ASSERT_TRUE(current);
    EXPECT_EQ(kDisplayFramebuffer, current->framebuffer);
    ASSERT_TRUE(GetBackBufferFramebufferGLES30(device->GetBackBuffer()));
    EXPECT_EQ(32, device->GetBackBufferColorSurface()->width);
    // Destroying the device leaves the display's objects alone.
    fake.ClearCalls();
    SetGfxDevice(nullptr);
    device.reset();
    EXPECT_EQ(0, fake.CountCalls("glDeleteRenderbuffers"));
    EXPECT_EQ(0, fake.CountCalls("glDeleteFramebuffers"));
}

TEST_F(GfxDeviceGLES30Fake, DiscardOutsideTheBoundSetWaitsForTheNextBind)
{
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    device->DiscardContents(color);
    device->DiscardContents(depth);
    EXPECT_TRUE(gInvalidatedGLES30.empty());
    device->SetRenderTargets(1, &color, depth, 0, -1);
    ASSERT_EQ(1u, gInvalidatedGLES30.size());
    EXPECT_EQ((std::vector<GLenum>{GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT}),
              gInvalidatedGLES30[0]);
    // Bound now: invalidated at once.
    device->DiscardContents(depth);
    ASSERT_EQ(2u, gInvalidatedGLES30.size());
    EXPECT_EQ((std::vector<GLenum>{GL_DEPTH_STENCIL_ATTACHMENT}), gInvalidatedGLES30[1]);
    // The same set again binds nothing.
    fake.ClearCalls();
    device->SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(0, fake.CountCalls("glBindFramebuffer"));
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(GfxDeviceGLES30Fake, DefaultFramebufferInvalidatesByBufferNames)
{
    DummyRenderSurfaceGLES30 color(4, 4, true);
    RenderBufferGLES30 depth(GL_DEPTH24_STENCIL8, 4, 4, 1, 5);
    color.invalidatePending = depth.invalidatePending = 1;
    FramebufferGLES30 record;
    record.framebuffer = 0;
    record.attachments.colorCount = 1;
    record.attachments.colors[0] = &color;
    record.attachments.depth = &depth;
    BindFramebufferGLES30(record);
    ASSERT_EQ(1u, gInvalidatedGLES30.size());
    EXPECT_EQ((std::vector<GLenum>{GL_COLOR, GL_DEPTH, GL_STENCIL}), gInvalidatedGLES30[0]);
    EXPECT_EQ(0u, color.invalidatePending | depth.invalidatePending);
    depth.renderbuffer = 0; // not this test's to delete
}

TEST_F(GfxDeviceGLES30Fake, ClearOfADepthOnlyTargetLeavesColourOut)
{
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, RenderSurfaceBase::kNoStorage);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    device->SetRenderTargets(1, &color, depth, 0, -1);
    fake.ClearCalls();
    device->Clear(kGfxClearColor | kGfxClearDepth, {1, 1, 1, 1}, 1.0f, 0);
    const auto clears = CallsOf("glClear");
    ASSERT_EQ(1u, clears.size());
    EXPECT_EQ(GL_DEPTH_BUFFER_BIT, clears[0][0]);
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(GfxDeviceGLES30Fake, FrameEndInvalidatesBackBufferDepthOnly)
{
    device->BeginFrame();
    device->EndFrame();
    ASSERT_EQ(1u, gInvalidatedGLES30.size());
    EXPECT_EQ((std::vector<GLenum>{GL_DEPTH_ATTACHMENT}), gInvalidatedGLES30[0]);

    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    const uint32_t frame = device->GetDataBufferPool().GetFrame();
    device->BeginFrame();
    device->SetRenderTargets(1, &color, depth, 0, -1);
    device->EndFrame();
    EXPECT_EQ(1u, gInvalidatedGLES30.size());
    EXPECT_EQ(frame + 1, device->GetDataBufferPool().GetFrame());
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(GfxDeviceGLES30Fake, ContextLossForgetsEveryNameWithoutGLCalls)
{
    RenderSurfaceBase* color = device->CreateRenderColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    device->SetRenderTargets(1, &color, depth, 0, -1);
    DataBufferGLES30* buffer = device->GetDataBufferPool().Acquire(64, kDataBufferDynamicVertices);
    buffer->Release();
    fake.ClearCalls();
    device->ResetDynamicResources();
    EXPECT_EQ(0, fake.CountCalls("glDeleteFramebuffers"));
    EXPECT_EQ(0, fake.CountCalls("glDeleteBuffers"));
    EXPECT_EQ(0u, device->GetDataBufferPool().GetFreeCount() + device->GetDataBufferPool().GetPendingCount());
    EXPECT_EQ(nullptr, device->GetCurrentFramebuffer());
    EXPECT_EQ(0u, device->GetFramebufferManager().framebuffers.size());
    // The next bind builds the framebuffer again.
    device->SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(1, fake.CountCalls("glGenFramebuffers"));
    device->DestroyRenderSurface(color);
    device->DestroyRenderSurface(depth);
}

TEST_F(GfxDeviceGLES30Fake, TextureWithoutGLNameLeavesTheUnitsAlone)
{
    fake.ClearCalls();
    device->SetTexture(kShaderFragment, 3, 0, 12345, 2, 0.0f);
    EXPECT_EQ(0, fake.CountCalls("glActiveTexture"));
    EXPECT_EQ(0, fake.CountCalls("glBindTexture"));
}

TEST_F(GfxDeviceGLES30Fake, TheDisplayFramebufferAdoptedLastIsKnownAndBound)
{
    EXPECT_TRUE(device->HasAdoptedDisplayBackBuffer(kDisplayFramebuffer, 32, 32));
    EXPECT_FALSE(device->HasAdoptedDisplayBackBuffer(kDisplayFramebuffer + 1, 32, 32));
    EXPECT_FALSE(device->HasAdoptedDisplayBackBuffer(kDisplayFramebuffer, 64, 32));
    // A display that made new buffers hands them over again: they become the bound back buffer.
    device->AdoptDisplayBackBuffer(80, 81, 82, 64, 48);
    EXPECT_TRUE(device->HasAdoptedDisplayBackBuffer(80, 64, 48));
    EXPECT_FALSE(device->HasAdoptedDisplayBackBuffer(kDisplayFramebuffer, 32, 32));
    const auto binds = CallsOf("glBindFramebuffer");
    ASSERT_FALSE(binds.empty());
    EXPECT_EQ(80, binds.back()[1]);
    EXPECT_EQ(0, fake.CountCalls("glDeleteFramebuffers")) << "the display owns its framebuffers";
}

// A mesh may outlive the device that made its vertex buffer (the engine
// deletes it through whichever device is current then). Its GL buffers
// are names of the first device's context: the next device must never be
// handed one.
TEST(GfxDeviceGLES30Lifetime, AVertexBufferOutlivingItsDeviceLeavesTheNextDevicesPoolEmpty)
{
    FakeGL fake;
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    GetGraphicsCaps().gles.maxVertexAttributes = 16;
    auto first = std::make_unique<GfxDeviceGLES30>();
    VBO* vbo = first->CreateVBO();
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    vbo->UploadIndexData({indices, 6});
    EXPECT_EQ(1, fake.CountCalls("glGenBuffers"));
    fake.ClearCalls();
    first.reset();
    EXPECT_EQ(1, fake.CountCalls("glDeleteBuffers")) << "deleted with its own context";

    auto second = std::make_unique<GfxDeviceGLES30>();
    fake.ClearCalls();
    second->DeleteVBO(vbo);
    EXPECT_EQ(0, fake.CountCalls("glDeleteBuffers"));
    const DataBufferPoolGLES30& pool = second->GetDataBufferPool();
    EXPECT_EQ(0u, pool.GetFreeCount() + pool.GetPendingCount());
    second.reset();
    GetGraphicsCaps() = savedCaps;
}
