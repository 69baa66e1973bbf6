/*
 * Runs the OpenGL ES 2.0 capability set-up on a fake GL context and checks the record it fills in.
 * A test scripts limits, extension strings, entry points or a device profile, calls
 * InitDeviceCapsGLES20 and compares fields. Script also drops the extension cache, so a changed
 * extension string takes effect at the next set-up. Limits and entry points stay in the fake from
 * one case to the next, which makes the order of some cases matter. Tables use a new record for
 * each case, because the set-up leaves some fields as it finds them.
 */
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"

#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/Tests/CapsTestSupport.h"

#include <algorithm>

using DeviceCapsGLES20Fake = FakeCapsTest;

TEST_F(DeviceCapsGLES20Fake, TextureUnitsAreClampedToOneToThirtyTwo)
{
    // Pairs of reported limit and expected units. 48 is cut to 32, the number of units the state
    // cache has room for, while 0 and -1 are raised to 1 so that there is at least one unit. 8 and
    // 32 pass unchanged.
    for (auto [reported, units] : {std::pair{48, 32}, {0, 1}, {8, 8}, {32, 32}, {-1, 1}})
    {
        GraphicsCaps fresh;
        fake.SetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, reported);
        InitDeviceCapsGLES20(fresh);
        // The one clamped limit goes to all three fields; ES 2.0 has no separate count of texture
        // coordinate sets.
        EXPECT_EQ(units, fresh.maxTexUnits) << reported;
        EXPECT_EQ(units, fresh.maxTexImageUnits) << reported;
        EXPECT_EQ(units, fresh.maxTexCoords) << reported;
    }
}

TEST_F(DeviceCapsGLES20Fake, ExtensionRows)
{
    struct Case
    {
        const char* extensions;
        // A pointer to member, so that a row can name the flag it expects and one loop can check
        // them all.
        bool GraphicsCaps::*flag;
        const char* what;
    };
    // Either BGRA extension is enough on its own, one packed depth-stencil extension raises two
    // flags, and sRGB needs both names in its row.
    const Case cases[] = {
        {"GL_EXT_texture_lod_bias", &GraphicsCaps::hasMipLevelBias, "mip bias"},
        {"GL_APPLE_texture_max_level", &GraphicsCaps::hasMipMaxLevel, "mip max level"},
        {"GL_EXT_blend_minmax", &GraphicsCaps::hasBlendMinMax, "blend min/max"},
        {"GL_EXT_texture_format_BGRA8888", &GraphicsCaps::hasBGRATextures, "BGRA"},
        {"GL_IMG_texture_format_BGRA8888", &GraphicsCaps::hasBGRATextures, "BGRA"},
        {"GL_OES_packed_depth_stencil", &GraphicsCaps::hasRenderTargetStencil, "packed depth-stencil"},
        {"GL_OES_packed_depth_stencil", &GraphicsCaps::hasTwoSidedStencil, "two-sided stencil"},
        {"GL_GOOGLE_depth_texture", &GraphicsCaps::hasRenderToDepthTexture, "depth textures"},
        {"GL_EXT_shadow_samplers", &GraphicsCaps::hasNativeShadowMap, "shadow samplers"},
        {"GL_OES_vertex_half_float", &GraphicsCaps::hasHalfFloatVertices, "half-float vertices"},
        {"GL_EXT_sRGB GL_NV_sRGB_formats", &GraphicsCaps::hasSRGBReadWrite, "sRGB"},
        {"GL_OES_texture_half_float_linear", &GraphicsCaps::hasHalfFloatLinearFilter, "half-float filtering"},
        {"GL_EXT_texture_filter_anisotropic", &GraphicsCaps::hasAnisoFilter, "anisotropy"},
    };
    for (const Case& c : cases)
    {
        // Each row is run without and with its extension. The first run shows that the flag is not
        // simply on by default.
        GraphicsCaps without, with;
        Script("Fake", "OpenGL ES 2.0", "");
        InitDeviceCapsGLES20(without);
        Script("Fake", "OpenGL ES 2.0", c.extensions);
        InitDeviceCapsGLES20(with);
        EXPECT_FALSE(without.*c.flag) << c.what;
        EXPECT_TRUE(with.*c.flag) << c.what;
    }
    // Half of the sRGB pair must leave the flag off.
    GraphicsCaps srgbHalf;
    Script("Fake", "OpenGL ES 2.0", "GL_EXT_sRGB");
    InitDeviceCapsGLES20(srgbHalf);
    EXPECT_FALSE(srgbHalf.hasSRGBReadWrite);
}

