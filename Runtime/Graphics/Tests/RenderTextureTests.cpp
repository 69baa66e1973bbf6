/*
 * Checks RenderTexture against a recording test device: what it serializes, when Create refuses,
 * which surfaces it asks for and how active-target changes reach the device. The fixture
 * overwrites the shared GraphicsCaps with permissive values, each test lowers or raises the caps
 * it is about, and then reads the outcome from the texture's getters, the device's recorded
 * surfaces and call log, and captured log messages. Caps have to be set before Create or the
 * setter that depends on them. Create also runs implicitly through SetActive and GrabPixels.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <algorithm>
#include <vector>

namespace
{
class RenderTextureTest : public ::testing::Test
{
protected:
    // Grants nearly everything, so a refusal in a test comes from what that test changed.
    // CreateRefusalsInOrder also calls this between its cases, so each cap lowered there must be
    // assigned here.
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.hasRenderToCubemap = true;
        caps.npotRenderTextures = kNPOTFull;
        caps.maxRenderTextureSize = 4096;
        std::fill(std::begin(caps.supportsRenderTextureFormat), std::end(caps.supportsRenderTextureFormat), true);
        TestDevice().Clear();
    }
    // Caps and device state are shared between tests. A texture left bound here would still be the
    // active target when the next test starts.
    void TearDown() override
    {
        TestDevice().SetActiveRenderTexture(nullptr);
        TestDevice().activeColor = TestDevice().activeDepth = nullptr;
        GetGraphicsCaps() = m_SavedCaps;
    }
    // Stores the size without creating surfaces, so callers can still change format, dimension or
    // anti-aliasing, which are refused once the texture is created.
    static RenderTexture* NewRT(int width, int height)
    {
        auto* rt = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
        rt->SetWidth(width);
        rt->SetHeight(height);
        return rt;
    }

private:
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(RenderTextureTest, SerializedFormAndDefaults)
{
    RenderTexture* rt = NewRT(64, 32);
    EXPECT_EQ(rt->GetWrapMode(), kTexWrapClamp);
    DynamicArray<uint8_t> data;
    WriteObjectToVector(*rt, data);
    // Integers are 32-bit little-endian, so 64, 0, 0, 0 is the width 64. The three flags take one
    // byte each and a fourth byte pads them to a multiple of four. An empty name is just its zero
    // length.
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0,                                     // m_Name
        64, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,           // width, height, anti-aliasing
        2, 0, 0, 0, 0, 0, 0, 0,                         // depth format, colour format
        0, 1, 0, 0,                                     // mip map, generate mips, sRGB, alignment
        1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, // settings (wrap clamp)
    };
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), expected);
}

TEST_F(RenderTextureTest, CreateRefusalsInOrder)
{
    struct Case
    {
        int width, height, dimension, colorFormat;
        // Null leaves the caps as SetUp made them. The lambdas in the table capture nothing, which
        // is what lets them convert to a plain function pointer.
        void (*caps)(GraphicsCaps&);
        const char* message;
    };
    // Each row gets past the checks behind the earlier messages. 3000x3000 is not a power of two,
    // so it is refused for its size, while an oversized power of two is shrunk instead. The 64x64
    // cube with colour format 1 has a valid cube size and is refused even though
    // hasRenderToCubemap is on.
    const Case cases[] = {
        {0, 16, kTexDim2D, 0, nullptr, "width & height must be larger than 0"},
        {100, 100, kTexDimCube, 0, nullptr, "cube maps must be power of two and width must match height"},
        {3000, 3000, kTexDim2D, 0, [](GraphicsCaps& c) { c.maxRenderTextureSize = 1024; }, "requested size is too large."},
        {64, 64, kTexDim2D, 2, [](GraphicsCaps& c) { c.supportsRenderTextureFormat[2] = false; }, "format unsupported."},
        {100, 64, kTexDim2D, 0, [](GraphicsCaps& c) { c.npotRenderTextures = kNPOTNone; },
         "non-power-of-two sizes not supported."},
        {64, 64, kTexDimCube, 1, nullptr, "cubemap not supported."},
        {64, 64, kTexDim3D, 0, nullptr, "volume texture not supported."},
    };
    for (const Case& c : cases)
    {
        RenderTexture* rt = NewRT(c.width, c.height);
        rt->SetDimension(c.dimension);
        rt->SetColorFormat(c.colorFormat);
        if (c.caps)
            c.caps(GetGraphicsCaps());
        // Cleared just before Create, so the empty surface list below speaks for this case alone.
        TestDevice().Clear();
        LogCapture capture;
        EXPECT_FALSE(rt->Create()) << c.message;
        EXPECT_EQ(capture.CountContaining(c.message), 1u) << c.message;
        EXPECT_TRUE(TestDevice().surfaces.empty()) << c.message;
        EXPECT_FALSE(rt->IsCreated());
        // Undoes the cap this case lowered; otherwise the 1024 size limit, for example, would
        // carry over into the rows after it.
        SetUp();
    }
}

TEST_F(RenderTextureTest, OversizedPowerOfTwoRequestsAreHalved)
{
    // 4096x2048 is halved on both axes until it fits: 2048x1024, then 1024x512. The aspect ratio
    // survives, and the stored size and texel size follow the reduced values.
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    RenderTexture* rt = NewRT(4096, 2048);
    ASSERT_TRUE(rt->Create());
    EXPECT_EQ(rt->GetDataWidth(), 1024);
    EXPECT_EQ(rt->GetDataHeight(), 512);
    EXPECT_FLOAT_EQ(rt->GetTexelSizeX(), 1.0f / 1024);
}

TEST_F(RenderTextureTest, SurfacesTexturesAndMemoryTotal)
{
    GetGraphicsCaps().hasRenderToDepthTexture = true;
    // The total is static and may include textures other tests left behind, so the test compares
    // differences rather than absolute values.
    const int64_t before = RenderTexture::GetRenderTextureMemoryTotal();
    RenderTexture* rt = NewRT(64, 32);
    ASSERT_TRUE(rt->Create());
    ASSERT_EQ(TestDevice().surfaces.size(), 2u);
    EXPECT_EQ(TestDevice().surfaces[0].texture, rt->GetTextureID());
    EXPECT_EQ(TestDevice().surfaces[1].texture, rt->GetDepthTextureID());
    EXPECT_TRUE(rt->HasDepthTexture());
    // Four bytes of colour and four of depth per pixel: 64 * 32 * 8 = 16384.
    EXPECT_EQ(rt->GetRegisteredSize(), 64 * 32 * (4 + 4));
    EXPECT_EQ(RenderTexture::GetRenderTextureMemoryTotal() - before, 64 * 32 * 8);
    // Settings that shape the surfaces are refused while created.
    {
        LogCapture capture;
        rt->SetWidth(128);
        rt->SetAntiAliasing(4);
        // 3 is reported as an invalid value, not as a change to a created texture, so the value
        // check comes first. That is why each message is expected exactly once.
        rt->SetAntiAliasing(3);
        EXPECT_EQ(capture.CountContaining("Resizing of render texture that is loaded not supported!"), 1u);
        EXPECT_EQ(capture.CountContaining("Setting anti-aliasing of already created render texture is not supported!"), 1u);
        EXPECT_EQ(capture.CountContaining("Invalid antiAliasing value (must be 1, 2, 4 or 8)"), 1u);
    }
    EXPECT_EQ(rt->GetDataWidth(), 64);
    rt->Release();
    // Release has to give back both surfaces and take the registered size out of the shared total.
    EXPECT_EQ(TestDevice().destroyedSurfaces, 2);
    EXPECT_EQ(RenderTexture::GetRenderTextureMemoryTotal(), before);
    EXPECT_EQ(rt->GetRegisteredSize(), 0);
}

TEST_F(RenderTextureTest, MultisampledTexturesResolveIntoASecondSurface)
{
    GetGraphicsCaps().hasMultiSample = true;
    RenderTexture* rt = NewRT(64, 64);
    rt->SetAntiAliasing(4);
    ASSERT_TRUE(rt->Create());
    // Colour needs two surfaces here: a 4-sample one that has no texture, and a single-sample one
    // that carries the texture ID shaders sample. Depth is the third.
    ASSERT_EQ(TestDevice().surfaces.size(), 3u);
    EXPECT_EQ(TestDevice().surfaces[0].texture, 0);
    EXPECT_EQ(TestDevice().surfaces[0].samples, 4);
    EXPECT_EQ(TestDevice().surfaces[1].texture, rt->GetTextureID());
    EXPECT_EQ(TestDevice().surfaces[1].samples, 1);
    EXPECT_NE(rt->GetResolveSurface(), nullptr);
    // Eight bytes per pixel times four samples: 64 * 64 * 8 * 4 = 131072. The resolve surface adds
    // nothing to this figure.
    EXPECT_EQ(rt->GetRuntimeMemorySize(), 64 * 64 * 8 * 4);
    // Switching away from it resolves it.
    RenderTexture::SetActive(rt);
    // Cleared after binding, so the count covers just the switch away.
    TestDevice().log.Clear();
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(TestDevice().log.Count("ResolveColorSurface"), 1u);
}

TEST_F(RenderTextureTest, NativeDepthWithoutDepthBufferGetsSixteenBits)
{
    GetGraphicsCaps().hasNativeDepthTexture = true;
    RenderTexture* rt = NewRT(32, 32);
    rt->SetColorFormat(kRTFormatDepth);
    // A depth-format texture has its contents in the depth buffer, so having none cannot work.
    // Create logs the change, picks 16 bits and writes that format back to the object.
    rt->SetDepthFormat(kDepthFormatNone);
    LogCapture capture;
    ASSERT_TRUE(rt->Create());
    EXPECT_EQ(capture.CountContaining("Changing to a 16 bit depth buffer."), 1u);
    EXPECT_EQ(rt->GetDepthFormat(), kDepthFormat16);
    ASSERT_EQ(TestDevice().surfaces.size(), 2u);
    // The colour surface has no texture; the texture ID belongs to the depth surface at index 1.
    EXPECT_EQ(TestDevice().surfaces[0].texture, 0);
    EXPECT_EQ(TestDevice().surfaces[0].flags & 0x40u, 0x40u);
    EXPECT_EQ(TestDevice().surfaces[1].texture, rt->GetTextureID());
    EXPECT_EQ(rt->GetAnisoLevel(), 0);
}

TEST_F(RenderTextureTest, FailedSurfacesLeaveItReleased)
{
    RenderTexture* rt = NewRT(32, 32);
    // A device failure must leave the same state as never having called Create, with no size
    // registered.
    TestDevice().failSurfaces = true;
    LogCapture capture;
    EXPECT_FALSE(rt->Create());
    EXPECT_EQ(capture.CountContaining("RenderTexture.Create failed"), 1u);
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_EQ(rt->GetRegisteredSize(), 0);
}

TEST_F(RenderTextureTest, SettersStoreWhatTheDeviceAllows)
{
    RenderTexture* rt = NewRT(32, 32);
    rt->SetColorFormat(kRTFormatDefault);
    EXPECT_EQ(rt->GetColorFormat(), TestDevice().GetDefaultRTFormat());
    rt->SetMipMap(true);
    // An unsupported request is stored as false, not remembered. Raising the cap later does not
    // turn mip maps on; the setter has to be called again.
    EXPECT_FALSE(rt->HasMipMap()) << "the device has no mipmapped render textures";
    GetGraphicsCaps().hasMipMappedRenderTextures = true;
    rt->SetMipMap(true);
    EXPECT_TRUE(rt->HasMipMap());
    rt->SetSRGBReadWrite(true);
    EXPECT_FALSE(rt->GetSRGBReadWrite()) << "gamma colour space";
}

TEST_F(RenderTextureTest, SetActiveBindsCreatesAndReportsChanges)
{
    RenderTexture* rt = NewRT(64, 32);
    // SetActive creates the texture on demand. Its result tells whether the target changed, except
    // that binding the back buffer answers true even when it is already bound.
    EXPECT_TRUE(RenderTexture::SetActive(rt));
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), rt);
    // The projection is inverted while rendering into a texture and goes back to normal with the
    // back buffer.
    EXPECT_TRUE(TestDevice().GetInvertProjectionMatrix());
    EXPECT_EQ(TestDevice().log.Count("SetViewport 0 0 64 32"), 1u);
    EXPECT_FALSE(RenderTexture::SetActive(rt)) << "same target";
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_TRUE(RenderTexture::SetActive(nullptr)) << "the back buffer always answers true";
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(TestDevice().GetInvertProjectionMatrix());

    RenderTexture::SetActive(rt);
    LogCapture capture;
    // Releasing the bound texture logs the mistake and falls back to the back buffer, so no active
    // pointer to released surfaces remains.
    rt->Release();
    EXPECT_EQ(capture.CountContaining("Releasing render texture that is set to be RenderTexture.active!"), 1u);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(RenderTextureTest, AwakeFromLoadRepairsLoadedValues)
{
    RenderTexture* rt = NewRT(0, 100);
    rt->SetColorFormat(kRTFormatARGBHalf);
    rt->SetWrapMode(kTexWrapRepeat);
    // Loaded data bypasses the setters' checks, so the repair happens here: width 0 becomes 1,
    // repeat becomes clamp, and the half-float format ends up with nearest filtering.
    rt->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(rt->GetDataWidth(), 1);
    EXPECT_EQ(rt->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(rt->GetFilterMode(), kTexFilterNearest);
    // ReleaseAll reaches every loaded render texture.
    rt->SetWidth(16);
    rt->SetHeight(16);
    ASSERT_TRUE(rt->Create());
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(rt->IsCreated());
}

TEST_F(RenderTextureTest, GrabPixelsClipsToTheTexture)
{
    RenderTexture* rt = NewRT(32, 16);
    // The offset -4 is raised to 0, and the size 100x100 is cut to the texture's 32x16. The offset
    // 2 is already in range and stays. GrabPixels also creates the texture first.
    rt->GrabPixels(-4, 2, 100, 100);
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(TestDevice().log.Count("GrabIntoRenderTexture 0 2 32 16"), 1u);
}
