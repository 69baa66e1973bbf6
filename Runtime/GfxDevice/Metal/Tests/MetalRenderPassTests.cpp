// Render passes of the Metal device: when encoders open and end, the load
// and store actions of their attachments, clears folded into passes, the
// viewport and scissor, and mip generation at the end of a pass.
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <gtest/gtest.h>

namespace
{
// Checks how the Metal device turns target changes, clears and frame calls into render passes. The
// fixture starts frame 1, and a test then sets targets, which only leaves a pass pending. A clear
// or EnsureMetalRenderPass opens the encoder, and ending the pass or presenting closes it. Results
// are read from the open encoder's pass descriptor, from the global frame state and from the log
// of Metal calls, which is counted from the latest MarkMetalCallLog. The last test builds its own
// device, because it compares object counts after that device is gone.
class MetalRenderPassGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests use the device without
        // checking for it again. StartFrame comes before BeginFrame because BeginFrame acts on the
        // frame number it finds.
        ASSERT_TRUE(scope.hasDevice());
        scope.StartFrame(1);
        device().BeginFrame();
    }

    GfxDeviceMetal& device() { return scope.device(); }
    // Binds one colour surface, with a null depth for a colour-only pass. No encoder exists after
    // this call; a test must clear or call EnsureMetalRenderPass before it asks for OpenPass.
    void SetTarget(MetalRenderSurface& color, MetalRenderSurface* depth, int mip = 0, int face = 0)
    {
        RenderSurfaceBase* colors[1] = {&color};
        device().SetRenderTargets(1, colors, depth, mip, face);
    }
    static const MTLRenderPassDescriptor& OpenPass()
    {
        MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder;
        EXPECT_NE(encoder, nullptr);
        // With no encoder the check above is recorded without stopping the test, and the caller
        // still needs something to refer to. The object is static because a reference to it leaves
        // the function.
        static const MTLRenderPassDescriptor empty;
        return encoder ? encoder->PassDescriptor() : empty;
    }
    // Counts only what was logged since the last mark, so a test that expects zero or one has to
    // call MarkMetalCallLog after its own preparation.
    static size_t EncodersMade() { return FindMetalCalls("renderCommandEncoderWithDescriptor:").size(); }

    MetalDeviceTestScope scope;
};
} // namespace

TEST_F(MetalRenderPassGLES3, AClearRightAfterSettingTargetsBecomesTheLoadActions)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    MetalRenderSurface& depth = scope.NewDepthSurface(16, 16);
    SetTarget(color, &depth);
    MarkMetalCallLog();
    EXPECT_EQ(GetMetalFrameState().passState, kMetalPassPending);
    EXPECT_EQ(EncodersMade(), 0u) << "setting targets opens no pass";

    // The pass is still pending, so both clears can travel in the descriptor of the one encoder
    // this call opens, and no quad is drawn. The colour values are exact in binary and differ by
    // channel, which allows an exact comparison and would expose swapped channels.
    device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.25f, 0.5f, 0.75f, 1.0f}, 0.5f, 0);
    EXPECT_EQ(EncodersMade(), 1u);
    EXPECT_TRUE(scope.quadClears().empty());
    const MTLRenderPassDescriptor& pass = OpenPass();
    ASSERT_NE(pass.ColorAttachment(0), nullptr);
    EXPECT_EQ(pass.ColorAttachment(0)->loadAction(), MTLLoadActionClear);
    EXPECT_EQ(pass.ColorAttachment(0)->clearColor().green, 0.5);
    EXPECT_EQ(pass.ColorAttachment(0)->storeAction(), MTLStoreActionStore);
    ASSERT_NE(pass.DepthAttachment(), nullptr);
    EXPECT_EQ(pass.DepthAttachment()->loadAction(), MTLLoadActionClear);
    EXPECT_EQ(pass.DepthAttachment()->clearDepth(), 0.5);
    // Either form is accepted: no stencil attachment, or one that carries no texture.
    EXPECT_TRUE(!pass.StencilAttachment() || !pass.StencilAttachment()->texture()) << "no stencil texture, no stencil";

    // Inside the open pass a clear is drawn, and no second pass opens.
    device().Clear(kGfxClearColor, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    EXPECT_EQ(EncodersMade(), 1u);
    // Each drawn clear adds its flag mask to this list. One entry with the colour flag alone shows
    // that the first clear, colour and depth together, added nothing.
    EXPECT_EQ(scope.quadClears(), (std::vector<unsigned>{kGfxClearColor}));
}

