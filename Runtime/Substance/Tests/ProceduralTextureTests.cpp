/*
 * Tests a procedural texture on its own, without running the kit: its stored form, its uploads to
 * the graphics device, the copies it keeps and its cloning. Results are handed straight to
 * UploadSubstanceOutput, and a recording test device shows the bytes, levels and flags that were
 * sent. Most checks follow the upload state, which moves between nothing, placeholder, baked data
 * and generated output. The device is shared, so its records are cleared before each test and
 * again wherever a texture's first placeholder would disturb a count.
 */
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ProceduralTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Device().uploads.clear();
        Device().log.Clear();
    }
    // The limit is a static setting that one test raises to 2, so it is put back even when that
    // test stops early.
    void TearDown() override { Texture::SetMasterTextureLimit(0, false); }
};

// The stored form with every field set, baked pixels of baked.size() bytes.
StoredBytes StoredTexture(int format, const std::vector<std::uint8_t>& baked, const TextureParameters& parameters)
{
    StoredBytes w;
    // The calls follow the stored field order exactly. The first 64-bit value packs the output UID
    // 7 in its high half and the key 3 in its low half; the second has the alpha UID 9 in its high
    // half. The single byte is padded to four.
    w.Str("Tex").PPtr(0).U64(0x0000000700000003ull).I32(2).I32(5).U64(0x0000000900000000ull).U8(0).Pad(3);
    w.I32(1).I32(format);
    w.I32(2).I32(4).F32(0.5f).I32(1); // m_TextureSettings
    // The pixel bytes are padded to a multiple of four: 5 bytes would get 3 more, while 20 get
    // none because of the outer modulo.
    w.U32(std::uint32_t(baked.size())).Raw(baked.data(), baked.size()).Pad((4 - baked.size() % 4) % 4);
    w.I32(parameters.width).I32(parameters.height).I32(parameters.mipLevels).I32(parameters.textureFormat);
    w.I32(0).I32(1); // m_LightmapFormat, m_ColorSpace
    return w;
}

TEST_F(ProceduralTextureTest, StoredFormReadsEveryFieldAndAFormatAboveThreeAsZero)
{
    const Bytes stored = StoredTexture(7, {}, {}).bytes;
    ProceduralTexture& texture = ProduceSubstanceObject<ProceduralTexture>();
    const ReadResult read = ReadObject(texture, stored);
    EXPECT_FALSE(read.outOfBounds);
    // Ending exactly at the stored size shows that no field was skipped or read twice.
    EXPECT_EQ(read.end, stored.size());
    EXPECT_EQ(texture.GetOutputKey(), 3u);
    EXPECT_EQ(texture.GetOutputUID(), 7u);
    EXPECT_EQ(texture.GetType(), 2);
    EXPECT_EQ(texture.GetAlphaSource(), 5);
    EXPECT_EQ(texture.GetAlphaUID(), 9u);
    EXPECT_FALSE(texture.IsAlphaSourceGrayscale());
    EXPECT_EQ(texture.GetFormat(), 0);
    EXPECT_EQ(texture.GetSettings().m_Aniso, 4);
    EXPECT_EQ(texture.GetStoredColorSpace(), 1);
    texture.AwakeFromLoadThreaded();
    // The stored 7 was read as 0, and output format 0 stands for this texture format.
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatPVRTC_RGBA4);

    // Written back, the stored format is the one now in memory.
    EXPECT_EQ(WriteObject(texture), StoredTexture(0, {}, {}).bytes);
    // A format set above 3 is written as it is and then read as 0 in memory.
    texture.SetFormat(9);
    EXPECT_EQ(WriteObject(texture), StoredTexture(9, {}, {}).bytes);
    EXPECT_EQ(texture.GetFormat(), 0);
}

TEST_F(ProceduralTextureTest, OutputFormatsGiveTheirTextureFormats)
{
    EXPECT_EQ(OutputFormatToTextureFormat(0), kTexFormatPVRTC_RGBA4);
    // Formats 1 and 3 give the same texture format, so the output format cannot be worked back
    // from it.
    EXPECT_EQ(OutputFormatToTextureFormat(1), kTexFormatRGBA32);
    EXPECT_EQ(OutputFormatToTextureFormat(2), kTexFormatPVRTC_RGB4);
    EXPECT_EQ(OutputFormatToTextureFormat(3), kTexFormatRGBA32);
}

