// One display's Metal buffers on the stand-in: which textures each rendering
// size and sample count makes, what the engine records hold before and
// during a frame, and that the surface lets go of everything it made. The
// stand-in needs an OpenGL ES 3 context.
#include "Classes/DisplaySurfaceMTL.h"
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurface.h"

#include <gtest/gtest.h>

namespace
{
// One row of the table. The sizes and sample count are inputs; the two flags are the expected
// outcome, written out by hand rather than computed. In the rows below, offscreen is true just
// where the target differs from 64x48, and multisample just where the sample count is above 1.
struct SurfaceCaseMTL
{
    const char* name;
    unsigned targetWidth, targetHeight; // the system size is 64x48
    int sampleCount;
    bool offscreen;   // a target texture at the rendering size
    bool multisample; // a multisampled colour target, depth and stencil
};

// Tests below pick rows by index: 0 for the plain native case and 4 for the one that makes every
// kind of texture. Append new rows at the end, or those tests will run on another case.
const SurfaceCaseMTL kSurfaceCasesMTL[] = {
    {"native", 64, 48, 0, false, false},
    {"native, one sample", 64, 48, 1, false, false},
    {"smaller", 32, 24, 0, true, false},
    {"native MSAA", 64, 48, 4, false, true},
    {"smaller MSAA", 32, 24, 4, true, true},
};

// The surface keeps its records as void pointers, so this cast is unchecked. Null comes back as
// null, which is why a record is asserted before its first dereference.
const MetalRenderSurface* RecordOf(void* record) { return static_cast<const MetalRenderSurface*>(record); }

// The create calls receive nothing but the surface, so sizes and sample count must be stored in it
// first. The engine buffers come last because their records point at the colour, depth and stencil
// textures made by the calls before.
void BuildSurfaceMTL(RuvovDisplaySurfaceMTL& surface, MTLDevice* device, const SurfaceCaseMTL& surfaceCase)
{
    InitSurfaceMTL(surface, device);
    surface.systemWidth = 64;
    surface.systemHeight = 48;
    surface.targetWidth = surfaceCase.targetWidth;
    surface.targetHeight = surfaceCase.targetHeight;
    surface.sampleCount = surfaceCase.sampleCount;
    CreateSystemSurfaceMTL(surface);
    CreateTargetSurfaceMTL(surface);
    CreateDepthBufferMTL(surface);
    CreateEngineBuffersMTL(surface);
}

TEST(DisplaySurfaceMTLGLES3, EachSizeAndSampleCountMakesItsTexturesAndRecords)
{
    for (const SurfaceCaseMTL& surfaceCase : kSurfaceCasesMTL)
    {
        SCOPED_TRACE(surfaceCase.name);
        MetalStandInScope scope;
        // Counted once the scope exists and before the surface is built, so the comparison at the
        // end covers what the surface made and not what was already alive.
        const int liveBefore = GetLiveMetalObjectCount();
        {
            RuvovDisplaySurfaceMTL surface;
            BuildSurfaceMTL(surface, scope.device(), surfaceCase);
            EXPECT_EQ(surface.colorFormat, 80u);
            EXPECT_EQ(surface.layer->pixelFormat(), 80u);
            EXPECT_FALSE(surface.layer->framebufferOnly());
            EXPECT_EQ(surface.systemColorTexture, nullptr) << "no drawable between frames";

            // A failed ASSERT returns from the whole test, so the remaining rows of the table are
            // not run after it.
            ASSERT_EQ(surface.targetColorRT != nullptr, surfaceCase.offscreen);
            if (surface.targetColorRT)
            {
                EXPECT_EQ(surface.targetColorRT->width(), surfaceCase.targetWidth);
                EXPECT_EQ(surface.targetColorRT->pixelFormat(), 80u);
                EXPECT_EQ(surface.targetColorRT->label(), "targetColorRT");
            }
            ASSERT_EQ(surface.targetAAColorRT != nullptr, surfaceCase.multisample);
            if (surface.targetAAColorRT)
            {
                EXPECT_EQ(surface.targetAAColorRT->textureType(), NSUInteger(MTLTextureType2DMultisample));
                EXPECT_EQ(surface.targetAAColorRT->sampleCount(), 4u);
                EXPECT_EQ(surface.targetAAColorRT->label(), "targetAAColorRT");
            }
            ASSERT_NE(surface.depthTexture, nullptr);
            ASSERT_NE(surface.stencilTexture, nullptr);
            EXPECT_EQ(surface.depthTexture->pixelFormat(), 252u);
            EXPECT_EQ(surface.stencilTexture->pixelFormat(), 253u);
            // Sample counts 0 and 1 both give single-sample depth and stencil; a count of 4 must
            // match the colour target's, since Metal wants one sample count across a pass's
            // attachments.
            const NSUInteger depthSamples = surfaceCase.multisample ? 4u : 1u;
            EXPECT_EQ(surface.depthTexture->sampleCount(), depthSamples);
            EXPECT_EQ(surface.stencilTexture->sampleCount(), depthSamples);
            EXPECT_EQ(surface.depthTexture->width(), surfaceCase.targetWidth);

            // Before the first frame: the render record holds the target, or
            // nothing when the drawable will be attached at frame start.
            const MetalRenderSurface* color = RecordOf(surface.renderColorBuffer);
            ASSERT_NE(color, nullptr);
            // The multisampled texture takes precedence and the plain target becomes its second
            // texture. Traced through the table: native gives null and null, smaller gives
            // targetColorRT and null, native MSAA gives targetAAColorRT and null, smaller MSAA
            // gives targetAAColorRT and targetColorRT.
            MTLTexture* expectedColor = surface.targetAAColorRT ? surface.targetAAColorRT : surface.targetColorRT;
            EXPECT_EQ(color->texture, expectedColor);
            EXPECT_EQ(color->secondTexture, surface.targetAAColorRT ? surface.targetColorRT : nullptr);
            EXPECT_EQ(RecordOf(surface.renderDepthBuffer)->texture, surface.depthTexture);
            EXPECT_EQ(RecordOf(surface.renderDepthBuffer)->secondTexture, surface.stencilTexture);
            // Separate system records exist just when rendering goes to a texture of its own; at
            // the native size the render records take the drawable themselves.
            EXPECT_EQ(surface.systemColorBuffer != nullptr, surfaceCase.offscreen);
            EXPECT_EQ(surface.systemDepthBuffer != nullptr, surfaceCase.offscreen);

            // A frame: the drawable goes where the engine's pixels end up.
            StartFrameRenderingMTL(surface);
            ASSERT_NE(surface.drawable, nullptr);
            ASSERT_EQ(surface.systemColorTexture, surface.drawable->texture());
            EXPECT_EQ(surface.systemColorTexture->width(), 64u);
            // Offscreen has to be tested first, because smaller MSAA sets both flags: its samples
            // resolve into targetColorRT, and the drawable belongs to the system record, not to
            // the second texture.
            if (surfaceCase.offscreen)
                EXPECT_EQ(RecordOf(surface.systemColorBuffer)->texture, surface.systemColorTexture);
            else if (surfaceCase.multisample)
                EXPECT_EQ(RecordOf(surface.renderColorBuffer)->secondTexture, surface.systemColorTexture)
                    << "resolved straight into the drawable";
            else
                EXPECT_EQ(RecordOf(surface.renderColorBuffer)->texture, surface.systemColorTexture);
            EndFrameRenderingMTL(surface);
            EXPECT_EQ(surface.drawable, nullptr);
            EXPECT_EQ(surface.systemColorTexture, nullptr);

            ShutdownSurfaceMTL(surface);
            EXPECT_EQ(surface.renderColorBuffer, nullptr);
            EXPECT_EQ(surface.layer, nullptr);
        }
        // Autoreleased objects stay alive until their pool drains, so the count is compared after
        // the frame state is shut down and the pool emptied.
        ShutdownMetalFrameState();
        DrainMetalAutoreleasePool();
        EXPECT_EQ(GetLiveMetalObjectCount(), liveBefore) << "every texture, record and the layer are let go";
    }
}

TEST(DisplaySurfaceMTLGLES3, RebuildingTheTargetReplacesItsTextures)
{
    MetalStandInScope scope;
    RuvovDisplaySurfaceMTL surface;
    // Row 4 starts at 32x24 with 4 samples, so both colour targets and the system records exist
    // and the rebuild has something to remove.
    BuildSurfaceMTL(surface, scope.device(), kSurfaceCasesMTL[4]);
    surface.targetWidth = 64;
    surface.targetHeight = 48;
    surface.sampleCount = 0;
    // The system surface is left alone; the rest is rebuilt in the same order as the first time,
    // so that the records pick up the new textures.
    CreateTargetSurfaceMTL(surface);
    CreateDepthBufferMTL(surface);
    CreateEngineBuffersMTL(surface);
    EXPECT_EQ(surface.targetColorRT, nullptr) << "back at the system size";
    EXPECT_EQ(surface.targetAAColorRT, nullptr);
    EXPECT_EQ(surface.depthTexture->sampleCount(), 1u);
    EXPECT_EQ(surface.systemColorBuffer, nullptr);
    EXPECT_EQ(RecordOf(surface.renderColorBuffer)->texture, nullptr) << "the drawable comes at frame start";
    ShutdownSurfaceMTL(surface);
    ShutdownMetalFrameState();
}

TEST(DisplaySurfaceMTLGLES3, WithoutADrawableOrACommandBufferNothingIsPresentedOrCommitted)
{
    MetalStandInScope scope;
    RuvovDisplaySurfaceMTL surface;
    BuildSurfaceMTL(surface, scope.device(), kSurfaceCasesMTL[0]);
    MarkMetalCallLog();
    // No frame was started, so there is no drawable to present.
    PresentMTL(surface);
    TeardownRenderingMTL();
    EXPECT_TRUE(FindMetalCalls("presentDrawable:").empty());
    EXPECT_TRUE(FindMetalCalls("commit").empty());
    EXPECT_TRUE(FindMetalCalls("addCompletedHandler:").empty());
    ShutdownSurfaceMTL(surface);
    ShutdownMetalFrameState();
}

TEST(DisplaySurfaceMTLGLES3, ALayerWithoutADeviceGivesNoDrawableAndTheRecordsHoldNil)
{
    MetalStandInScope scope;
    RuvovDisplaySurfaceMTL surface;
    // Row 0 has no colour target of its own, so the render record's texture can come from nowhere
    // but the drawable. With a null device there is none, and the record must exist yet hold null.
    BuildSurfaceMTL(surface, nullptr, kSurfaceCasesMTL[0]);
    StartFrameRenderingMTL(surface);
    EXPECT_EQ(surface.drawable, nullptr);
    ASSERT_NE(surface.renderColorBuffer, nullptr);
    EXPECT_EQ(RecordOf(surface.renderColorBuffer)->texture, nullptr);
    PresentMTL(surface);
    EXPECT_TRUE(FindMetalCalls("presentDrawable:").empty());
    ShutdownSurfaceMTL(surface);
    ShutdownMetalFrameState();
}
} // namespace