TEST_F(MetalRenderPassGLES3, AClearAfterADrawIsDrawnAsAQuad)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    SetTarget(color, nullptr);
    // Opening the pass without a clear has the effect a draw would have: the load action is
    // settled as Load, and a later clear can no longer change it.
    EnsureMetalRenderPass();
    EXPECT_EQ(OpenPass().ColorAttachment(0)->loadAction(), MTLLoadActionLoad);
    device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 1, 1}, 1.0f, 0);
    // The flags arrive in one quad as they were given, depth included, although this pass has no
    // depth surface.
    EXPECT_EQ(scope.quadClears(), (std::vector<unsigned>{kGfxClearColor | kGfxClearDepth}));
    EXPECT_EQ(OpenPass().ColorAttachment(0)->loadAction(), MTLLoadActionLoad) << "the pass keeps its load";
}

TEST_F(MetalRenderPassGLES3, ADiscardedSurfaceStartsOnePassWithDontCare)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    MetalRenderSurface& other = scope.NewColorSurface(16, 16);
    RenderSurfaceBase* discarded = &color;
    device().DiscardContents(discarded);
    // The surface is discarded once but drawn to in two passes. The first may ignore the old
    // contents; the second has to load what the first one stored.
    const NSUInteger expected[] = {MTLLoadActionDontCare, MTLLoadActionLoad};
    for (NSUInteger load : expected)
    {
        SetTarget(color, nullptr);
        EnsureMetalRenderPass();
        EXPECT_EQ(OpenPass().ColorAttachment(0)->loadAction(), load);
        EXPECT_EQ(color.loadHint, 0) << "the hint is spent when the pass begins";
        // Moving to another surface makes the next SetTarget(color) a real change. Without it the
        // second round would set the same targets again, which does nothing, and would still see
        // the first pass with DontCare.
        SetTarget(other, nullptr);
    }
}

TEST_F(MetalRenderPassGLES3, MultisampledColourAlwaysResolvesAndMultisampledDepthIsNeverStored)
{
    MetalRenderSurface& color = scope.NewColorSurface(8, 8, 4);
    MetalRenderSurface& depth = scope.NewDepthSurface(8, 8, 4, true);
    // The hint asks for the colour not to be stored, and the resolve below must happen in spite of
    // it. Dropping the resolve would lose the picture, as the single-sample texture is the one
    // read afterwards.
    color.storeHint = MetalRenderSurface::kStoreHintDontStore;
    SetTarget(color, &depth);
    EnsureMetalRenderPass();
    const MTLRenderPassDescriptor& pass = OpenPass();
    EXPECT_EQ(pass.ColorAttachment(0)->storeAction(), MTLStoreActionMultisampleResolve);
    EXPECT_EQ(pass.ColorAttachment(0)->resolveTexture(), color.secondTexture);
    // The depth surface has no hint at all, so DontCare here comes from its four samples. The same
    // holds for stencil.
    EXPECT_EQ(pass.DepthAttachment()->storeAction(), MTLStoreActionDontCare);
    ASSERT_NE(pass.StencilAttachment(), nullptr);
    EXPECT_EQ(pass.StencilAttachment()->storeAction(), MTLStoreActionDontCare);
    // The hint is spent by the pass even though it had no effect on it.
    EXPECT_EQ(color.storeHint, 0);
}

TEST_F(MetalRenderPassGLES3, SingleSampleStoreFollowsTheHint)
{
    struct Case
    {
        uint8_t storeHint;
        NSUInteger color, depth;
    };
    const Case cases[] = {{0, MTLStoreActionStore, MTLStoreActionStore},
                          {MetalRenderSurface::kStoreHintDontStore, MTLStoreActionDontCare, MTLStoreActionDontCare}};
    for (const Case& c : cases)
    {
        // New surfaces in each round make SetTarget a change and start from clean hints, so one
        // case can't leak into the next.
        MetalRenderSurface& color = scope.NewColorSurface(8, 8);
        MetalRenderSurface& depth = scope.NewDepthSurface(8, 8);
        color.storeHint = depth.storeHint = c.storeHint;
        SetTarget(color, &depth);
        EnsureMetalRenderPass();
        // The cast makes a failure print the hint as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(OpenPass().ColorAttachment(0)->storeAction(), c.color) << int(c.storeHint);
        EXPECT_EQ(OpenPass().DepthAttachment()->storeAction(), c.depth) << int(c.storeHint);
    }
}