TEST_F(ProceduralTextureTest, WithoutBakedPixelsTheOpaquePlaceholderPixelIsUploaded)
{
    ProceduralTexture& texture = MakeOutputTexture(1);
    // The helper has already woken the texture, so its placeholder upload is recorded by now.
    ASSERT_EQ(Device().uploads.size(), 1u);
    const Upload2D& upload = Device().uploads[0];
    EXPECT_EQ(upload.texture, texture.GetTextureID());
    // In ARGB order the first byte is the alpha, so 0xFF there makes the pixel opaque.
    EXPECT_EQ(upload.bytes, (std::vector<std::uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    EXPECT_EQ(upload.width, 1);
    EXPECT_EQ(upload.mipCount, 1);
    EXPECT_EQ(upload.flags, 1u);
    EXPECT_EQ(texture.GetUploadState(), ProceduralTexture::kUploadedPlaceholder);
    EXPECT_EQ(texture.GetDataWidth(), 1);
    EXPECT_EQ(texture.GetDataHeight(), 1);
    EXPECT_EQ(texture.CountMipmaps(), 1);
    EXPECT_FALSE(texture.HasMipMap());
    EXPECT_EQ(FindTextureWithID(texture.GetTextureID()), &texture);

    // Another wake-up keeps what is there.
    texture.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Device().uploads.size(), 1u);
}

TEST_F(ProceduralTextureTest, BakedPixelsAreUploadedOnceAndThenDropped)
{
    // Two levels of a 2x2 RGBA32 texture: 16 bytes plus 4 for the 1x1 level.
    std::vector<std::uint8_t> pixels(20);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i);
    const TextureParameters parameters{2, 2, 2, kTexFormatRGBA32};
    const Bytes stored = StoredTexture(1, pixels, parameters).bytes;
    ProceduralTexture& texture = ProduceSubstanceObject<ProceduralTexture>();
    ASSERT_EQ(ReadObject(texture, stored).end, stored.size());
    texture.AwakeFromLoad(kDidLoadFromDisk);

    ASSERT_EQ(Device().uploads.size(), 1u);
    EXPECT_EQ(Device().uploads[0].bytes, pixels);
    EXPECT_EQ(Device().uploads[0].mipCount, 2);
    EXPECT_EQ(Device().uploads[0].flags, 1u);
    EXPECT_EQ(texture.GetUploadState(), ProceduralTexture::kUploadedBakedData);
    // Only the pixels are released; the parameters stay, so the texture still knows its size and
    // levels.
    EXPECT_TRUE(texture.GetBakedData().empty());
    EXPECT_EQ(texture.GetBakedParameters().width, 2);
    EXPECT_EQ(texture.GetDataWidth(), 2);
    EXPECT_TRUE(texture.HasMipMap());

    // The baked pixels are gone by now, so a second wake-up that ignored the upload state would
    // replace the picture with the placeholder.
    texture.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(Device().uploads.size(), 1u);
    // Unloading deletes the device texture and returns the state to nothing, so a later upload can
    // happen again.
    texture.UnloadFromGfxDevice(false);
    EXPECT_EQ(texture.GetUploadState(), ProceduralTexture::kUploadedNothing);
    EXPECT_EQ(Device().log.Count("DeleteTexture " + std::to_string(texture.GetTextureID())), 1u);
}

struct BadBakedCase
{
    const char* what;
    std::size_t bytes;
    TextureParameters parameters;
};

TEST_F(ProceduralTextureTest, BakedPixelsThatDoNotFillTheirParametersShowThePlaceholder)
{
    // A 2x2 RGBA32 level takes 16 bytes and both levels take 20, so the first two cases are 4 and
    // 8 bytes short. The 64 bytes of the five-level case would be enough for any such count, so it
    // is refused for its levels and not for its length.
    const BadBakedCase cases[] = {
        {"shorter than the mip chain", 16, {2, 2, 2, kTexFormatRGBA32}},
        {"shorter than one level", 8, {2, 2, 1, kTexFormatRGBA32}},
        {"negative height", 16, {2, -2, 1, kTexFormatRGBA32}},
        {"more levels than the size has", 64, {2, 2, 5, kTexFormatRGBA32}},
        {"no levels", 16, {2, 2, 0, kTexFormatRGBA32}},
        {"no format", 16, {2, 2, 1, 99}},
    };
    for (const BadBakedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Device().uploads.clear();
        ProceduralTexture& texture = ProduceSubstanceObject<ProceduralTexture>("Cracked");
        texture.SetBakedData(std::vector<std::uint8_t>(c.bytes, 7), c.parameters);
        LogCapture log;
        texture.AwakeFromLoad(kDidLoadFromDisk);
        // The message names the texture and appears once for each bad texture, not once for each
        // failed check.
        EXPECT_EQ(log.CountContaining("Procedural texture 'Cracked' has baked pixels"), 1u);
        ASSERT_EQ(Device().uploads.size(), 1u);
        EXPECT_EQ(Device().uploads[0].width, 1);
        EXPECT_EQ(Device().uploads[0].bytes.size(), 4u);
        EXPECT_EQ(texture.GetUploadState(), ProceduralTexture::kUploadedPlaceholder);
        // Destroyed inside the loop so that every case starts from a texture that was never
        // uploaded.
        DestroySingleObject(&texture);
    }
}

