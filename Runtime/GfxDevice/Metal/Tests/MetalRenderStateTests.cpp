// Render state on the Metal device: state objects, the pipeline and
// depth-stencil caches, and what reaches the encoder at a draw.
#include "Platform/Application/Testing/SystemVersionScope.h"
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalStateTranslation.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalProgramPair.h"

#include <gtest/gtest.h>

// Checks how engine render state becomes Metal state, from single code translations up to the
// calls that reach the encoder at a draw. The fixture sets targets, a vertex descriptor and
// default depth and raster states. Each test then changes one state, marks the call log and lets
// Draw bind the programs and call PrepareMetalDraw. The log shows what was created and what was
// sent, and with that whether the device caches objects and skips unchanged state. The order
// matters: state first, then the mark, then the draw.
TEST(MetalStateTranslation, EngineCodesMapToMetalValues)
{
    // The index is the engine's code and the entry Metal's value. Code 5 gives 4, source alpha,
    // and code 10 gives 5, one minus source alpha; MakeBlend(5, 10, 15) below is therefore
    // ordinary alpha blending.
    const uint32_t factors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    for (int code = 0; code < 11; ++code)
        EXPECT_EQ(GetMetalBlendFactor(code), factors[code]) << code;
    // Codes 1 to 8 are Metal's values plus one, so 3 becomes 2, equal. Code 0 has no such partner
    // and gives 7, always, the same as code 8.
    const uint32_t compares[] = {7, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(GetMetalCompareFunction(code), compares[code]) << code;
    // Unlike the two tables above, these codes come back with their own value.
    EXPECT_EQ(GetMetalStencilOperation(6), 6u);
    EXPECT_EQ(GetMetalBlendOperation(4), 4u);
    EXPECT_EQ(GetMetalCullMode(2), 2u);
}

namespace
{
class MetalRenderStateGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scope.hasDevice());
        scope.StartFrame(1);
        device().BeginFrame();
        // The depth surface is made with stencil, so the stencil tests have something to act on.
        SetTargets(scope.NewColorSurface(16, 16), &scope.NewDepthSurface(16, 16, 1, true));
        // The channels must be bound before the descriptor lookup below, which derives the layout
        // from them. Draw later passes the same channels along with the entry.
        channels.Bind(kChannelVertex, 1);
        channels.Bind(kColorChannel, kColorInput);
        entry = device().GetVertexDescriptorCache().GetVertexDescriptorForDefaultLayout(channels, 0x5, {});
        SetDefaultStates();
    }
    // Also called after the state cache was cleared. Depth and raster state are all it renews; a
    // test that relies on a blend or stencil state has to set that one itself.
    void SetDefaultStates()
    {
        device().SetDepthState(device().CreateDepthState(DepthStateDesc{}));
        device().SetRasterState(device().CreateRasterState(RasterStateDesc{}));
    }
    // Clearing the cache frees the state objects the device holds: it gets
    // new ones from the empty cache.
    void ClearStateCache()
    {
        device().GetStateCache().Clear();
        SetDefaultStates();
    }

    GfxDeviceMetal& device() { return scope.device(); }
    void SetTargets(MetalRenderSurface& color, MetalRenderSurface* depth)
    {
        RenderSurfaceBase* colors[1] = {&color};
        device().SetRenderTargets(1, colors, depth, 0, 0);
    }
    // Returns what PrepareMetalDraw says: 1 when the draw may go ahead, 0 when it must be skipped.
    // The programs are bound again each time, so a repeated Draw also shows that rebinding the
    // same programs sends no new pipeline.
    int Draw()
    {
        programs.Bind(device());
        return device().PrepareMetalDraw(&entry, channels);
    }
    static size_t Calls(const char* selector) { return FindMetalCalls(selector).size(); }

    MetalDeviceTestScope scope;
    MetalProgramPair programs;
    ChannelAssigns channels;
    MetalVertexDescriptorEntry entry;
};

// Uses the same factors for colour and alpha. The last argument lands in alphaToMask and exists to
// make two descriptions that differ in nothing else.
BlendStateDesc MakeBlend(int src, int dst, int mask, int ninth = 0)
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = src;
    desc.dstBlend = desc.dstBlendAlpha = dst;
    desc.colorMask = mask;
    desc.alphaToMask = ninth;
    return desc;
}
} // namespace