TEST_F(MetalRenderPassGLES3, PresentEndsThePassAndForgetsItsTargets)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    SetTarget(color, nullptr);
    EnsureMetalRenderPass();
    MarkMetalCallLog();
    // The pass is still open here, so PresentFrame must end the encoder itself. The single
    // endEncoding call counted below is its own.
    device().PresentFrame();
    EXPECT_EQ(FindMetalCalls("endEncoding").size(), 1u);
    EXPECT_EQ(scope.presentCalls(), 1);
    EXPECT_EQ(GetMetalFrameState().passState, kMetalPassEnded);
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), nullptr);
    EXPECT_EQ(device().GetActiveRenderDepthSurface(), nullptr);
    // The same targets again start a new pass.
    const int changes = device().GetFrameStats().counters.renderTargetChanges;
    SetTarget(color, nullptr);
    // PresentFrame forgot the targets, so the same colour surface counts as a change: the counter
    // goes up by one and a pass is pending again.
    EXPECT_EQ(device().GetFrameStats().counters.renderTargetChanges, changes + 1);
    EXPECT_EQ(GetMetalFrameState().passState, kMetalPassPending);
    // An unchanged set is nothing.
    SetTarget(color, nullptr);
    EXPECT_EQ(device().GetFrameStats().counters.renderTargetChanges, changes + 1);
}

TEST_F(MetalRenderPassGLES3, FacesAreClampedToTheCubeFaces)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    // Pairs of the face given and the face used, with valid faces from 0 to 5: -3 is raised to 0,
    // 2 stays, and 9 is lowered to 5. The clamp happens when targets are set, as no pass is opened
    // in this test.
    const int faces[][2] = {{-3, 0}, {2, 2}, {9, 5}};
    for (const auto& [given, used] : faces)
    {
        SetTarget(color, nullptr, 0, given);
        EXPECT_EQ(GetMetalFrameState().targets.face, used) << given;
    }
}

TEST_F(MetalRenderPassGLES3, DisableScissorCoversTheTargetAtItsMipLevel)
{
    // Two mip levels, so that level 1 can be the target. Its size is 256 / 2 = 128, which is the
    // extent the scissor must cover below.
    MetalRenderSurface& color = scope.NewColorSurface(256, 256, 1, 2);
    SetTarget(color, nullptr, 1);
    EnsureMetalRenderPass();
    device().SetScissorRect(4, 4, 8, 8);
    // Marked after SetScissorRect, so the one call found below belongs to DisableScissor.
    MarkMetalCallLog();
    device().DisableScissor();
    const std::vector<MetalCall> scissors = FindMetalCalls("setScissorRect:");
    ASSERT_EQ(scissors.size(), 1u) << "applied at once to the open pass";
    EXPECT_EQ(scissors[0].arguments, "0 0 128 128");
    int recorded[4];
    device().GetScissorRect(recorded);
    EXPECT_EQ(recorded[2], 8) << "the device keeps the rectangle last set";
    EXPECT_FALSE(device().IsScissorEnabled());
}

TEST_F(MetalRenderPassGLES3, ANewPassTakesTheWholeTargetAsViewportAndScissor)
{
    MetalRenderSurface& color = scope.NewColorSurface(40, 20);
    SetTarget(color, nullptr);
    MarkMetalCallLog();
    EnsureMetalRenderPass();
    EXPECT_EQ(OpenPass().ColorAttachment(0) ? FindMetalCalls("setViewport:").size() : 0u, 1u);
    EXPECT_EQ(FindMetalCalls("setViewport:")[0].arguments, "0 0 40 20 0 1");
    device().SetViewport(2, 3, 10, 5);
    // The y value goes through unchanged: 3 in a target 20 high stays 3 and is not turned into 20
    // - 3 - 5 = 12.
    EXPECT_EQ(FindMetalCalls("setViewport:").back().arguments, "2 3 10 5 0 1");
}

TEST_F(MetalRenderPassGLES3, AutomaticMipsAreMadeWhenThePassOfColourSurfaceZeroEnds)
{
    MetalRenderSurface& mipped = scope.NewColorSurface(16, 16, 1, 5);
    MetalRenderSurface& plain = scope.NewColorSurface(16, 16, 1, 5);
    // Both surfaces have five levels, and only this flag differs. Having levels is therefore not
    // enough to generate them. The flag is set after creation, so it has to be looked at later
    // than that.
    mipped.flags |= RenderSurfaceBase::kAutoMips;
    struct Case
    {
        MetalRenderSurface* surface;
        size_t mips;
    };
    for (const Case& c : {Case{&mipped, 1}, Case{&plain, 0}})
    {
        SetTarget(*c.surface, nullptr);
        EnsureMetalRenderPass();
        MarkMetalCallLog();
        EndCurrentMetalRenderPass();
        EXPECT_EQ(FindMetalCalls("generateMipmapsForTexture:").size(), c.mips);
    }
}

