/*
 * Scripts the answers of a fake OpenGL ES driver and checks which GraphicsCaps fields
 * InitDeviceCapsGLES30 fills from them. Integer limits go in through fake.SetInteger and the
 * renderer, version and extension strings through Script; both must be in place before the set-up
 * runs, since it reads them during that call. Tests with several cases make a new GraphicsCaps for
 * each, so a flag raised by one case cannot satisfy the next.
 */
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"

#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/CapsTestSupport.h"

#include <algorithm>

using DeviceCapsGLES30Fake = FakeCapsTest;

TEST_F(DeviceCapsGLES30Fake, VertexAttributesAreCappedAtEleven)
{
    // Reports of 16 and 12 both come out as 11, 11 passes unchanged at the boundary, and 8 shows
    // that smaller reports are kept. Only the first element names std::pair; it fixes the list's
    // element type and the others convert to it.
    for (auto [reported, attributes] : {std::pair{16, 11}, {12, 11}, {11, 11}, {8, 8}})
    {
        GraphicsCaps fresh;
        fake.SetInteger(GL_MAX_VERTEX_ATTRIBS, reported);
        InitDeviceCapsGLES30(fresh);
        EXPECT_EQ(attributes, fresh.gles.maxVertexAttributes) << reported;
    }
}

TEST_F(DeviceCapsGLES30Fake, FixedRowsAndLimits)
{
    // Eight attachments are reported but maxMRTs is expected to be 4, so this value is clamped.
    // The block size, the component count and the sample count come through unchanged.
    fake.SetInteger(GL_MAX_COLOR_ATTACHMENTS, 8);
    fake.SetInteger(GL_MAX_UNIFORM_BLOCK_SIZE, 16384);
    fake.SetInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS, 1024);
    fake.SetInteger(GL_MAX_SAMPLES, 4);
    Script("Fake", "OpenGL ES 3.0 Fake", "GL_KHR_texture_compression_astc_ldr GL_EXT_texture_compression_s3tc");
    InitDeviceCapsGLES30(caps);
    // Addresses are compared, so the active table must be the gles30 member itself and not an
    // equal copy.
    EXPECT_EQ(&GetExtensionTablesGLES().gles30, GetExtensionTablesGLES().active);
    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxMRTs);
    EXPECT_TRUE(caps.hasMultiSample);
    EXPECT_EQ(4, caps.gles.maxSamples);
    EXPECT_EQ(static_cast<unsigned>(GL_HALF_FLOAT), caps.gles.halfFloatType);
    EXPECT_TRUE(caps.gles.hasUniformBuffers);
    EXPECT_TRUE(caps.gles.useHighpDefaultFragmentPrecision);
    EXPECT_TRUE(caps.has3DTexture);
    EXPECT_FALSE(caps.hasMipMappedRenderTextures);
    EXPECT_EQ(kNPOTFull, caps.npotTextures);
    EXPECT_TRUE(caps.hasBlendMinMax && caps.hasMipLevelBias && caps.hasMipMaxLevel);
    EXPECT_TRUE(caps.hasNativeDepthTexture && caps.hasNativeShadowMap && caps.hasRenderTargetStencil);
    EXPECT_FALSE(caps.hasSRGBReadWrite);
    EXPECT_FALSE(caps.disableSoftShadows);
    EXPECT_TRUE(caps.gles.hasTransformFeedbackSkinning);
    EXPECT_EQ(16384, caps.gles.maxUniformBlockSize);
    EXPECT_EQ(1024, caps.gles.maxVertexUniformComponents);
    EXPECT_FALSE(caps.supportsTextureFormat[2]);
    for (int format = 41; format <= 59; ++format)
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    for (int format : {10, 11, 12, 34})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    for (int format : {30, 35})
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    for (int format : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19})
        EXPECT_TRUE(caps.supportsRenderTextureFormat[format]) << format;
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);

    // A second object is needed because caps already holds true for the formats tested below.
    GraphicsCaps noASTC;
    Script("Fake", "OpenGL ES 3.0 Fake", "");
    InitDeviceCapsGLES30(noASTC);
    // Formats 48 to 59 were true above and are false with an empty extension list, so they depend
    // on an extension. Formats 41 to 47 are left out of this check.
    for (int format = 48; format <= 59; ++format)
        EXPECT_FALSE(noASTC.supportsTextureFormat[format]) << format;
}

TEST_F(DeviceCapsGLES30Fake, FloatRenderTexturesFollowTheColorBufferExtensions)
{
    struct Case
    {
        const char* extensions;
        std::vector<int> supported;
    };
    // The half-float extension alone gives 2, 13 and 15. These are already among the seven formats
    // of the float extension, so listing both gives the same seven.
    const Case cases[] = {
        {"GL_EXT_color_buffer_float", {2, 9, 11, 12, 13, 14, 15}},
        {"GL_EXT_color_buffer_half_float", {2, 13, 15}},
        {"GL_EXT_color_buffer_float GL_EXT_color_buffer_half_float", {2, 9, 11, 12, 13, 14, 15}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        Script("Fake", "OpenGL ES 3.0", c.extensions);
        InitDeviceCapsGLES30(fresh);
        // Walks all seven formats and not just c.supported, so a format that is wrongly switched
        // on fails too. With only the half-float extension, 9 is not found in the list and must be
        // false.
        for (int format : {2, 9, 11, 12, 13, 14, 15})
        {
            bool expected = std::find(c.supported.begin(), c.supported.end(), format) != c.supported.end();
            EXPECT_EQ(expected, fresh.supportsRenderTextureFormat[format]) << c.extensions << " format " << format;
        }
    }
}

TEST_F(DeviceCapsGLES30Fake, RendererQuirks)
{
    struct Case
    {
        const char* renderer;
        bool flushBeforeTransformFeedback, mapForUpdates, uniformBuffersForSkinning;
    };
    // "Mali OpenGL ES" is the start of "Mali OpenGL ES Emulator", yet only the longer name asks
    // for the flush. The Adreno row is the one with mapping and skinning uniform buffers off.
    const Case cases[] = {
        {"Mali OpenGL ES Emulator", true, true, true},
        {"Mali-T628", false, true, true},
        {"Adreno (TM) 330", false, false, false},
        {"PowerVR G6430", false, true, true},
        {"Mali OpenGL ES", false, true, true},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        Script(c.renderer, "OpenGL ES 3.0", "");
        InitDeviceCapsGLES30(fresh);
        EXPECT_EQ(c.flushBeforeTransformFeedback, fresh.gles.flushBeforeTransformFeedback) << c.renderer;
        EXPECT_EQ(c.mapForUpdates, fresh.gles.useMapBufferForUpdates) << c.renderer;
        EXPECT_EQ(c.uniformBuffersForSkinning, fresh.gles.hasUniformBuffersForSkinning) << c.renderer;
        EXPECT_FALSE(fresh.gles.disableMappedDynamicChunks) << c.renderer;
    }
}

TEST_F(DeviceCapsGLES30Fake, OpenGLES20OnlyRowsKeepWhatTheyHad)
{
    // Both flags are raised beforehand so that a set-up which wrote false to them would be
    // noticed.
    caps.gles.finishBeforeTextureReupload = true;
    caps.gles.buggyPartialColorMask = true;
    Script("Adreno (TM) 330", "OpenGL ES 2.0", "");
    InitDeviceCapsGLES30(caps);
    EXPECT_TRUE(caps.gles.finishBeforeTextureReupload);
    EXPECT_TRUE(caps.gles.buggyPartialColorMask);
    EXPECT_FALSE(caps.gles.hasDiscardFramebuffer);
}