TEST_F(MetalRenderStateGLES3, EachDistinctDescriptionIsOneObject)
{
    BlendStateDesc blend = MakeBlend(5, 10, 15);
    DeviceBlendState* first = device().CreateBlendState(blend);
    EXPECT_EQ(device().CreateBlendState(blend), first);
    EXPECT_NE(device().CreateBlendState(MakeBlend(5, 10, 15, 1)), first) << "the ninth word counts";

    DepthStateDesc a, b;
    // Fills the whole object, padding included, before the fields are copied from the other one. A
    // cache that compared raw bytes would then see two descriptions and make two objects.
    std::memset(static_cast<void*>(&b), 0x5A, sizeof(b)); // padding differs
    b.zWrite = a.zWrite;
    b.zTest = a.zTest;
    EXPECT_EQ(device().CreateDepthState(a), device().CreateDepthState(b)) << "padding is not part of the description";
    // The default compare code is 4, which the table above turns into Metal's 3, less or equal.
    EXPECT_EQ(device().CreateDepthState(a)->desc.zTest, 4);
}

TEST_F(MetalRenderStateGLES3, PassThroughBlendingIsOffAndAnyMaskTurnsItOn)
{
    // Factors 1 and 0 write the source unchanged. With the full mask 15 blending has nothing to do
    // and is switched off; with mask 7 the mask itself must reach Metal, so blending goes on with
    // the same factors.
    const struct
    {
        int mask;
        bool enabled;
    } cases[] = {{15, false}, {7, true}};
    for (const auto& c : cases)
    {
        device().SetBlendState(device().CreateBlendState(MakeBlend(1, 0, c.mask)), 0.0f);
        MarkMetalCallLog();
        ASSERT_EQ(Draw(), 1);
        ASSERT_EQ(Calls("setRenderPipelineState:"), 1u) << c.mask;
        const auto blending = FindMetalCalls("setBlendingEnabled:");
        ASSERT_EQ(blending.size(), 1u) << c.mask;
        EXPECT_EQ(blending[0].arguments, c.enabled ? "1" : "0") << c.mask;
        // With blending off the write mask isn't sent at all, so the list has to be empty. With it
        // on, the mask arrives as it was given, 7 as 7.
        const auto masks = FindMetalCalls("setWriteMask:");
        if (c.enabled)
        {
            ASSERT_EQ(masks.size(), 1u);
            EXPECT_EQ(masks[0].arguments, "7");
            EXPECT_EQ(FindMetalCalls("setSourceRGBBlendFactor:")[0].arguments, "1");
            EXPECT_EQ(FindMetalCalls("setDestinationRGBBlendFactor:")[0].arguments, "0");
        }
        else
            EXPECT_TRUE(masks.empty());
    }
}

TEST_F(MetalRenderStateGLES3, PipelinesAreMadeOncePerKey)
{
    device().SetBlendState(device().CreateBlendState(MakeBlend(5, 10, 15)), 0.0f);
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    // This draw is spared two things: the cache supplies the pipeline, and the encoder isn't told
    // to use what it already uses.
    ASSERT_EQ(Draw(), 1);
    EXPECT_EQ(Calls("newRenderPipelineStateWithDescriptor:error:"), 1u) << "a hit makes nothing";
    EXPECT_EQ(Calls("setRenderPipelineState:"), 1u) << "the same state is not set again";

    device().SetBlendState(device().CreateBlendState(MakeBlend(5, 10, 15, 1)), 0.0f);
    ASSERT_EQ(Draw(), 1);
    // Counted from the same mark, so 2 means one pipeline for the first blend and one for the
    // second.
    EXPECT_EQ(Calls("newRenderPipelineStateWithDescriptor:error:"), 2u)
        << "blends differing only in the ninth word are two pipelines";
    EXPECT_EQ(device().GetStateCache().GetPipelineCount(), 2u);
}