TEST_F(DeviceCapsGLES20Fake, FixedRowsAndLimits)
{
    // These limits and the fixture's texture size of 2048 all differ, so a value read from the
    // wrong query shows up in the checks below.
    fake.SetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, 1024);
    fake.SetInteger(GL_MAX_RENDERBUFFER_SIZE, 4096);
    fake.SetInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 16);
    Script("Fake", "OpenGL ES 2.0", "GL_EXT_texture_filter_anisotropic");
    InitDeviceCapsGLES20(caps);
    EXPECT_EQ(30, caps.shaderCaps);
    EXPECT_EQ(4, caps.maxLights);
    EXPECT_EQ(16.0f, caps.maxAnisoLevel);
    EXPECT_EQ(2048, caps.maxTextureSize);
    EXPECT_EQ(1024, caps.maxCubeMapSize);
    // The render texture limit follows the renderbuffer size, even where that is above the texture
    // size of 2048.
    EXPECT_EQ(4096, caps.maxRenderTextureSize);
    EXPECT_TRUE(caps.hasBlendSrcDstColor && caps.hasSeparateAlphaBlend && caps.hasBlendSub);
    EXPECT_TRUE(caps.hasMipMappedRenderTextures);
    EXPECT_FALSE(caps.has3DTexture);
    EXPECT_TRUE(caps.hasRenderToTexture && caps.hasRenderToCubemap);
    // Core ES 2.0 allows sizes that are not powers of two only without mipmaps and with clamped
    // addressing, hence the restricted value when no extension lifts it.
    EXPECT_EQ(kNPOTRestricted, caps.npotTextures);
    EXPECT_EQ(kNPOTRestricted, caps.npotRenderTextures);
    EXPECT_TRUE(caps.disableSoftShadows);
    EXPECT_FALSE(caps.usesDeviceVertexColorOrder);
    for (int format : {2, 5, 8, 9})
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    for (int format : {1, 3, 4, 7})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[8]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[16]);

    // The extension lifts the restriction for plain and render textures alike.
    GraphicsCaps npot;
    Script("Fake", "OpenGL ES 2.0", "GL_ARB_texture_non_power_of_two");
    InitDeviceCapsGLES20(npot);
    EXPECT_EQ(kNPOTFull, npot.npotTextures);
    EXPECT_EQ(kNPOTFull, npot.npotRenderTextures);
}

TEST_F(DeviceCapsGLES20Fake, CompressedFormatsFollowTheirExtensions)
{
    struct Case
    {
        const char* extensions;
        std::vector<int> supported;
    };
    // The s3tc extension brings formats 10 to 12 together, whereas the dxt names bring theirs
    // singly. The two ATC extensions are alternatives and give the same pair.
    const Case cases[] = {
        {"", {}},
        {"GL_EXT_texture_compression_s3tc", {10, 11, 12}},
        {"GL_EXT_texture_compression_dxt1", {10}},
        {"GL_CHROMIUM_texture_compression_dxt3 GL_ANGLE_texture_compression_dxt5", {11, 12}},
        {"GL_IMG_texture_compression_pvrtc", {30, 31, 32, 33}},
        {"GL_OES_compressed_ETC1_RGB8_texture", {34}},
        {"GL_ATI_texture_compression_atitc", {35, 36}},
        {"GL_AMD_compressed_ATC_texture", {35, 36}},
    };
    // Every format here is checked in every case, so an extension that also switched on another
    // family's format would fail. The empty first row expects none.
    const int compressed[] = {10, 11, 12, 30, 31, 32, 33, 34, 35, 36};
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        Script("Fake", "OpenGL ES 2.0", c.extensions);
        InitDeviceCapsGLES20(fresh);
        for (int format : compressed)
        {
            bool expected = std::find(c.supported.begin(), c.supported.end(), format) != c.supported.end();
            EXPECT_EQ(expected, fresh.supportsTextureFormat[format]) << c.extensions << " format " << format;
        }
    }
}

