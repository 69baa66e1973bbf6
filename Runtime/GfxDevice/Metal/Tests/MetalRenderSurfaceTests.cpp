// Render surfaces of the Metal device and its read-backs on the stand-in.
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalReadback.h"
#include "Platform/Metal/MetalStates.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalSamplerCache.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

namespace
{
// Checks how render surfaces get their textures and texture IDs, who frees them, and how their
// pixels come back to the CPU. Most surfaces come from the Color helper and are recorded in a list
// that TearDown destroys. Target sets a surface and clears it, which leaves an encoder open for
// the read-back and grab tests. A read-back uses up the frame's command buffer, so tests that call
// it directly put in a new one at the end.
class MetalRenderSurfacesGLES3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scope.StartFrame(1);
        device().BeginFrame();
    }
    void TearDown() override
    {
        // Runs while the scope member, and with it the device, is still alive. Each surface may
        // appear once, and a test that destroys a surface itself must keep it out of this list.
        for (RenderSurfaceBase* surface : made)
            device().DestroyRenderSurface(surface);
    }
    GfxDeviceMetal& device() { return scope.device(); }
    // The defaults give a single-sampled surface without a texture ID. Its texture may be null for
    // a format Metal can't render to, so tests check that before using it.
    MetalRenderSurface& Color(int width, int height, int samples = 1, uint32_t flags = 0, int format = 7,
                              TextureID id = 0)
    {
        RenderSurfaceBase* surface =
            device().CreateRenderColorSurface(id, width, height, samples, 0, 2, format, flags);
        made.push_back(surface);
        return *static_cast<MetalRenderSurface*>(surface);
    }
    // The clear directly follows the change of targets, so it opens the pass and becomes its load
    // action. An encoder is open when this returns.
    void Target(MetalRenderSurface& color, const ColorRGBAf& clear)
    {
        RenderSurfaceBase* colors[1] = {&color};
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
        device().Clear(kGfxClearColor, clear, 1.0f, 0);
    }
    // Row r (from the top) filled with value r * 10 + 1 in every channel.
    static void FillRows(MTLTexture& texture, int width, int height)
    {
        // Tightly packed rows of four bytes per pixel, so the texture must have such a format. The
        // values fit a byte up to row 25, which gives 251.
        std::vector<uint8_t> rows(size_t(width) * height * 4);
        for (int r = 0; r < height; ++r)
            std::fill(rows.begin() + size_t(r) * width * 4, rows.begin() + size_t(r + 1) * width * 4,
                      uint8_t(r * 10 + 1));
        // Writes level 0 from the CPU, without an encoder or the command buffer, so it can be used
        // at any point of a test.
        texture.replaceRegion(MTLRegionMake2D(0, 0, NSUInteger(width), NSUInteger(height)), 0, rows.data(),
                              NSUInteger(width) * 4);
    }

    MetalDeviceTestScope scope;
    std::vector<RenderSurfaceBase*> made;
};
} // namespace

