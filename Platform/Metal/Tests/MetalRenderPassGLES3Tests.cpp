#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalGLContext.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
using Pixel = std::array<uint8_t, 4>;

Pixel PixelAt(const std::vector<uint8_t>& pixels, size_t width, size_t x, size_t y)
{
    // Rows are taken as tightly packed with four bytes a pixel, so `width` must be that of the mip
    // level that was read. Pixel (7, 3) of an 8 by 4 image starts at (3 * 8 + 7) * 4 = 124, the
    // last four of its 128 bytes.
    const uint8_t* p = &pixels[(y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// One pass over `color` with the given actions; ends it at once.
void RunPass(MTLCommandQueue& queue, MTLTexture* color, NSUInteger load, NSUInteger store,
             MTLClearColor clear = {0.0, 1.0, 0.0, 1.0}, MTLTexture* resolve = nullptr, NSUInteger level = 0)
{
    // The descriptor belongs to this function and is released at the end; the command buffer and
    // the encoder come from the queue and are not released here.
    auto* pass = new MTLRenderPassDescriptor();
    MTLRenderPassColorAttachmentDescriptor* attachment = pass->colorAttachments()->objectAtIndexedSubscript(0);
    attachment->setTexture(color);
    attachment->setLevel(level);
    attachment->setLoadAction(load);
    attachment->setStoreAction(store);
    attachment->setClearColor(clear);
    attachment->setResolveTexture(resolve);
    MTLCommandBuffer* commands = queue.commandBuffer();
    MTLRenderCommandEncoder* encoder = commands->renderCommandEncoderWithDescriptor(pass);
    // A failed ASSERT returns from this helper only, not from the calling test, and needs a void
    // function.
    ASSERT_NE(encoder, nullptr);
    EXPECT_TRUE(encoder->HasCompleteFramebuffer());
    encoder->endEncoding();
    commands->commit();
    pass->release();
}

// Bytes of a full-range clear: 1.0 becomes 255. Green is what RunPass's default clear colour
// gives, so tests that pass no colour compare with it.
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
// What a target is expected to hold once its contents are undefined. It differs from both clear
// colours, so kept contents can't be mistaken for it.
constexpr Pixel kPattern{255, 0, 255, 255};
} // namespace

// The passes build on each other: each starts from what the one before left in the same texture,
// so their order matters.
TEST(MetalRenderPassGLES3, LoadActionsClearKeepOrShowThePattern)
{
    MetalStandInScope scope;
    MTLTexture* target = scope.NewTexture(MTLPixelFormatRGBA8Unorm, 8, 4);
    ASSERT_NE(target, nullptr);
    RunPass(*scope.queue(), target, MTLLoadActionClear, MTLStoreActionStore);
    // (7, 3) is the last pixel, so the clear has to reach the far corner.
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target), 8, 7, 3), kGreen);
    RunPass(*scope.queue(), target, MTLLoadActionLoad, MTLStoreActionStore);
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target), 8, 0, 0), kGreen) << "load keeps the contents";
    // The texture still holds green here, so reading the pattern shows that the don't-care load
    // replaced it.
    RunPass(*scope.queue(), target, MTLLoadActionDontCare, MTLStoreActionStore);
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target), 8, 3, 1), kPattern);
    // This pass clears to green, but its store action discards the result, so green must not come
    // back.
    RunPass(*scope.queue(), target, MTLLoadActionClear, MTLStoreActionDontCare);
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target), 8, 3, 1), kPattern) << "a don't-care store keeps nothing";
    target->release();
}

