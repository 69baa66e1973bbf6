// The Metal device's textures on the stand-in: entries in the texture-ID
// map, uploads with conversion, mip skipping and the too-large stand-in,
// the sampler cache and binds.
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalStates.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalSamplerCache.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntry.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Tests that only upload or look up textures use the device as the scope provides it, while those
// that check binds call OpenPass first, since binds are recorded on an open pass's encoder. The
// tests mostly observe the device through the log of Metal calls, the texture-ID map and the
// pixels read back.
class MetalTexturesGLES3 : public ::testing::Test
{
protected:
    GfxDeviceMetal& device() { return scope.device(); }
    // Opens a pass so binds reach an encoder.
    void OpenPass()
    {
        scope.StartFrame(1);
        device().BeginFrame();
        RenderSurfaceBase* colors[1] = {&target};
        device().SetRenderTargets(1, colors, nullptr, 0, 0);
        device().Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    }
    // Fills a buffer for the whole chain with bytes of i * 7 + seed, cut to 8 bits: 1, 8, 15 and
    // so on with the default seed. Neighbouring bytes differ, so a swapped channel or a wrong
    // offset shows up when pixels are compared.
    std::vector<uint8_t> MipChain(int width, int height, int format, int levels, uint8_t seed = 1)
    {
        std::vector<uint8_t> data(size_t(CalculateMipChainSize(width, height, format, levels)));
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 7 + seed);
        return data;
    }

    // The scope comes first because the target's initialiser calls it.
    MetalDeviceTestScope scope;
    MetalRenderSurface& target = scope.NewColorSurface(4, 4);
};

// A result of 0 means that no allocation is recorded under this ID, which is how the tests check
// that deleting a texture also drops its record.
size_t RecordedBytes(TextureID texture)
{
    size_t size = 0;
    const void* owner = nullptr;
    return FindExternalGfxAllocation(uint32_t(texture), &size, &owner) ? size : 0;
}
} // namespace

TEST_F(MetalTexturesGLES3, AnRGB24MipChainBecomesRGBA8WithEveryLevelConvertedAndItsSizeRecorded)
{
    const TextureID id = 41;
    // Nine levels are the full chain from 256 down to 1.
    const auto data = MipChain(256, 256, kTexFormatRGB24, 9);
    // The mark limits the later searches to calls made after it, so set-up work does not add to
    // the counts.
    MarkMetalCallLog();
    device().UploadTexture2D(id, 2, data.data(), int(data.size()), 256, 256, kTexFormatRGB24, 9, 0, 0, 0, 0);
    MTLTexture* texture = GetMetalTextureForTextureID(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelFormat(), NSUInteger(MTLPixelFormatRGBA8Unorm));
    EXPECT_EQ(texture->mipmapLevelCount(), 9u);
    // Level 0 takes 256 * 256 * 4 = 262144 bytes after conversion, and the chain is recorded as
    // 1.33 times that, cut to 348651. It is an estimate, not the sum of the levels, which would be
    // 349524.
    EXPECT_EQ(RecordedBytes(id), size_t(1.33 * 262144));
    const auto writes = FindMetalCalls("replaceRegion:mipmapLevel:slice:withBytes:bytesPerRow:bytesPerImage:");
    ASSERT_EQ(writes.size(), 9u);
    // The arguments are x, y, width, height, level, slice, bytes per row and bytes per image. Four
    // bytes a texel give 1024 per row here and 4 for the 1x1 level, where three-byte source rows
    // would give 768 and 3.
    EXPECT_EQ(writes[0].arguments, "0 0 256 256 0 0 1024 262144");
    EXPECT_EQ(writes[8].arguments, "0 0 1 1 8 0 4 4");
    // Level 0 and the last level hold the source's bytes with alpha 255.
    const std::vector<uint8_t> top = ReadMetalTexturePixels(*texture);
    // The picks are the first two pixels, the end of the first row and the end of the image.
    // Source pixels are 3 bytes apart and converted ones 4, so pixel 1 goes from bytes 3 to 5 to
    // bytes 4 to 7; a wrong step shows from there on.
    for (int pixel : {0, 1, 255, 256 * 256 - 1})
    {
        EXPECT_EQ(top[size_t(pixel) * 4 + 0], data[size_t(pixel) * 3 + 0]) << pixel;
        EXPECT_EQ(top[size_t(pixel) * 4 + 2], data[size_t(pixel) * 3 + 2]) << pixel;
        EXPECT_EQ(top[size_t(pixel) * 4 + 3], 255) << pixel;
    }
    // The size of the first eight levels is also the offset at which level 8 starts in the packed
    // source.
    const size_t lastLevel = size_t(CalculateMipChainSize(256, 256, kTexFormatRGB24, 8));
    const std::vector<uint8_t> last = ReadMetalTexturePixels(*texture, 8);
    EXPECT_EQ(last[1], data[lastLevel + 1]);
    device().DeleteTexture(id);
    EXPECT_EQ(GetMetalTextureForTextureID(id), nullptr);
    EXPECT_EQ(RecordedBytes(id), 0u);
}