// The result only borrows the caller's vector, which must stay alive until the upload is done. A
// level count of 0 asks for the full chain.
SubstanceTextureResult Result(std::vector<std::uint8_t>& pixels, int width, int height, int mipmaps)
{
    SubstanceTextureResult result{};
    result.buffer = pixels.data();
    result.width = std::uint16_t(width);
    result.height = std::uint16_t(height);
    result.mipmaps = std::uint8_t(mipmaps);
    return result;
}

TEST_F(ProceduralTextureTest, GeneratedOutputsReuseTheDeviceTextureUntilSizeOrMipsChange)
{
    ProceduralTexture& texture = MakeOutputTexture(1, 1);
    const std::string deleted = "DeleteTexture " + std::to_string(texture.GetTextureID());
    // Far more bytes than any upload here needs, so the recorded sizes come from the result's
    // dimensions and not from the buffer.
    std::vector<std::uint8_t> pixels(64 * 64 * 4 * 2, 3);
    Device().uploads.clear();

    SubstanceTextureResult first = Result(pixels, 8, 8, 1);
    texture.UploadSubstanceOutput(first);
    // A new result for each upload, because uploading may write to it, as it does to a level count
    // of 0.
    SubstanceTextureResult second = Result(pixels, 8, 8, 1);
    texture.UploadSubstanceOutput(second);
    SubstanceTextureResult larger = Result(pixels, 16, 8, 1);
    texture.UploadSubstanceOutput(larger);

    ASSERT_EQ(Device().uploads.size(), 3u);
    EXPECT_EQ(Device().uploads[0].flags, 1u);
    EXPECT_EQ(Device().uploads[0].bytes.size(), 8u * 8 * 4);
    // Same size and levels, so the existing device texture is updated: flag 0, where a newly made
    // texture has 1.
    EXPECT_EQ(Device().uploads[1].flags, 0u);
    EXPECT_EQ(Device().uploads[2].flags, 1u);
    // The placeholder, then the larger output, took the device texture down.
    EXPECT_EQ(Device().log.Count(deleted), 2u);
    EXPECT_EQ(texture.GetUploadState(), ProceduralTexture::kUploadedGenerated);
    EXPECT_EQ(texture.GetDataWidth(), 16);
    EXPECT_TRUE(texture.GetBakedData().empty()); // no owner, no copy
}

TEST_F(ProceduralTextureTest, AFullChainOutputCountsItsLevelsAndSkipsByTheMasterLimit)
{
    ProceduralTexture& texture = MakeOutputTexture(1, 1);
    std::vector<std::uint8_t> pixels(256 * 128 * 4 * 2);
    Device().uploads.clear();

    SubstanceTextureResult full = Result(pixels, 256, 128, 0);
    texture.UploadSubstanceOutput(full);
    // The 0 is replaced in the caller's result by the real count: halving 256 down to 1 gives 9
    // levels, the shorter side staying at 1 once it gets there.
    EXPECT_EQ(full.mipmaps, 9);
    EXPECT_EQ(Device().uploads.back().mipCount, 9);
    EXPECT_EQ(texture.CountMipmaps(), 9);

    // A limit of 2 skips two of the three levels below, but a single-level output has none to
    // spare and skips nothing.
    Texture::SetMasterTextureLimit(2, false);
    SubstanceTextureResult three = Result(pixels, 16, 16, 3);
    texture.UploadSubstanceOutput(three);
    EXPECT_EQ(Device().uploads.back().skipMipLevels, 2);
    SubstanceTextureResult one = Result(pixels, 16, 16, 1);
    texture.UploadSubstanceOutput(one);
    EXPECT_EQ(Device().uploads.back().skipMipLevels, 0);
}