TEST(MetalRenderPassGLES3, MultisampleResolveFillsTheResolveTexture)
{
    MetalStandInScope scope;
    // The fourth argument asks for four samples. Such a target is a renderbuffer here, so the test
    // looks at its colour through the resolve texture.
    MTLTexture* msaa = scope.NewTexture(MTLPixelFormatRGBA8Unorm, 4, 4, 4);
    MTLTexture* resolve = scope.NewTexture(MTLPixelFormatRGBA8Unorm, 4, 4);
    ASSERT_NE(msaa, nullptr);
    ASSERT_NE(resolve, nullptr);
    EXPECT_TRUE(msaa->IsRenderbuffer());
    // Nothing else writes to `resolve`, and blue is not the default clear colour, so a blue pixel
    // can only come from resolving this pass.
    RunPass(*scope.queue(), msaa, MTLLoadActionClear, MTLStoreActionMultisampleResolve, {0.0, 0.0, 1.0, 1.0},
            resolve);
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*resolve), 4, 2, 2), kBlue);
    msaa->release();
    resolve->release();
}

TEST(MetalRenderPassGLES3, BlitGeneratesMipLevelsFromTheFirst)
{
    MetalStandInScope scope;
    // One sample and four levels: 8, 4, 2 and 1 pixels wide.
    MTLTexture* target = scope.NewTexture(MTLPixelFormatRGBA8Unorm, 8, 8, 1, 4);
    ASSERT_NE(target, nullptr);
    RunPass(*scope.queue(), target, MTLLoadActionClear, MTLStoreActionStore, {0.0, 0.0, 1.0, 1.0});
    // Level 2 gets a colour of its own first. Without it, the later blue could not be told from
    // contents that were there before the blit.
    RunPass(*scope.queue(), target, MTLLoadActionClear, MTLStoreActionStore, {0.0, 1.0, 0.0, 1.0}, nullptr, 2);
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target, 2), 2, 1, 1), kGreen);
    MTLCommandBuffer* commands = scope.queue()->commandBuffer();
    MTLBlitCommandEncoder* blit = commands->blitCommandEncoder();
    blit->generateMipmapsForTexture(target);
    // No commit follows, unlike in RunPass, so the checks below expect the blit to have taken
    // effect by the end of encoding.
    blit->endEncoding();
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target, 2), 2, 1, 1), kBlue) << "level 2 rebuilt from level 0";
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target, 3), 1, 0, 0), kBlue);
    target->release();
}

TEST(MetalRenderPassGLES3, RowsKeepTheFrameworksOrderAndChannelOrder)
{
    MetalStandInScope scope;
    // Both formats get the same bytes and must return them unchanged, since upload and read-back
    // both use the texture's own channel order.
    for (NSUInteger format : {NSUInteger(MTLPixelFormatRGBA8Unorm), NSUInteger(MTLPixelFormatBGRA8Unorm)})
    {
        MTLTexture* texture = scope.NewTexture(format, 2, 2);
        ASSERT_NE(texture, nullptr);
        // Row 0 (the top) red-ish, row 1 distinct; a padded row stride.
        const uint8_t rows[2][12] = {{10, 20, 30, 40, 11, 21, 31, 41, 0, 0, 0, 0},
                                     {50, 60, 70, 80, 51, 61, 71, 81, 0, 0, 0, 0}};
        // The stride of 12 is 8 bytes of pixels and 4 of padding. If it were ignored, row 1 would
        // start at byte 8 and pixel (1, 1) would read 50, 60, 70, 80 instead of 51, 61, 71, 81.
        texture->replaceRegion(MTLRegionMake2D(0, 0, 2, 2), 0, rows, 12);
        const std::vector<uint8_t> pixels = ReadMetalTexturePixels(*texture);
        EXPECT_EQ(PixelAt(pixels, 2, 0, 0), (Pixel{10, 20, 30, 40})) << format;
        EXPECT_EQ(PixelAt(pixels, 2, 1, 1), (Pixel{51, 61, 71, 81})) << format;
        texture->release();
    }
}

TEST(MetalRenderPassGLES3, BGRAClearsReadBackInBGRAOrder)
{
    MetalStandInScope scope;
    MTLTexture* target = scope.NewTexture(MTLPixelFormatBGRA8Unorm, 2, 2);
    ASSERT_NE(target, nullptr);
    RunPass(*scope.queue(), target, MTLLoadActionClear, MTLStoreActionStore, {1.0, 0.0, 0.0, 1.0});
    // The clear colour is given as red, green, blue, alpha whatever the format; in BGRA memory
    // opaque red is 0, 0, 255, 255.
    EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target), 2, 0, 0), (Pixel{0, 0, 255, 255}));
    target->release();
}