TEST_F(DeviceCapsGLES20Fake, DepthTexturesAndTheirStencil)
{
    struct Case
    {
        const char* renderer;
        const char* extensions;
        bool depthTexture, stencilInDepth, nativeDepth;
    };
    // Native depth needs a depth texture and stencil in it: the second row lacks the stencil, the
    // third the texture, and both get false. The Adreno renderer is denied the stencil with the
    // very extensions that suffice on the Mali, until the cube map depth extension is there as
    // well.
    const Case cases[] = {
        {"Mali-400", "GL_OES_depth_texture GL_OES_packed_depth_stencil", true, true, true},
        {"Mali-400", "GL_OES_depth_texture", true, false, false},
        {"Mali-400", "GL_OES_packed_depth_stencil", false, true, false},
        {"Adreno 320", "GL_OES_depth_texture GL_OES_packed_depth_stencil", true, false, false},
        {"Adreno 320", "GL_OES_depth_texture GL_OES_packed_depth_stencil GL_OES_depth_texture_cube_map", true, true,
         true},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        Script(c.renderer, "OpenGL ES 2.0", c.extensions);
        InitDeviceCapsGLES20(fresh);
        EXPECT_EQ(c.depthTexture, fresh.hasRenderToDepthTexture) << c.renderer << ": " << c.extensions;
        // Render texture format 1 must agree with the depth texture flag in every row.
        EXPECT_EQ(c.depthTexture, fresh.supportsRenderTextureFormat[1]) << c.renderer << ": " << c.extensions;
        EXPECT_EQ(c.stencilInDepth, fresh.hasStencilInDepthTexture) << c.renderer << ": " << c.extensions;
        EXPECT_EQ(c.nativeDepth, fresh.hasNativeDepthTexture) << c.renderer << ": " << c.extensions;
    }
}

TEST_F(DeviceCapsGLES20Fake, ProbeRestoresBindingsAndDeletesItsObjects)
{
    // Stands for objects the caller had bound before the set-up. Their names are not 0, so a probe
    // that merely unbinds its own objects would be noticed.
    GLuint framebuffer = 0, renderbuffer = 0, texture = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->GenRenderbuffers(1, &renderbuffer);
    gGL->GenTextures(1, &texture);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gGL->BindTexture(GL_TEXTURE_2D, texture);
    // This driver renders to 565 and 5551 but not to 4444.
    fake.SetFramebufferStatusRule([](const FakeGLTexture* color) -> GLenum {
        // A framebuffer without a colour texture is reported incomplete too, since the pointer is
        // tested first.
        return color && color->type != GL_UNSIGNED_SHORT_4_4_4_4 ? GL_FRAMEBUFFER_COMPLETE
                                                                  : GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT;
    });
    InitDeviceCapsGLES20(caps);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]);
    // Format 5 is the one refused by the rule above; 4 and 6 are probed as well and pass, so one
    // failure does not stop the others.
    EXPECT_FALSE(caps.supportsRenderTextureFormat[5]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[6]);
    EXPECT_EQ(framebuffer, fake.BoundFramebuffer());
    EXPECT_EQ(renderbuffer, fake.BoundRenderbuffer());
    EXPECT_EQ(texture, fake.BoundTexture2D());
    // One of each is left, namely the three made at the top, so the probe has deleted whatever it
    // created.
    EXPECT_EQ(1u, fake.LiveFramebuffers());
    EXPECT_EQ(1u, fake.LiveRenderbuffers());
    EXPECT_EQ(1u, fake.LiveTextures());
}