TEST_F(ProceduralTextureTest, OwnersKeepingCopiesGetTheFirstLevelOfThirtyTwoBitOutputsOnly)
{
    ProceduralTexture& rgba = MakeOutputTexture(1, 1);
    ProceduralTexture& pvrtc = MakeOutputTexture(2, 0);
    SubstanceArchive& package = MakeArchive({1});
    ProceduralMaterial& material = MakeMaterial(&package, {&rgba, &pvrtc});
    // The flag is looked at on upload, so it has to be set before the results arrive.
    material.SetFlags(material.GetFlags() | ProceduralMaterial::kFlagKeepOutputCopies);
    // The full chain of 4x4 in RGBA32: 64 + 16 + 4 = 84 bytes.
    std::vector<std::uint8_t> pixels(4 * 4 * 4 + 2 * 2 * 4 + 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i);

    SubstanceTextureResult chain = Result(pixels, 4, 4, 0);
    rgba.UploadSubstanceOutput(chain);
    ASSERT_EQ(rgba.GetBakedData().size(), 4u * 4 * 4);
    // Bytes 0 to 63 are the first level, so a last byte of 63 shows that the copy stops there.
    EXPECT_EQ(rgba.GetBakedData().back(), 63);
    // The parameters still describe all three levels although the copy holds one, so its size must
    // not be worked out from them.
    EXPECT_EQ(rgba.GetBakedParameters().mipLevels, 3);
    SubstanceTextureResult compressed = Result(pixels, 8, 8, 1);
    pvrtc.UploadSubstanceOutput(compressed);
    // The other output has format 0, which is compressed, so no copy is kept in spite of the flag.
    EXPECT_TRUE(pvrtc.GetBakedData().empty());

    // Uploading the copy sends the one level it holds, never reading past it.
    Device().uploads.clear();
    // Unloading first clears the generated state, and the upload then has only the kept copy to
    // send.
    rgba.UnloadFromGfxDevice(false);
    rgba.UploadToGfxDevice();
    ASSERT_EQ(Device().uploads.size(), 1u);
    EXPECT_EQ(Device().uploads[0].bytes.size(), 64u);
    EXPECT_EQ(Device().uploads[0].mipCount, 1);
    EXPECT_EQ(rgba.GetUploadState(), ProceduralTexture::kUploadedBakedData);
}

TEST_F(ProceduralTextureTest, ACloneForAMaterialCopiesIdentityAndFormatButNoPixels)
{
    ProceduralTexture& source = MakeOutputTexture(4, 2, 0, "Albedo");
    // UID 4 goes in the high half and key 12 in the low half, the same packing as in the stored
    // form.
    source.SetSubstanceTextureUID((std::uint64_t(4) << 32) | 12);
    source.SetAlphaSource(3);
    source.SetAlphaUID(5);
    source.SetStoredColorSpace(1);
    // The source needs pixels of its own, or the empty data found in the copy would prove nothing.
    source.SetBakedData(std::vector<std::uint8_t>(16, 1), {2, 2, 1, kTexFormatRGBA32});
    SubstanceArchive& package = MakeArchive({1});
    ProceduralMaterial& material = MakeMaterial(&package, {&source});

    ProceduralTexture* copy = ProceduralTexture::CloneForMaterial(source, &material);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), std::string("Albedo"));
    EXPECT_EQ(copy->GetOutputUID(), 4u);
    EXPECT_EQ(copy->GetOutputKey(), 12u);
    EXPECT_EQ(copy->GetAlphaUID(), 5u);
    EXPECT_EQ(copy->GetFormat(), 2);
    EXPECT_EQ(copy->GetTextureFormat(), kTexFormatPVRTC_RGB4);
    EXPECT_EQ(copy->GetOwnerMaterial(), &material);
    EXPECT_EQ(copy->GetSubstanceMaterial().GetInstanceID(), material.GetInstanceID());
    // The copy remembers its source's texture ID, which tells it apart from other textures bound
    // to the material.
    EXPECT_EQ(copy->GetSourceTextureID(), source.GetTextureID());
    EXPECT_EQ(copy->GetStoredColorSpace(), 1);
    EXPECT_TRUE(copy->GetBakedData().empty());
    EXPECT_EQ(copy->GetBakedParameters().width, 0);
    EXPECT_NE(copy->GetUploadFlags() & ProceduralTexture::kUploadFlagRebindMaterial, 0u);
    // The copy comes back already awake and showing the placeholder, ready to be bound before
    // anything is generated.
    EXPECT_EQ(copy->GetUploadState(), ProceduralTexture::kUploadedPlaceholder);
}

TEST_F(ProceduralTextureTest, DestroyedTexturesFindTheirMaterialOnlyAmongLoadedObjects)
{
    ProceduralTexture& texture = MakeOutputTexture(1);
    // The ID belongs to no loaded object, so destroying the texture has to cope with an owner that
    // cannot be found.
    texture.SetSubstanceMaterial(PPtr<ProceduralMaterial>(123456));
    DestroySingleObject(&texture); // nothing to load, nothing to crash on
    SUCCEED();
}
} // namespace