TEST(MetalRenderPassGLES3, DepthAndSeparateStencilFormOnePass)
{
    MetalStandInScope scope;
    MTLTexture* color = scope.NewTexture(MTLPixelFormatRGBA8Unorm, 4, 4);
    MTLTexture* depth = scope.NewTexture(MTLPixelFormatDepth32Float, 4, 4);
    MTLTexture* stencil = scope.NewTexture(MTLPixelFormatStencil8, 4, 4);
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(stencil, nullptr);
    // Built by hand because RunPass sets only the colour attachment. Depth and stencil are two
    // textures here, and the pass must still get a complete framebuffer.
    auto* pass = new MTLRenderPassDescriptor();
    pass->colorAttachments()->objectAtIndexedSubscript(0)->setTexture(color);
    pass->depthAttachment()->setTexture(depth);
    pass->depthAttachment()->setLoadAction(MTLLoadActionClear);
    pass->stencilAttachment()->setTexture(stencil);
    pass->stencilAttachment()->setLoadAction(MTLLoadActionClear);
    MTLRenderCommandEncoder* encoder = scope.queue()->commandBuffer()->renderCommandEncoderWithDescriptor(pass);
    EXPECT_TRUE(encoder->HasCompleteFramebuffer());
    // No viewport was set, so this is the encoder's initial one, which spans the 4-pixel
    // attachments.
    EXPECT_EQ(encoder->Viewport().width, 4.0);
    encoder->endEncoding();
    pass->release();
    color->release();
    depth->release();
    stencil->release();
}

TEST(MetalRenderPassGLES3, NestedScopesKeepTheContextAndTheOuterOneRestoresTheCaller)
{
    MetalStandInScope standIn;
    std::string error;
    std::unique_ptr<HeadlessContextGLES> caller = HeadlessContextGLES::Create(3, error);
    ASSERT_NE(caller, nullptr) << error;
    // The cast gives both list elements the type void*; a bare nullptr would leave the list
    // without a common type.
    for (void* callerHandle : {caller->Handle(), static_cast<void*>(nullptr)})
    {
        SCOPED_TRACE(callerHandle ? "a caller context" : "no caller context");
        HeadlessContextGLES::MakeHandleCurrent(callerHandle);
        void* standInHandle = nullptr;
        {
            const MetalGLScope outer;
            ASSERT_TRUE(outer);
            standInHandle = HeadlessContextGLES::CurrentHandle();
            // With no caller context this also shows that the scope made one current, as the
            // handle can't be null.
            EXPECT_NE(standInHandle, callerHandle);
            {
                const MetalGLScope inner;
                EXPECT_TRUE(inner);
                EXPECT_EQ(HeadlessContextGLES::CurrentHandle(), standInHandle);
            }
            EXPECT_EQ(HeadlessContextGLES::CurrentHandle(), standInHandle) << "the inner scope leaves it current";
            // The stand-in still draws inside the outer scope after the inner one.
            MTLTexture* target = standIn.NewTexture(MTLPixelFormatRGBA8Unorm, 2, 2);
            ASSERT_NE(target, nullptr);
            const uint8_t rows[16] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
            // Four blue pixels in two rows of 8 bytes, without padding.
            target->replaceRegion(MTLRegionMake2D(0, 0, 2, 2), 0, rows, 8);
            EXPECT_EQ(PixelAt(ReadMetalTexturePixels(*target), 2, 1, 1), kBlue);
            target->release();
        }
        // The outer scope has ended by now, so the caller's context, or none at all in the second
        // round, must be current again.
        EXPECT_EQ(HeadlessContextGLES::CurrentHandle(), callerHandle);
    }
}