TEST_F(MetalRenderSurfacesGLES3, ColourSurfacesFollowTheFormatTableAndBindTheirTextureID)
{
    MetalRenderSurface& plain = Color(8, 4, 1, 0, 7, 300);
    ASSERT_NE(plain.texture, nullptr);
    EXPECT_EQ(plain.texture->pixelFormat(), NSUInteger(MTLPixelFormatRGBA8Unorm));
    EXPECT_EQ(plain.secondTexture, nullptr);
    EXPECT_EQ(GetMetalTextureForTextureID(300), plain.texture);
    // Format 0 is stored as BGRA, while format 7 above is RGBA; the flag picks the sRGB variant.
    MetalRenderSurface& srgb = Color(8, 4, 1, RenderSurfaceBase::kSRGB, 0);
    EXPECT_EQ(srgb.texture->pixelFormat(), NSUInteger(MTLPixelFormatBGRA8Unorm_sRGB));
    EXPECT_EQ(GetMetalRenderTexturePixelFormat(16, true), 11u);
    // 0 is Metal's invalid pixel format and tells the caller that no texture can be made.
    EXPECT_EQ(GetMetalRenderTexturePixelFormat(21, false), 0u);

    // Four samples: a multisampled target and a single-sample resolve texture.
    MetalRenderSurface& msaa = Color(8, 4, 4);
    ASSERT_NE(msaa.texture, nullptr);
    ASSERT_NE(msaa.secondTexture, nullptr);
    EXPECT_EQ(msaa.texture->sampleCount(), 4u);
    EXPECT_EQ(msaa.texture->textureType(), NSUInteger(MTLTextureType2DMultisample));
    EXPECT_EQ(msaa.secondTexture->sampleCount(), 1u);
    EXPECT_EQ(msaa.secondTexture->textureType(), NSUInteger(MTLTextureType2D));
    EXPECT_EQ(msaa.secondTexture->width(), 8u);
    EXPECT_EQ(msaa.secondTexture->pixelFormat(), msaa.texture->pixelFormat());
    // Sample counts are brought into range rather than refused: 9 comes down to 4, and -1 goes up
    // to 1.
    EXPECT_EQ(Color(8, 4, 9).samples, 4);
    EXPECT_EQ(Color(8, 4, -1).samples, 1);
}

TEST_F(MetalRenderSurfacesGLES3, UnsupportedFormatsAndDepthFormatZeroMakeNoTextureAndLogNothing)
{
    LogCapture log;
    // An unsupported format still gives a surface object, so callers get a pointer back and must
    // look at its texture.
    MetalRenderSurface& none = Color(8, 4, 1, 0, 1, 301);
    EXPECT_EQ(none.texture, nullptr);
    EXPECT_EQ(FindMetalTextureEntry(301), nullptr) << "the texture ID is not bound";
    RenderSurfaceBase* depth = device().CreateRenderDepthSurface(0, 8, 4, 1, 2, 0, 0);
    made.push_back(depth);
    EXPECT_EQ(static_cast<MetalRenderSurface*>(depth)->texture, nullptr);
    EXPECT_TRUE(log.Empty()) << log.Text();

    // Depth format 2 brings stencil. It lives in a texture of its own, stored in secondTexture,
    // the member that holds the resolve texture on a multisampled colour surface.
    RenderSurfaceBase* stencil = device().CreateRenderDepthSurface(0, 8, 4, 1, 2, 2, 0);
    made.push_back(stencil);
    const auto& withStencil = *static_cast<MetalRenderSurface*>(stencil);
    ASSERT_NE(withStencil.texture, nullptr);
    EXPECT_EQ(withStencil.isColor, 0);
    EXPECT_EQ(withStencil.texture->pixelFormat(), NSUInteger(MTLPixelFormatDepth32Float));
    ASSERT_NE(withStencil.secondTexture, nullptr);
    EXPECT_EQ(withStencil.secondTexture->pixelFormat(), NSUInteger(MTLPixelFormatStencil8));
}