TEST_F(MetalRenderStateGLES3, ADepthOnlyPassHasColourFormatZero)
{
    MetalRenderSurface& color = scope.NewColorSurface(16, 16);
    // Set before the surface becomes a target. It still has a texture, but the flag makes the
    // pipeline treat the colour attachment as absent, which Metal writes as format 0, invalid.
    color.flags |= RenderSurfaceBase::kNoStorage;
    SetTargets(color, &scope.NewDepthSurface(16, 16));
    device().SetDepthState(device().CreateDepthState(DepthStateDesc{}));
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    const auto formats = FindMetalCalls("setPixelFormat:");
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].arguments, "0");
    EXPECT_EQ(FindMetalCalls("setDepthAttachmentPixelFormat:")[0].arguments,
              std::to_string(int(MTLPixelFormatDepth32Float)));
    EXPECT_EQ(FindMetalCalls("setStencilAttachmentPixelFormat:")[0].arguments, "0");
}

TEST_F(MetalRenderStateGLES3, ARejectedPipelineIsLoggedOnceAndTheDrawSkipped)
{
    // Failure is switched on just while the broken pair is built and switched off right after, so
    // later libraries compile again.
    SetMetalLibraryOutcome(MetalLibraryOutcome::kFail, "Compilation failed", "");
    MetalProgramPair broken;
    SetMetalLibraryOutcome(MetalLibraryOutcome::kCompile);
    LogCapture log;
    MarkMetalCallLog();
    // Slot 0 holds no program; vertex and fragment follow in slots 1 and 2, and the parameter
    // array keeps the same order.
    GpuProgram* programs[kShaderTypeCount] = {nullptr, broken.vertex.get(), broken.fragment.get()};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &broken.vertexParams, &broken.fragmentParams};
    const uint8_t* values[kShaderTypeCount] = {};
    for (int draw = 0; draw < 2; ++draw)
    {
        // Binds the broken pair directly. Draw can't be used here, as it would bind the fixture's
        // working programs first.
        device().SetShadersPrepared(nullptr, programs, params, values);
        EXPECT_EQ(device().PrepareMetalDraw(&entry, channels), 0);
    }
    EXPECT_EQ(log.CountContaining("Metal: Error creating pipeline state: Render pipeline state creation failed\n"
                                  "no vertex function\n"),
              1u);
    EXPECT_EQ(Calls("newRenderPipelineStateWithDescriptor:error:"), 1u) << "the failure is cached";
    EXPECT_EQ(Calls("setRenderPipelineState:"), 0u);
}

TEST_F(MetalRenderStateGLES3, WithoutAVertexDescriptorNothingIsPrepared)
{
    // The programs are in place, so the null descriptor is the one reason left for the 0 below.
    programs.Bind(device());
    EXPECT_EQ(device().PrepareMetalDraw(nullptr, channels), 0);
}

TEST_F(MetalRenderStateGLES3, DepthStencilStatesAreLabelledInOrderAndCompareZeroIsAlways)
{
    DepthStateDesc noTest;
    noTest.zTest = 0;
    noTest.zWrite = 0;
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    device().SetDepthState(device().CreateDepthState(noTest));
    ASSERT_EQ(Draw(), 1);
    const auto labels = FindMetalCalls("setLabel:");
    ASSERT_EQ(labels.size(), 2u);
    // Numbering starts at 0 with the first draw, although SetUp created its depth state earlier:
    // the Metal object is made when a draw needs it, not by CreateDepthState.
    EXPECT_EQ(labels[0].arguments, "DepthState_#0");
    EXPECT_EQ(labels[1].arguments, "DepthState_#1");
    const auto compares = FindMetalCalls("setDepthCompareFunction:");
    EXPECT_EQ(compares.back().arguments, std::to_string(int(MTLCompareFunctionAlways)));
    EXPECT_EQ(Calls("setDepthStencilState:"), 2u);
    // A reference of -1 seen as 32 unsigned bits: 2^32 - 1 = 4294967295.
    EXPECT_EQ(FindMetalCalls("setStencilReferenceValue:").back().arguments, "4294967295") << "no stencil state set";
}