TEST_F(MetalTexturesGLES3, APVRTCCubeKeepsLevelsDownTo16AndWritesThemWithoutRowBytes)
{
    const TextureID id = 42;
    // One face holds all seven levels from 64 down to 1, and the six faces follow each other in
    // the data. The levels that are not kept still count in this distance between faces.
    const int faceBytes = CalculateMipChainSize(64, 64, kTexFormatPVRTC_RGB4, 7);
    std::vector<uint8_t> data(size_t(faceBytes) * 6, 0x33);
    MarkMetalCallLog();
    device().UploadTextureCube(id, data.data(), int(data.size()), faceBytes, 64, kTexFormatPVRTC_RGB4, 7, 0, 0);
    MTLTexture* texture = GetMetalTextureForTextureID(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->textureType(), NSUInteger(MTLTextureTypeCube));
    EXPECT_EQ(texture->pixelFormat(), NSUInteger(MTLPixelFormatPVRTC_RGB_4BPP));
    // Levels of 64, 32 and 16 are kept; 8, 4, 2 and 1 are dropped although the source has them.
    EXPECT_EQ(texture->mipmapLevelCount(), 3u);
    const auto writes = FindMetalCalls("replaceRegion:mipmapLevel:slice:withBytes:bytesPerRow:bytesPerImage:");
    // Three levels for each of six faces make 18 writes. They go face by face, so write 17 = 5 * 3
    // + 2 is level 2 of face 5. Row and image bytes are 0 because Metal takes PVRTC data without a
    // row pitch.
    ASSERT_EQ(writes.size(), 18u);
    EXPECT_EQ(writes[0].arguments, "0 0 64 64 0 0 0 0");
    EXPECT_EQ(writes[1].arguments, "0 0 32 32 1 0 0 0");
    EXPECT_EQ(writes[2].arguments, "0 0 16 16 2 0 0 0");
    EXPECT_EQ(writes[17].arguments, "0 0 16 16 2 5 0 0");
    // Sampled as the don't-care colour: the stand-in does not decode PVRTC.
    const std::vector<uint8_t> pixels = ReadMetalTexturePixels(*texture);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 255);
    // A 64x64 face at 4 bits a pixel is 2048 bytes, and 1.33 times that is cut to 2723 before the
    // six faces are multiplied in, giving 16338. Cutting after the multiplication would give
    // 16343.
    EXPECT_EQ(RecordedBytes(id), 6 * size_t(1.33 * CalculateImageSize(64, 64, kTexFormatPVRTC_RGB4)));
    device().DeleteTexture(id);
}

TEST_F(MetalTexturesGLES3, A3DTextureWritesEachSliceAtItsDepth)
{
    const TextureID id = 43;
    // This slice only supplies a size: 2 * 2 * 4 = 16 bytes. Slice z of the volume therefore
    // starts at byte z * 16.
    const auto data = MipChain(2, 2, kTexFormatRGBA32, 1);
    std::vector<uint8_t> volume(data.size() * 3, 0);
    for (int z = 0; z < 3; ++z)
        volume[size_t(z) * data.size()] = uint8_t(10 * (z + 1));
    MarkMetalCallLog();
    device().UploadTexture3D(id, volume.data(), int(volume.size()), 2, 2, 3, kTexFormatRGBA32, 1, 0);
    ASSERT_NE(GetMetalTextureForTextureID(id), nullptr);
    EXPECT_EQ(GetMetalTextureForTextureID(id)->textureType(), NSUInteger(MTLTextureType3D));
    const auto writes = FindMetalCalls("replaceRegion:mipmapLevel:slice:withBytes:bytesPerRow:bytesPerImage:");
    ASSERT_EQ(writes.size(), 3u);
    // Rows are 2 * 4 = 8 bytes and a slice is 16, and the upload makes one write per slice.
    EXPECT_EQ(writes[2].arguments, "0 0 2 2 0 0 8 16");
    // With a single level the recorded size is exact, 48 bytes, without the 1.33 used for mip
    // chains.
    EXPECT_EQ(RecordedBytes(id), 3u * 16u);
    device().DeleteTexture(id);
}