TEST_F(DeviceCapsGLES20Fake, FloatAndHalfRenderTexturesAreProbedWithTheirExtensions)
{
    struct Case
    {
        const char* extensions;
        std::vector<int> probed; // all of them complete
        int floatProbes, halfProbes;
    };
    const char* floats = "GL_OES_texture_float GL_EXT_color_buffer_float";
    const char* halves = "GL_OES_texture_half_float GL_EXT_color_buffer_half_float";
    // A texture extension without its colour buffer partner leads to no probe at all, as the third
    // row shows. The two rows with GL_EXT_texture_rg expect four formats but only three float or
    // half-float uploads; format 16 is the one they share.
    const Case cases[] = {
        {"", {}, 0, 0},
        {floats, {11}, 1, 0},
        {"GL_OES_texture_float", {}, 0, 0},
        {"GL_OES_texture_float GL_EXT_color_buffer_float GL_EXT_texture_rg", {11, 12, 14, 16}, 3, 0},
        {halves, {2}, 0, 1},
        {"GL_OES_texture_half_float GL_EXT_color_buffer_half_float GL_EXT_texture_rg", {2, 13, 15, 16}, 0, 3},
    };
    const int floatFormats[] = {2, 11, 12, 13, 14, 15, 16};
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        Script("Fake", "OpenGL ES 2.0", c.extensions);
        // Drops the uploads of the previous case, which would otherwise be counted again below.
        fake.ClearCalls();
        InitDeviceCapsGLES20(fresh);
        for (int format : floatFormats)
        {
            bool expected = std::find(c.probed.begin(), c.probed.end(), format) != c.probed.end();
            EXPECT_EQ(expected, fresh.supportsRenderTextureFormat[format]) << c.extensions << " format " << format;
        }
        int floatProbes = 0, halfProbes = 0;
        for (const FakeGLCall& call : fake.Calls())
            if (call.name == "glTexImage2D")
            {
                // Argument 7, counted from 0, is the pixel type of glTexImage2D. Each comparison
                // adds 0 or 1.
                floatProbes += call.args[7] == GL_FLOAT;
                // The OES half-float type has another value than the core one of ES 3.0, so the ES
                // 2.0 name is needed here.
                halfProbes += call.args[7] == GL_HALF_FLOAT_OES;
            }
        EXPECT_EQ(c.floatProbes, floatProbes) << c.extensions;
        EXPECT_EQ(c.halfProbes, halfProbes) << c.extensions;
    }
}

TEST_F(DeviceCapsGLES20Fake, MultipleRenderTargetsNeedBothExtensionsAndTheEntryPoint)
{
    struct Case
    {
        const char* extensions;
        bool entryPoint;
        int reported, count;
    };
    const char* both = "GL_NV_draw_buffers GL_NV_fbo_color_attachments";
    // With everything present, a reported 8 is cut to 4, 0 is raised to 1 and 2 is kept. Lacking
    // the entry point or one of the extensions leaves a single target, whatever the limit says.
    const Case cases[] = {
        // Entry points once added stay: the case without one comes first.
        {both, false, 8, 1}, {both, true, 8, 4}, {both, true, 0, 1}, {both, true, 2, 2},
        {"GL_NV_draw_buffers", true, 8, 1},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        // Added before Script, so that the extension cache is dropped afterwards and the set-up
        // looks afresh.
        if (c.entryPoint)
            fake.AddEntryPoint("glDrawBuffersNV");
        fake.SetInteger(GL_MAX_DRAW_BUFFERS_NV, c.reported);
        Script("Fake", "OpenGL ES 2.0", c.extensions);
        InitDeviceCapsGLES20(fresh);
        EXPECT_EQ(c.count, fresh.maxMRTs) << c.extensions << " " << c.entryPoint << " " << c.reported;
    }
}