TEST_F(MetalRenderStateGLES3, OnOlderSystemsInvertedProjectionSwapsTheStencilFaces)
{
    // Front and back get different compare codes, so they need two descriptors and a swap can be
    // seen.
    StencilStateDesc stencil;
    stencil.frontComp = 3; // equal
    stencil.backComp = 6; // not equal
    const struct
    {
        const char* version;
        bool swapped;
    } cases[] = {{"8.1", false}, {"7.1", true}};
    for (const auto& c : cases)
    {
        SystemVersionScope version(c.version);
        // The system version is already changed at this point, and the cache must be emptied after
        // that. Otherwise the second round would find the state object built under 8.1 and make no
        // new one.
        ClearStateCache();
        device().SetStencilState(device().CreateStencilState(stencil), 1);
        device().SetInvertProjectionMatrix(true);
        MarkMetalCallLog();
        ASSERT_EQ(Draw(), 1);
        device().SetInvertProjectionMatrix(false);
        const auto states = FindMetalCalls("setDepthStencilState:");
        ASSERT_EQ(states.size(), 1u);
        const auto compares = FindMetalCalls("setStencilCompareFunction:");
        ASSERT_EQ(compares.size(), 2u) << "front made first, then back";
        const auto fronts = FindMetalCalls("setFrontFaceStencil:");
        const auto backs = FindMetalCalls("setBackFaceStencil:");
        ASSERT_EQ(fronts.size(), 1u);
        ASSERT_EQ(backs.size(), 1u);
        // The descriptors are logged by object: the front one was made first.
        const std::string frontObject = compares[0].receiver;
        // On 8.1 the descriptor made first goes in as the front face; on 7.1 the same object must
        // turn up as the back face.
        EXPECT_EQ(fronts[0].arguments == frontObject, !c.swapped) << c.version;
        EXPECT_EQ(backs[0].arguments == frontObject, c.swapped) << c.version;
    }
}

TEST_F(MetalRenderStateGLES3, RasterStateIsSentOnlyWhenItChanged)
{
    RasterStateDesc front;
    front.cull = 1;
    front.depthBias = 2;
    front.slopeDepthBias = 0.5f;
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    ASSERT_EQ(Draw(), 1);
    EXPECT_EQ(Calls("setCullMode:"), 1u);
    // An equal description returns the object SetUp already set, so the device sees no change and
    // sends nothing.
    device().SetRasterState(device().CreateRasterState(RasterStateDesc{}));
    ASSERT_EQ(Draw(), 1);
    EXPECT_EQ(Calls("setCullMode:"), 1u) << "the same object again is no change";

    device().SetRasterState(device().CreateRasterState(front));
    device().SetWireframe(true);
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    ASSERT_EQ(Calls("setCullMode:"), 1u);
    EXPECT_EQ(FindMetalCalls("setCullMode:")[0].arguments, "1");
    EXPECT_EQ(FindMetalCalls("setFrontFacingWinding:")[0].arguments, "0")
        << "with the projection's y flip, front faces wind clockwise";
    // Bias 2, slope scale 0.5 and a clamp of 0, in the order of the selector.
    EXPECT_EQ(FindMetalCalls("setDepthBias:slopeScale:clamp:")[0].arguments, "2 0.5 0");
    EXPECT_EQ(FindMetalCalls("setTriangleFillMode:")[0].arguments, "1");

    // One flip turns the winding; culling off is always clockwise.
    device().SetUserBackfaceMode(true);
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    EXPECT_EQ(FindMetalCalls("setFrontFacingWinding:")[0].arguments, "1");
    RasterStateDesc off;
    off.cull = 0;
    device().SetRasterState(device().CreateRasterState(off));
    // Undoes the flip from above, so the winding is checked for culling off alone.
    device().SetUserBackfaceMode(false);
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    EXPECT_EQ(FindMetalCalls("setFrontFacingWinding:")[0].arguments, "0");
}

TEST_F(MetalRenderStateGLES3, ChangingTargetsResendsEverything)
{
    ASSERT_EQ(Draw(), 1);
    SetTargets(scope.NewColorSurface(8, 8), nullptr);
    // These descriptions equal the earlier ones, so the cached objects come back. What is sent
    // below is due to the new encoder, which starts without any state from the old one.
    device().SetDepthState(device().CreateDepthState(DepthStateDesc{}));
    device().SetRasterState(device().CreateRasterState(RasterStateDesc{}));
    MarkMetalCallLog();
    ASSERT_EQ(Draw(), 1);
    EXPECT_EQ(Calls("setRenderPipelineState:"), 1u);
    EXPECT_EQ(Calls("setDepthStencilState:"), 1u);
    EXPECT_EQ(Calls("setCullMode:"), 1u);
}