TEST_F(MetalRenderSurfacesGLES3, WrappersKeepNoTextureIDAndGetNoTexture)
{
    // With true as the last field the surface is external and the four samples asked for become 1.
    // Below, with false, the count 3 is kept as given.
    MetalRenderSurface* wrapper = CreateMetalRenderSurface(true, {16, 8, 4, true});
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(IsMetalSurfaceExternal(*wrapper));
    EXPECT_EQ(wrapper->samples, 1);
    EXPECT_EQ(wrapper->textureID, 0u);
    EXPECT_EQ(wrapper->texture, nullptr);
    EXPECT_EQ(wrapper->ownedElsewhere, 1);
    // Initialises the same object a second time; it is not a second surface, so the one destroy
    // call below is enough.
    MetalRenderSurface& surface = *InitMetalRenderSurface(wrapper, true, 77, 0, {16, 8, 3, false});
    EXPECT_EQ(surface.textureID, 77u);
    EXPECT_EQ(surface.samples, 3);
    EXPECT_FALSE(IsMetalSurfaceExternal(surface));
    DestroyMetalRenderSurface(wrapper);

    // An outside texture without a surface gets a new texture ID.
    MTLTexture* outside = scope.standIn().NewTexture(MTLPixelFormatBGRA8Unorm, 4, 4);
    // Without a surface to take an ID from, a new one is made. A null texture gets no ID and
    // returns 0.
    const TextureID id = RegisterExternalMetalTexture(nullptr, outside);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetMetalTextureForTextureID(id), outside);
    EXPECT_EQ(RegisterExternalMetalTexture(nullptr, nullptr), 0u);
    // The entry goes before the texture is released, so the table doesn't hold on to a texture
    // that may be gone.
    ReleaseMetalTextureEntry(id);
    outside->release();
}

TEST_F(MetalRenderSurfacesGLES3, DestroyKeepsSurfacesOwnedElsewhereAndDropsTheTextureIDOfOthers)
{
    // Created directly and not through Color, because the test destroys it itself and TearDown
    // would otherwise do so a second time.
    RenderSurfaceBase* surface = device().CreateRenderColorSurface(310, 4, 4, 1, 0, 2, 7, 0);
    ASSERT_NE(GetMetalTextureForTextureID(310), nullptr);
    device().DestroyRenderSurface(surface);
    EXPECT_EQ(FindMetalTextureEntry(310), nullptr);
    // A null surface is accepted and ignored.
    device().DestroyRenderSurface(nullptr);
    MetalRenderSurface& kept = Color(4, 4);
    kept.ownedElsewhere = 1;
    device().DestroyRenderSurface(&kept);
    EXPECT_NE(kept.texture, nullptr) << "still alive";
    // Hands the surface back to the device. With the mark still set, TearDown would skip it and
    // leave its texture behind.
    kept.ownedElsewhere = 0;
}

TEST_F(MetalRenderSurfacesGLES3, ReadBackCountsRowsFromTheBottom)
{
    MetalRenderSurface& surface = Color(4, 4);
    FillRows(*surface.texture, 4, 4);
    ImageReference image;
    auto whole = ReadMetalRenderTargetPixels(image, surface, 0, 0, 4, 4);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGBA32);
    EXPECT_EQ(image.GetRowBytes(), 16);
    EXPECT_EQ(image.GetRowPtr(0)[0], 1);  // rows stay top-down as stored
    EXPECT_EQ(image.GetRowPtr(3)[0], 31);
    // One row at y = 1 from the bottom is the third row from the top.
    auto row = ReadMetalRenderTargetPixels(image, surface, 0, 1, 4, 1);
    // Row y from the bottom is row height - 1 - y from the top: 4 - 1 - 1 = 2, and FillRows gave
    // that row 2 * 10 + 1 = 21.
    EXPECT_EQ(image.GetRowPtr(0)[0], 21);
    // The read-back waits for the command buffer to complete, and a committed buffer takes no more
    // work. The rest of the frame needs a new one.
    ReplaceMetalCommandBuffer();
}

