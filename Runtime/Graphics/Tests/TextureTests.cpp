/*
 * Checks the behaviour 2D textures take from their base class: sampler settings, the ID registry,
 * the global anisotropy and size limits, and reloading, plus queries on format numbers. The device
 * tests change a setting or limit and look at which parameter, upload or delete calls followed.
 * Since the limits are global, the fixture returns them to their defaults after each of its tests.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormatQueries.h"
#include "Runtime/Graphics/TextureRegistry.h"

namespace
{
class TextureBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        TestDevice().Clear();
    }
    void TearDown() override
    {
        GetGraphicsCaps() = m_SavedCaps;
        // Passing true applies the default mode to loaded textures even if it is already current,
        // while the master limit is put back without a reload.
        Texture::SetAnisoLimit(kAnisoEnable, true);
        Texture::SetMasterTextureLimit(0, false);
    }

    static Texture2D* NewTexture(int width, int height, int format = kTexFormatRGBA32, uint32_t flags = 0)
    {
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // EXPECT rather than ASSERT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags, 1, 0));
        return texture;
    }

private:
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST(TextureFormatQueries, ValidityCompressionAndBlockSizes)
{
    struct Case
    {
        int format;
        bool valid, compressed;
        int blockSize, minimumMip;
    };
    // Columns are format, valid, compressed, block size and minimum mip size. Invalid numbers
    // still answer 1 for both sizes. Compressed does not imply a block size above 1: formats 30
    // and 33 answer 1 there but have minimum mip sizes of 16 and 8.
    const Case cases[] = {
        {0, false, false, 1, 1},   {1, true, false, 1, 1},    {9, true, false, 1, 1},   {10, true, true, 4, 4},
        {11, true, true, 4, 4},    {14, true, false, 1, 1},   {15, false, false, 1, 1}, {17, true, false, 1, 1},
        {18, false, false, 1, 1},  {29, false, false, 1, 1},  {30, true, true, 1, 16},  {33, true, true, 1, 8},
        {34, true, true, 4, 4},    {36, true, true, 4, 4},    {37, false, false, 1, 1}, {38, true, true, 1, 1},
        {41, true, true, 4, 4},    {47, true, true, 4, 4},    {48, true, true, 1, 1},   {59, true, true, 1, 1},
        {60, false, false, 1, 1},  {-1, false, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsValidTextureFormat(c.format), c.valid) << c.format;
        EXPECT_EQ(IsCompressedTextureFormat(c.format), c.compressed) << c.format;
        EXPECT_EQ(GetTextureFormatBlockSize(c.format), c.blockSize) << c.format;
        EXPECT_EQ(GetMinimumTextureMipSizeForFormat(c.format), c.minimumMip) << c.format;
    }
}

TEST(GLTextureSettings, ConsistencyRepairsFilterAndWrapOnly)
{
    GLTextureSettings settings;
    settings.m_FilterMode = 5;
    settings.m_WrapMode = -1;
    settings.m_Aniso = 40;
    settings.m_MipBias = -3.5f;
    settings.CheckConsistency();
    // Out-of-range values go to the nearest end, 0 to 2 for filter and 0 to 1 for wrap: 5 becomes
    // 2 and -1 becomes 0. Aniso 40 and the bias stay as they are.
    EXPECT_EQ(settings.m_FilterMode, 2);
    EXPECT_EQ(settings.m_WrapMode, 0);
    EXPECT_EQ(settings.m_Aniso, 40);
    EXPECT_EQ(settings.m_MipBias, -3.5f);
    settings.m_FilterMode = -2;
    settings.m_WrapMode = 7;
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, 0);
    EXPECT_EQ(settings.m_WrapMode, 1);
}

TEST(GLTextureSettings, OutOfRangeGlobalLimitsAreReportedAndKept)
{
    int savedMin = 0, savedMax = 0;
    // Saved because the limits are global and this test stores values outside the usual range.
    GLTextureSettings::GetGlobalAnisoLimits(savedMin, savedMax);
    {
        LogCapture capture;
        GLTextureSettings::SetGlobalAnisoLimits(0, 17);
        EXPECT_EQ(capture.CountContaining("gUserMinAniso < 1"), 1u);
        EXPECT_EQ(capture.CountContaining("gUserMaxAniso > 16"), 1u);
    }
    int minAniso = 0, maxAniso = 0;
    GLTextureSettings::GetGlobalAnisoLimits(minAniso, maxAniso);
    // The messages only report: 0 and 17 are stored unchanged.
    EXPECT_EQ(minAniso, 0);
    EXPECT_EQ(maxAniso, 17);
    GLTextureSettings::SetGlobalAnisoLimits(savedMin, savedMax);
}

TEST_F(TextureBase, AnisotropyReachingTheDeviceFollowsModeAndFilter)
{
    struct Case
    {
        int mode, aniso, filter, expected;
    };
    // Force-enable raises 4 to 9 but leaves 0 off, enable only caps 30 at 16, and disable brings
    // 16 down to 1. Nearest filtering gives 1 even when forced.
    const Case cases[] = {
        {kAnisoForceEnable, 4, kTexFilterBilinear, 9}, {kAnisoDisable, 16, kTexFilterBilinear, 1},
        {kAnisoEnable, 16, kTexFilterTrilinear, 16},   {kAnisoEnable, 30, kTexFilterBilinear, 16},
        {kAnisoForceEnable, 0, kTexFilterBilinear, 1}, {kAnisoForceEnable, 12, kTexFilterNearest, 1},
        {kAnisoEnable, 3, kTexFilterBilinear, 3},
    };
    Texture2D* texture = NewTexture(4, 4);
    for (const Case& c : cases)
    {
        texture->GetSettings().m_Aniso = c.aniso;
        texture->GetSettings().m_FilterMode = c.filter;
        TestDevice().Clear();
        Texture::SetAnisoLimit(c.mode, true); // applies to every loaded texture
        ASSERT_FALSE(TestDevice().params.empty());
        EXPECT_EQ(TestDevice().params.back().aniso, c.expected) << c.mode << " " << c.aniso << " " << c.filter;
    }
}

TEST_F(TextureBase, SettersApplyOnlyOnChange)
{
    Texture2D* texture = NewTexture(4, 4);
    struct Case
    {
        const char* name;
        void (*set)(Texture&, int);
        int current, changed;
    };
    // The current column holds the values a new texture has. Lambdas without captures convert to
    // plain function pointers, so one loop can drive all six setters.
    const Case cases[] = {
        {"filter", [](Texture& t, int v) { t.SetFilterMode(v); }, 1, 2},
        {"wrap", [](Texture& t, int v) { t.SetWrapMode(v); }, 0, 1},
        {"mip bias", [](Texture& t, int v) { t.SetMipBias(float(v)); }, 0, 2},
        {"usage", [](Texture& t, int v) { t.SetUsageMode(v); }, 0, 3},
        {"colour space", [](Texture& t, int v) { t.SetStoredColorSpace(v); }, 0, 1},
        {"aniso", [](Texture& t, int v) { t.SetAnisoLevel(v); }, 1, 4},
    };
    for (const Case& c : cases)
    {
        TestDevice().Clear();
        // Setting the same value makes no device call; the changed value makes one, and repeating
        // it adds none.
        c.set(*texture, c.current);
        EXPECT_TRUE(TestDevice().params.empty()) << c.name;
        c.set(*texture, c.changed);
        EXPECT_EQ(TestDevice().params.size(), 1u) << c.name;
        c.set(*texture, c.changed);
        EXPECT_EQ(TestDevice().params.size(), 1u) << c.name;
    }
}

TEST_F(TextureBase, RegistryInsertIsUniqueAndCleanupRemovesTheIDs)
{
    Texture2D* texture = NewTexture(4, 4);
    Texture2D* other = NewTexture(4, 4);
    const TextureID id = texture->GetTextureID();
    // The ID exists from construction, but the lookup finds the texture only once it has been
    // uploaded.
    EXPECT_EQ(FindTextureWithID(id), nullptr);
    texture->UploadTexture(false);
    EXPECT_EQ(FindTextureWithID(id), texture);
    // A second registration of a taken ID is ignored; the first texture keeps it.
    RegisterTextureID(id, other);
    EXPECT_EQ(FindTextureWithID(id), texture);
    texture->UnloadFromGfxDevice(true);
    EXPECT_EQ(FindTextureWithID(id), texture) << "deleting the device texture keeps the entry";
    // Destruction runs MainThreadCleanup, which removes the entry.
    DestroySingleObject(texture);
    EXPECT_EQ(FindTextureWithID(id), nullptr);
}

TEST_F(TextureBase, MasterLimitReloadsOnlyOnChange)
{
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps);
    texture->UploadTexture(false);
    TestDevice().Clear();
    // 0 is already the limit, so nothing is reloaded even with true passed.
    Texture::SetMasterTextureLimit(0, true);
    EXPECT_TRUE(TestDevice().uploads.empty());
    Texture::SetMasterTextureLimit(2, true);
    ASSERT_FALSE(TestDevice().uploads.empty());
    EXPECT_EQ(TestDevice().uploads.back().skipLevels, 2);
    EXPECT_FALSE(TestDevice().deleted.empty());
}

TEST_F(TextureBase, ReloadAllUnloadsDetachesAndUploads)
{
    Texture2D* texture = NewTexture(4, 4);
    texture->UploadTexture(false);
    ZudadoDor::TexEnv env;
    texture->AddTexEnvUser(env);
    ASSERT_EQ(texture->GetTexEnvUserCount(), 1u);
    TestDevice().Clear();
    Texture::ReloadAll();
    // Unloading also detaches the environments, so env no longer points at the texture; the reload
    // does not attach it again.
    EXPECT_EQ(texture->GetTexEnvUserCount(), 0u);
    EXPECT_EQ(env.GetTexture(), nullptr);
    ASSERT_EQ(TestDevice().deleted.size(), 1u);
    ASSERT_EQ(TestDevice().uploads.size(), 1u);
    EXPECT_EQ(TestDevice().uploads[0].flags & 1u, 1u) << "a reload replaces the whole texture";
}