TEST_F(MetalTexturesGLES3, UnsupportedFormatsAndMissingEntriesChangeNothing)
{
    // Without an open pass there would be no encoder for the binds checked below to reach.
    OpenPass();
    const TextureID dxt = 44, missing = 45;
    std::vector<uint8_t> block(8, 0);
    device().UploadTexture2D(dxt, 2, block.data(), 8, 4, 4, kTexFormatDXT1, 1, 0, 0, 0, 0);
    // The entry exists and holds nil; binding it binds nil.
    EXPECT_NE(FindMetalTextureEntry(dxt), nullptr);
    // Two lookups are needed to tell the cases apart: the entry lookup separates an unsupported
    // format from an unknown ID, while the texture lookup gives null for both.
    EXPECT_EQ(GetMetalTextureForTextureID(dxt), nullptr);
    MarkMetalCallLog();
    device().SetTexture(kShaderFragment, 0, 0, dxt, 2, 0.0f);
    const auto binds = FindMetalCalls("setFragmentTexture:atIndex:");
    // The nil bind does reach the encoder, so the unit does not go on showing an earlier texture.
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].arguments, "nil 0");

    // An ID without an entry: params, sub-images and binds do nothing.
    device().SetTextureParams(missing, 2, 1, 1, 1, true, 0);
    device().UploadTextureSubData2D(missing, block.data(), 8, 0, 0, 0, 1, 1, kTexFormatRGBA32, 0);
    // The mark is set after the parameter and sub-image calls, so the empty log speaks for the
    // bind alone. The entry lookup covers all three calls: none of them may create an entry.
    MarkMetalCallLog();
    device().SetTexture(kShaderFragment, 1, 1, missing, 2, 0.0f);
    EXPECT_EQ(FindMetalTextureEntry(missing), nullptr);
    EXPECT_TRUE(MetalCallsSinceMark().empty());
    device().DeleteTexture(dxt);
    // Deleting an ID that has no entry is allowed.
    device().DeleteTexture(missing);
}

TEST_F(MetalTexturesGLES3, SubImagesWriteLevel0WithTheSourceRowBytes)
{
    const TextureID id = 46;
    const std::vector<uint8_t> zeros(4 * 4 * 4, 0);
    device().UploadTexture2D(id, 2, zeros.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const uint8_t patch[8] = {200, 100, 50, 255, 10, 20, 30, 255};
    MarkMetalCallLog();
    // The patch is two RGBA texels, 8 bytes, placed at x 1, y 2 with a size of 2x1. The 3 before
    // the position is a level argument, yet the expected write goes to level 0.
    device().UploadTextureSubData2D(id, patch, 8, 3, 1, 2, 2, 1, kTexFormatRGBA32, 0);
    const auto writes = FindMetalCalls("replaceRegion:mipmapLevel:withBytes:bytesPerRow:");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].arguments, "1 2 2 1 0 8");
    const std::vector<uint8_t> pixels = ReadMetalTexturePixels(*GetMetalTextureForTextureID(id));
    // The first patch texel lands at (2 * 4 + 1) * 4 = byte 36, and the second one's blue at (2 *
    // 4 + 2) * 4 + 2 = byte 42.
    EXPECT_EQ(pixels[(2 * 4 + 1) * 4 + 0], 200);
    EXPECT_EQ(pixels[(2 * 4 + 2) * 4 + 2], 30);
    device().DeleteTexture(id);
}