TEST_F(MetalRenderSurfacesGLES3, MultisampledSurfacesReadTheirResolveTexture)
{
    MetalRenderSurface& surface = Color(4, 4, 4);
    // Only the resolve texture gets the pattern, so finding 21 in row 2 proves which texture was
    // read.
    FillRows(*surface.secondTexture, 4, 4);
    ImageReference image;
    auto pixels = ReadMetalRenderTargetPixels(image, surface, 0, 0, 4, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(image.GetRowPtr(2)[1], 21);
    ReplaceMetalCommandBuffer();
}

TEST_F(MetalRenderSurfacesGLES3, AutoMipSurfacesGenerateTheirLevelsBeforeAReadBack)
{
    const uint32_t flags = RenderSurfaceBase::kMipmapped | RenderSurfaceBase::kAutoMips;
    MetalRenderSurface& surface = Color(16, 8, 1, flags);
    EXPECT_EQ(surface.texture->mipmapLevelCount(), NSUInteger(CalculateMipMapCount3D(16, 8, 1)));
    // Leaves the pass open on purpose. The read-back has to end it, which generates the levels,
    // and then wait for the GPU.
    Target(surface, {1, 0, 0, 1});
    MarkMetalCallLog();
    ImageReference image;
    auto pixels = ReadMetalRenderTargetPixels(image, surface, 0, 0, 16, 8);
    const auto& log = MetalCallsSinceMark();
    ASSERT_GE(log.size(), 3u);
    // Both start past the end of the log. If no mip call is found, mips keeps that value and the
    // comparison below fails.
    size_t mips = log.size(), commit = log.size();
    for (size_t i = 0; i < log.size(); ++i)
    {
        if (log[i].selector == "generateMipmapsForTexture:" && mips == log.size())
            mips = i;
        if (log[i].selector == "waitUntilCompleted")
            commit = i;
    }
    EXPECT_LT(mips, commit) << "mips first, then the wait";
    EXPECT_EQ(image.GetRowPtr(4)[0], 255) << "the clear reached the read-back";
    ReplaceMetalCommandBuffer();
}

TEST_F(MetalRenderSurfacesGLES3, ScreenshotsComeAsRGBARowsFromTheBottom)
{
    RenderSurfaceBase* colors[1] = {device().GetBackBufferColorSurface()};
    device().SetRenderTargets(1, colors, nullptr, 0, 0);
    device().Clear(kGfxClearColor, {1.0f, 0.0f, 0.5f, 1.0f}, 1.0f, 0);
    auto& back = *static_cast<MetalRenderSurface*>(colors[0]);
    // The clear must be in the texture before the green row is written, since that row has to
    // survive it.
    EndCurrentMetalRenderPass();
    // The top row of the back buffer becomes the last row of the screenshot.
    std::vector<uint8_t> topRow(size_t(back.width) * 4);
    for (int x = 0; x < back.width; ++x)
    {
        // Green has the same bytes in BGRA and RGBA, so this row tests the row order alone. The
        // red and blue of the clear test the channel order.
        const uint8_t bgra[4] = {0, 255, 0, 255};
        std::copy(bgra, bgra + 4, topRow.begin() + x * 4);
    }
    back.texture->replaceRegion(MTLRegionMake2D(0, 0, NSUInteger(back.width), 1), 0, topRow.data(),
                                NSUInteger(back.width) * 4);
    const int w = back.width, h = back.height;
    std::vector<uint8_t> shot(size_t(w) * h * 4);
    ASSERT_TRUE(device().CaptureScreenshot(0, 0, w, h, shot.data()));
    EXPECT_EQ(shot[0], 255);
    EXPECT_EQ(shot[1], 0);
    // 0.5 * 255 = 127.5 can round to 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR(shot[2], 128, 1);
    // The last row starts at (h - 1) * w * 4 bytes and must hold the top row of the back buffer.
    const uint8_t* last = &shot[size_t(h - 1) * w * 4];
    EXPECT_EQ(last[0], 0);
    EXPECT_EQ(last[1], 255);
    EXPECT_NE(GetCurrentMetalCommandBuffer(), nullptr) << "a new command buffer for the rest of the frame";
    // Capturing used up the old command buffer. This one has to be untouched, so that later passes
    // can still be encoded into it.
    EXPECT_EQ(GetCurrentMetalCommandBuffer()->status(), NSUInteger(MTLCommandBufferStatusNotEnqueued));
}

TEST_F(MetalRenderSurfacesGLES3, GrabCopiesTheCurrentTargetOnlyWhileAnEncoderIsOpen)
{
    MetalRenderSurface& source = Color(4, 4);
    MetalRenderSurface& destination = Color(4, 4);
    MetalRenderSurface& half = Color(4, 4, 1, 0, 2);
    FillRows(*destination.texture, 4, 4);
    MarkMetalCallLog();
    device().GrabIntoRenderTexture(&destination, nullptr, 0, 0, 4, 4);
    EXPECT_TRUE(MetalCallsSinceMark().empty()) << "no encoder: nothing happens";

    Target(source, {0, 1, 0, 1});
    device().GrabIntoRenderTexture(&destination, nullptr, 1, 1, 2, 2);
    // The copy ends the open pass but keeps the targets, so the next draw begins a pass on them
    // again.
    EXPECT_EQ(GetMetalFrameState().passState, kMetalPassPending);
    EXPECT_EQ(FindMetalCalls("copyFromTexture:sourceSlice:sourceLevel:sourceOrigin:sourceSize:toTexture:"
                             "destinationSlice:destinationLevel:destinationOrigin:")
                  .size(),
              1u);
    EndCurrentMetalRenderPass();
    const std::vector<uint8_t> copied = ReadMetalTexturePixels(*destination.texture);
    EXPECT_EQ(copied[1], 255) << "the grabbed corner is green";
    // Byte (3 * 4 + 3) * 4 = 60 is the red of pixel (3, 3). The copy filled the 2 by 2 corner at
    // the origin, so this pixel keeps 3 * 10 + 1 = 31 from FillRows.
    EXPECT_EQ(copied[(3 * 4 + 3) * 4 + 0], 31) << "outside the copy the old rows stay";

    // Another format goes through a read-back into half floats.
    Target(source, {0, 1, 0, 1});
    MarkMetalCallLog();
    device().GrabIntoRenderTexture(&half, nullptr, 0, 0, 4, 4);
    // A Metal texture copy needs matching formats, so the pixels go through the CPU: wait for the
    // GPU, convert, then upload with one replaceRegion call.
    EXPECT_EQ(FindMetalCalls("waitUntilCompleted").size(), 1u);
    EXPECT_EQ(FindMetalCalls("replaceRegion:mipmapLevel:slice:withBytes:bytesPerRow:bytesPerImage:").size(), 1u);
    EXPECT_NE(GetCurrentMetalCommandBuffer(), nullptr);
}

TEST_F(MetalRenderSurfacesGLES3, ShadowMapsAreSampledWithADepthCompare)
{
    RenderSurfaceBase* map = device().CreateRenderDepthSurface(320, 8, 8, 1, 2, 1, RenderSurfaceBase::kShadowCompare);
    made.push_back(map);
    const MetalTextureEntry* entry = FindMetalTextureEntry(320);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->sampler.flags & kMetalSamplerCompareDepth, kMetalSamplerCompareDepth);
    // Changes the ordinary sampler settings through the texture ID. The compare bit belongs to the
    // surface and must survive, or shadow lookups would lose their depth test.
    device().SetTextureParams(320, 2, 1, 1, 0, false, 0);
    EXPECT_EQ(entry->sampler.flags & kMetalSamplerCompareDepth, kMetalSamplerCompareDepth) << "params keep the bit";
    MTLSamplerState* sampler = GetMetalSamplerState(device().GetSamplerCache(), entry->sampler);
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->Description().compareFunction(), NSUInteger(MTLCompareFunctionLessEqual));
    // Differs from the shadow map only in its ID and the missing flag, so the compare bit comes
    // from the flag and not from the depth format.
    RenderSurfaceBase* plain = device().CreateRenderDepthSurface(321, 8, 8, 1, 2, 1, 0);
    made.push_back(plain);
    EXPECT_EQ(FindMetalTextureEntry(321)->sampler.flags & kMetalSamplerCompareDepth, 0);
}