TEST_F(MetalRenderPassGLES3, BeginFrameTellsTheShellOncePerFrameNumber)
{
    EXPECT_EQ(scope.startFrameRenderingCalls(), 1);
    device().EndFrame();
    // The frame number is still 1, so the shell isn't told again, yet the device does enter the
    // frame. Only the new number set by StartFrame(2) brings a second call.
    device().BeginFrame();
    EXPECT_EQ(scope.startFrameRenderingCalls(), 1);
    EXPECT_TRUE(device().IsInsideFrame());
    scope.StartFrame(2);
    device().BeginFrame();
    EXPECT_EQ(scope.startFrameRenderingCalls(), 2);
    EXPECT_EQ(device().GetFrameNumber(), 2);
}

TEST_F(MetalRenderPassGLES3, WithoutACommandBufferNothingIsEncoded)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    // Takes the command buffer out of the frame state. From here on the device can't make an
    // encoder, and the clear, the viewport and the end of the pass below must all cope with that.
    EXPECT_NE(TakeMetalCommandBuffer(), nullptr);
    EXPECT_EQ(GetCurrentMetalCommandBuffer(), nullptr);
    SetTarget(color, nullptr);
    MarkMetalCallLog();
    device().Clear(kGfxClearColor, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
    device().SetViewport(0, 0, 4, 4);
    EndCurrentMetalRenderPass();
    EXPECT_EQ(GetMetalFrameState().renderEncoder, nullptr);
    EXPECT_EQ(EncodersMade(), 0u);
    EXPECT_TRUE(FindMetalCalls("setViewport:").empty());
}

TEST_F(MetalRenderPassGLES3, TheShellsFrameStartSetsTheBackBufferAsDiscardableTargets)
{
    EXPECT_EQ(device().GetActiveRenderColorSurface(0), device().GetBackBufferColorSurface());
    EXPECT_EQ(device().GetActiveRenderDepthSurface(), device().GetBackBufferDepthSurface());
    EXPECT_EQ(device().GetCurrentTargetWidth(), MetalDeviceTestScope::kScreenWidth);
    // No test code has set targets: those of the frame start are in use. DontCare on both
    // attachments means the old back buffer contents are not loaded.
    EnsureMetalRenderPass();
    EXPECT_EQ(OpenPass().ColorAttachment(0)->loadAction(), MTLLoadActionDontCare);
    EXPECT_EQ(OpenPass().DepthAttachment()->loadAction(), MTLLoadActionDontCare);
    EXPECT_EQ(OpenPass().ColorAttachment(0)->texture(), scope.backColor().texture);
}

TEST(MetalDeviceLifetimeGLES3, AFrameLeavesNoFrameworkObjectBehind)
{
    // Counted before the scope exists and compared after the inner block has destroyed it. A
    // fixture member would still be alive at the comparison, which is why this is a plain TEST.
    const int live = GetLiveMetalObjectCount();
    {
        MetalDeviceTestScope scope;
        ASSERT_TRUE(scope.hasDevice());
        GfxDeviceMetal& device = scope.device();
        // Several frames with new surfaces, a resolve target and a cached vertex descriptor, so
        // that an object left behind per frame adds up.
        for (int frame = 1; frame <= 3; ++frame)
        {
            scope.StartFrame(frame);
            device.BeginFrame();
            device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
            MetalRenderSurface& color = scope.NewColorSurface(8, 8, 4);
            MetalRenderSurface& depth = scope.NewDepthSurface(8, 8, 4, true);
            RenderSurfaceBase* colors[1] = {&color};
            device.SetRenderTargets(1, colors, &depth, 0, 0);
            EnsureMetalRenderPass();
            ChannelAssigns channels;
            channels.Bind(kChannelVertex, 1);
            device.GetVertexDescriptorCache().GetVertexDescriptorForDefaultLayout(channels, kVertexMask, {});
            device.EndFrame();
            device.PresentFrame();
            // Metal wants every encoder ended before its command buffer is committed, so this
            // comes after PresentFrame, which ends the pass.
            TakeMetalCommandBuffer()->commit();
        }
    }
    EXPECT_EQ(GetLiveMetalObjectCount(), live);
}