TEST_F(MetalTexturesGLES3, MipSkippingAndTheSizeLimitPickTheFirstLevelUploaded)
{
    struct Case
    {
        int size, levels, skip, maxSize;
        int expectedSize, expectedLevels;
    };
    // Skipped levels come off the count: 4096 with 2 skipped starts at 1024 and keeps 13 - 2 = 11.
    // A limit of 16 drops 64 and 32 and leaves 5 of 7. In the last case the requested skip already
    // reaches the limit of 8, so nothing further is dropped.
    const Case cases[] = {
        {4096, 13, 2, 4096, 1024, 11}, // the requested skip
        {16, 5, 12, 4096, 8, 4},       // the skip stops at 8 pixels
        {64, 7, 0, 16, 16, 5},         // levels above the limit are skipped
        {16, 5, 1, 8, 8, 4},
    };
    TextureID id = 50;
    for (const Case& c : cases)
    {
        // The limit lives in the shared capabilities and is set before the upload that has to
        // respect it.
        GetGraphicsCaps().maxTextureSize = c.maxSize;
        // One byte a texel keeps the largest chain, from 4096 down, to about 22 MB.
        const auto data = MipChain(c.size, c.size, kTexFormatAlpha8, c.levels);
        device().UploadTexture2D(id, 2, data.data(), int(data.size()), c.size, c.size, kTexFormatAlpha8, c.levels, 0,
                                 c.skip, 0, 0);
        MTLTexture* texture = GetMetalTextureForTextureID(id);
        ASSERT_NE(texture, nullptr) << c.size;
        EXPECT_EQ(texture->width(), NSUInteger(c.expectedSize)) << c.size << " skip " << c.skip;
        EXPECT_EQ(texture->mipmapLevelCount(), NSUInteger(c.expectedLevels)) << c.size << " skip " << c.skip;
        // Each case gets an ID of its own, so its result cannot come from an entry left by the
        // case before.
        device().DeleteTexture(id++);
    }
}