TEST_F(DeviceCapsGLES20Fake, BufferAndDiscardPathsNeedTheirEntryPoints)
{
    // The extensions are announced but none of their functions can be found, so no path may be
    // switched on: using one would call a null pointer.
    Script("Fake", "OpenGL ES 2.0", "GL_OES_mapbuffer GL_EXT_map_buffer_range GL_EXT_discard_framebuffer");
    InitDeviceCapsGLES20(caps);
    EXPECT_FALSE(caps.gles.hasMapBuffer);
    EXPECT_FALSE(caps.gles.hasMapBufferRange);
    EXPECT_FALSE(caps.gles.hasDiscardFramebuffer);

    GraphicsCaps found;
    fake.AddEntryPoints({"glMapBufferOES", "glUnmapBufferOES", "glMapBufferRangeEXT", "glDiscardFramebufferEXT"});
    // The extension string is unchanged and Script is not called again, so the cache from the
    // first set-up has to be dropped by hand.
    ForgetGLExtensions();
    InitDeviceCapsGLES20(found);
    EXPECT_TRUE(found.gles.hasMapBuffer);
    EXPECT_TRUE(found.gles.hasMapBufferRange);
    EXPECT_TRUE(found.gles.hasDiscardFramebuffer);
    // Having both ways to map a buffer does not by itself choose mapping for dynamic data.
    EXPECT_FALSE(found.gles.useMappedDynamicBuffers);
}

TEST_F(DeviceCapsGLES20Fake, DriverWorkarounds)
{
    struct Case
    {
        const char* renderer;
        const char* version;
        const char* model; // iPad2,1 is generation 10, iPhone3,1 generation 8
        const char* systemVersion;
        bool partialColorMask, finishBeforeReupload, clientGeometry;
    };
    // The colour mask workaround depends on model and system together. iPad2,1 has it on 4.3 and
    // 4.3.5 but not on 4.2.1 or 5.0, and iPhone3,1 does not have it on 4.3 either. Finishing
    // before a re-upload is expected for the Adreno 320 row and not for the 330 one.
    const Case cases[] = {
        {"PowerVR SGX 543", "OpenGL ES 2.0 IMGSGX543", "", "", false, false, true},
        {"Adreno (TM) 320", "OpenGL ES 2.0 V@14.0", "", "", false, true, true},
        {"Adreno (TM) 330", "OpenGL ES 3.0 V@53.0", "", "", false, false, true},
        {"Mali-400 MP", "OpenGL ES 2.0", "", "", false, false, true},
        {"NVIDIA Tegra 3", "OpenGL ES 2.0", "", "", false, false, true},
        {"PowerVR SGX 543", "OpenGL ES 2.0", "iPad2,1", "4.3", true, false, true},
        {"PowerVR SGX 543", "OpenGL ES 2.0", "iPad2,1", "4.3.5", true, false, true},
        {"PowerVR SGX 543", "OpenGL ES 2.0", "iPad2,1", "5.0", false, false, true},
        {"PowerVR SGX 543", "OpenGL ES 2.0", "iPad2,1", "4.2.1", false, false, true},
        {"PowerVR SGX 543", "OpenGL ES 2.0", "iPhone3,1", "4.3", false, false, true},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps fresh;
        // Replaces the whole profile each time, so a model from an earlier row cannot reach the
        // next one; TearDown puts the default back.
        SetDevice(c.model, c.systemVersion);
        Script(c.renderer, c.version, "");
        InitDeviceCapsGLES20(fresh);
        SCOPED_TRACE(std::string(c.renderer) + " / " + c.version + " / " + c.systemVersion);
        EXPECT_EQ(c.partialColorMask, fresh.gles.buggyPartialColorMask);
        EXPECT_EQ(c.finishBeforeReupload, fresh.gles.finishBeforeTextureReupload);
        // Every renderer counts as PowerVR, so these always hold.
        EXPECT_TRUE(fresh.gles.buggyAlphaTestGreaterSmall);
        EXPECT_EQ(c.clientGeometry, fresh.gles.useClientMemoryDynamicGeometry);
        EXPECT_TRUE(fresh.gles.useClientMemoryDynamicIndices);
        EXPECT_FALSE(fresh.gles.emulateZeroColorMaskByBlending);
    }
}

TEST_F(DeviceCapsGLES20Fake, WorkaroundsOnlySetAreNotClearedAgain)
{
    // The fixture's plain context gives no ground to set either field, and the set-up must not
    // write a default over them. A caller who wants clean results therefore has to pass a new
    // record.
    caps.gles.buggyPartialColorMask = true;
    caps.maxMRTs = 3;
    InitDeviceCapsGLES20(caps);
    EXPECT_TRUE(caps.gles.buggyPartialColorMask);
    EXPECT_EQ(3, caps.maxMRTs);
}
