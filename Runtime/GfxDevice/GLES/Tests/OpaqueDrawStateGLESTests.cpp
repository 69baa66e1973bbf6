// The state rules behind drawing opaque sprites without blending and
// leaving out depth tests that cannot fail: which blend states give an opaque
// source back unchanged, which depth states need no test, and where each
// uncompressed format keeps its alpha.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

namespace
{
BlendStateDesc Blend(int src, int dst, int srcAlpha, int dstAlpha)
{
    BlendStateDesc desc;
    desc.srcBlend = src;
    desc.dstBlend = dst;
    desc.srcBlendAlpha = srcAlpha;
    desc.dstBlendAlpha = dstAlpha;
    return desc;
}

TEST(OpaqueDrawStateGLES, BlendStatesThatLeaveAnOpaqueSourceUnchanged)
{
    // Factors: 0 zero, 1 one, 2 destination colour, 5 source alpha,
    // 10 one minus source alpha.
    struct Case
    {
        const char* what;
        BlendStateDesc desc;
        bool unchanged;
    };
    BlendStateDesc subtract = Blend(5, 10, 5, 10);
    subtract.blendOp = 1;
    BlendStateDesc alphaTested = Blend(5, 10, 5, 10);
    alphaTested.alphaTestFunc = 5;
    BlendStateDesc toMask = Blend(5, 10, 5, 10);
    toMask.alphaToMask = 1;
    const Case cases[] = {
        {"alpha blending", Blend(5, 10, 5, 10), true},
        {"alpha blending keeping the source alpha", Blend(5, 10, 1, 0), true},
        {"alpha blending, alpha one over one minus source", Blend(5, 10, 1, 10), true},
        {"additive", Blend(5, 1, 5, 1), false},
        {"premultiplied", Blend(1, 10, 1, 10), false},
        {"multiplicative", Blend(2, 0, 1, 0), false},
        {"subtracting", subtract, false},
        {"alpha tested", alphaTested, false},
        {"alpha to coverage", toMask, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeavesOpaqueSourceUnchanged(c.desc), c.unchanged) << c.what;
}

TEST(OpaqueDrawStateGLES, OnlyAnAlwaysPassingTestThatWritesNothingIsLeftOut)
{
    // Compare functions: 0 none, 4 less or equal, 8 always.
    struct Case
    {
        uint8_t zWrite;
        int zTest;
        int effective;
    };
    const Case cases[] = {{0, 8, 0}, {1, 8, 8}, {0, 4, 4}, {1, 4, 4}, {0, 0, 0}, {1, 0, 0}};
    for (const Case& c : cases)
    {
        DepthStateDesc desc;
        desc.zWrite = c.zWrite;
        desc.zTest = c.zTest;
        EXPECT_EQ(EffectiveDepthTest(desc), c.effective) << "write " << int(c.zWrite) << " test " << c.zTest;
    }
}

TEST(OpaqueDrawStateGLES, AlphaLayoutsOfUncompressedFormats)
{
    struct Case
    {
        int format;
        bool known;
        TexelAlphaLayout layout;
    };
    const Case cases[] = {
        {kTexFormatRGBA32, true, {4, 3}}, {kTexFormatBGRA32, true, {4, 3}}, {kTexFormatARGB32, true, {4, 0}},
        {kTexFormatRGB24, true, {3, -1}}, {kTexFormatBGR24, true, {3, -1}}, {kTexFormatRGB565, true, {2, -1}},
        {kTexFormatAlpha8, false, {}},    {kTexFormatRGBA4444, false, {}},  {kTexFormatETC_RGB4, false, {}},
    };
    for (const Case& c : cases)
    {
        TexelAlphaLayout layout{-7, -7};
        ASSERT_EQ(GetTexelAlphaLayout(c.format, layout), c.known) << c.format;
        if (c.known)
        {
            EXPECT_EQ(layout.bytesPerTexel, c.layout.bytesPerTexel) << c.format;
            EXPECT_EQ(layout.alphaOffset, c.layout.alphaOffset) << c.format;
        }
    }
}
} // namespace