TEST_F(MetalTexturesGLES3, ATextureNoLevelOfWhichFitsBecomesOneOpaqueTexel)
{
    // The only level is 32x32, so with a limit of 8 there is no smaller one to fall back on,
    // unlike the cases with a full chain.
    GetGraphicsCaps().maxTextureSize = 8;
    const TextureID id = 60;
    const auto data = MipChain(32, 32, kTexFormatRGBA32, 1);
    device().UploadTexture2D(id, 2, data.data(), int(data.size()), 32, 32, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    MTLTexture* texture = GetMetalTextureForTextureID(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1u);
    EXPECT_EQ(texture->mipmapLevelCount(), 1u);
    // FF 80 80 FF read as A R G B.
    const std::vector<uint8_t> pixel = ReadMetalTexturePixels(*texture);
    // The pixels are read back as R, G, B, A, so the bytes A FF, R 80, G 80, B FF come out as 80,
    // 80, FF, FF.
    EXPECT_EQ(std::vector<uint8_t>(pixel.begin(), pixel.begin() + 4), (std::vector<uint8_t>{0x80, 0x80, 0xFF, 0xFF}));
    device().DeleteTexture(id);
}

TEST_F(MetalTexturesGLES3, TexturesWithEqualSettingsShareASamplerAndTheMipFlagMakesAnother)
{
    // The textures are uploaded before their parameters are set, because parameters for an ID
    // without an entry are dropped.
    const std::vector<uint8_t> texel(4, 255);
    for (TextureID id : {70, 71, 72})
        device().UploadTexture2D(id, 2, texel.data(), 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device().SetTextureParams(70, 2, 1, 1, 32, false, 0);
    device().SetTextureParams(71, 2, 1, 1, 32, false, 0);
    device().SetTextureParams(72, 2, 1, 1, 32, true, 0);
    MetalSamplerCache& cache = device().GetSamplerCache();
    // An entry keeps a sampler key rather than the sampler itself; the state is looked up in the
    // device's cache by that key, so equal keys lead to the same object.
    MTLSamplerState* a = GetMetalSamplerState(cache, FindMetalTextureEntry(70)->sampler);
    MTLSamplerState* b = GetMetalSamplerState(cache, FindMetalTextureEntry(71)->sampler);
    MTLSamplerState* c = GetMetalSamplerState(cache, FindMetalTextureEntry(72)->sampler);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Three textures leave two states in the cache: one for 70 and 71, and one for 72, whose
    // settings differ only in the mip flag.
    EXPECT_EQ(cache.size(), 2u);
    const MTLSamplerDescriptor& settings = a->Description();
    // The requested 32 is cut to 16, the highest anisotropy Metal accepts.
    EXPECT_EQ(settings.maxAnisotropy(), 16u);
    EXPECT_EQ(settings.minFilter(), NSUInteger(MTLSamplerMinMagFilterLinear));
    EXPECT_EQ(settings.mipFilter(), NSUInteger(MTLSamplerMipFilterNearest));
    EXPECT_EQ(settings.sAddressMode(), NSUInteger(MTLSamplerAddressModeClampToEdge));
    EXPECT_EQ(settings.label(), "Sampler_flt1_wrap1");
    EXPECT_EQ(c->Description().maxAnisotropy(), 16u);
    // The label is built from filter and wrap alone, so two different samplers can carry the same
    // one; it cannot serve to tell them apart.
    EXPECT_EQ(c->Description().label(), "Sampler_flt1_wrap1");
    for (TextureID id : {70, 71, 72})
        device().DeleteTexture(id);
}

TEST_F(MetalTexturesGLES3, SamplerSettingsMapFilterAndWrap)
{
    // Filter 1 is linear within a level but picks the nearest level, and only filter 2 also blends
    // between levels. Wrap 0 repeats and wrap 1 clamps to the edge.
    const struct
    {
        uint8_t filter, wrap;
        NSUInteger minMag, mip, address;
    } cases[] = {
        {0, 0, MTLSamplerMinMagFilterNearest, MTLSamplerMipFilterNearest, MTLSamplerAddressModeRepeat},
        {1, 0, MTLSamplerMinMagFilterLinear, MTLSamplerMipFilterNearest, MTLSamplerAddressModeRepeat},
        {2, 1, MTLSamplerMinMagFilterLinear, MTLSamplerMipFilterLinear, MTLSamplerAddressModeClampToEdge},
    };
    for (const auto& c : cases)
    {
        // A key is enough to get a sampler, with no texture involved. Its anisotropy is not set
        // here and counts as 0.
        MetalSamplerKey key;
        key.filter = c.filter;
        key.wrap = c.wrap;
        const MTLSamplerDescriptor& d = GetMetalSamplerState(device().GetSamplerCache(), key)->Description();
        EXPECT_EQ(d.magFilter(), c.minMag) << int(c.filter);
        EXPECT_EQ(d.mipFilter(), c.mip) << int(c.filter);
        EXPECT_EQ(d.tAddressMode(), c.address) << int(c.filter);
        EXPECT_EQ(d.maxAnisotropy(), 1u) << "anisotropy 0 leaves the default";
    }
}

TEST_F(MetalTexturesGLES3, SamplerParamsBeforeTheFirstUploadDoNothing)
{
    device().SetTextureParams(80, 2, 2, 1, 4, true, 0);
    EXPECT_EQ(FindMetalTextureEntry(80), nullptr);
    const std::vector<uint8_t> texel(4, 255);
    device().UploadTexture2D(80, 2, texel.data(), 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // The filter of 2 and the mip flag asked for above are not kept for later: the new entry
    // starts with 0 for both. Callers have to upload first and set the parameters afterwards.
    const MetalSamplerKey key = FindMetalTextureEntry(80)->sampler;
    EXPECT_EQ(key.filter, 0);
    EXPECT_EQ(key.flags, 0);
    device().DeleteTexture(80);
}

TEST_F(MetalTexturesGLES3, ABindIsSkippedWhileTheUnitShowsTheIDUntilStateIsInvalidated)
{
    OpenPass();
    const std::vector<uint8_t> texel(4, 255);
    device().UploadTexture2D(90, 2, texel.data(), 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    MarkMetalCallLog();
    device().SetTexture(kShaderFragment, 3, 3, 90, 2, 0.0f);
    // The check compares the texture ID at the unit and nothing else, so neither the changed
    // sampler index 5 nor the changed last argument leads to a call.
    device().SetTexture(kShaderFragment, 3, 5, 90, 2, 1.0f); // another sampler: still skipped
    EXPECT_EQ(FindMetalCalls("setFragmentTexture:atIndex:").size(), 1u);
    EXPECT_EQ(FindMetalCalls("setFragmentSamplerState:atIndex:").size(), 1u);
    // The two stages are tracked apart: the same ID at the same unit still has to be bound for the
    // vertex stage.
    device().SetTexture(kShaderVertex, 3, 3, 90, 2, 0.0f);
    EXPECT_EQ(FindMetalCalls("setVertexTexture:atIndex:").size(), 1u);
    const MTLRenderCommandEncoder& encoder = *GetMetalFrameState().renderEncoder;
    EXPECT_EQ(encoder.Bindings().textures[3], GetMetalTextureForTextureID(90));
    // After this the device no longer relies on what it bound before, so the same bind is sent
    // again. The count of 2 includes the first bind, as the mark has not moved.
    device().InvalidateState();
    device().SetTexture(kShaderFragment, 3, 3, 90, 2, 0.0f);
    EXPECT_EQ(FindMetalCalls("setFragmentTexture:atIndex:").size(), 2u);
    device().DeleteTexture(90);
}

TEST_F(MetalTexturesGLES3, ThePlaceholderIsOneSharedTextureSampledBilinearAndClamped)
{
    // Each ID gets an entry of its own, but both entries point to one texture, which is what the
    // pointer comparison below shows.
    SetPlaceholderMetalTexture(100);
    SetPlaceholderMetalTexture(101);
    MTLTexture* placeholder = GetMetalTextureForTextureID(100);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder, GetMetalTextureForTextureID(101));
    EXPECT_EQ(placeholder->width(), 4u);
    EXPECT_EQ(placeholder->pixelFormat(), NSUInteger(MTLPixelFormatBGRA8Unorm));
    const MetalSamplerKey key = FindMetalTextureEntry(100)->sampler;
    EXPECT_EQ(key.filter, 1);
    EXPECT_EQ(key.wrap, 1);
    EXPECT_EQ(key.anisotropy, 1);
    // Both entries are released here, since releasing one ID leaves the other's entry in the map.
    ReleaseMetalTextureEntry(100);
    ReleaseMetalTextureEntry(101);
}

TEST_F(MetalTexturesGLES3, OutsideTexturesGetEntriesThroughTheMap)
{
    MTLTexture* outside = scope.standIn().NewTexture(MTLPixelFormatRGBA8Unorm, 2, 2);
    const TextureHandle handle = device().CreateExternalTextureFromNative(reinterpret_cast<TextureHandle>(outside));
    device().RegisterNativeTexture(110, handle);
    EXPECT_EQ(GetMetalTextureForTextureID(110), outside);
    EXPECT_EQ(device().GetNativeTexturePointer(110), reinterpret_cast<TextureHandle>(outside));
    // One reference is the test's own from NewTexture and the other is held on the device's side,
    // which keeps the texture alive even if its maker lets go.
    EXPECT_EQ(outside->retainCount(), 2);
    device().SetTextureName(110, "Outside");
    EXPECT_EQ(outside->label(), "Outside");
    device().ReleaseNativeTextureForID(110);
    // Releasing the ID gives back only the device's reference; the object survives until the test
    // releases its own at the end.
    EXPECT_EQ(outside->retainCount(), 1);
    // A repeated release must not take a second reference, or the test's own release below would
    // be one too many.
    device().ReleaseNativeTextureForID(110); // no entry: nothing
    EXPECT_EQ(GetMetalTextureForTextureID(110), nullptr);
    outside->release();
}

TEST(MetalTextureEntryPool, BlocksFillInOrderAndReleasedEntriesAreReused)
{
    MetalTextureEntryPool pool;
    std::vector<MetalTextureEntry*> entries;
    // This fills the first block exactly, so the next allocation has to open a second one.
    for (int i = 0; i < MetalTextureEntryPool::kBlockEntries; ++i)
        entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.BlockCount(), 1);
    // Entries in a block are adjacent and handed out from the front; the set below shows that none
    // is handed out twice.
    EXPECT_EQ(entries[1] - entries[0], 1);
    EXPECT_EQ(std::set<MetalTextureEntry*>(entries.begin(), entries.end()).size(), entries.size());
    MetalTextureEntry* second = pool.Allocate();
    EXPECT_EQ(pool.BlockCount(), 2);
    // The current block (the second) serves while it has room.
    pool.Release(entries[10]);
    // The hole at entry 10 of the first block is passed over here, as the second block still has
    // free entries.
    MetalTextureEntry* next = pool.Allocate();
    EXPECT_EQ(next, second + 1);
    // A full current block sends the search back to the first block's hole.
    for (int i = 2; i < MetalTextureEntryPool::kBlockEntries; ++i)
        pool.Allocate();
    // The loop above starts at 2 because two entries of the second block were already taken. With
    // that block full, the released entry is found by its old address, so blocks must not move as
    // the pool grows.
    EXPECT_EQ(pool.Allocate(), entries[10]);
    EXPECT_EQ(pool.BlockCount(), 2);
    // Both blocks are now full with no hole left, so a third one is opened. A fresh entry starts
    // without a texture.
    MetalTextureEntry* third = pool.Allocate();
    EXPECT_EQ(pool.BlockCount(), 3);
    EXPECT_EQ(third->texture, nullptr);
}
