/*
 * Fills the capability record for an OpenGL ES 2.0 context from extension strings, loaded entry
 * points, integer limits and trial framebuffers. InitDeviceCapsGLES20 runs the shared set-up first
 * and then the helpers, which add texture, render-texture, depth and driver settings to the same
 * record. Some later steps read flags that earlier ones leave there, so the order matters.
 * ProbeRenderTextureFormatsGLES is the part that creates GL objects; it takes its candidates from
 * the caller and leaves the bindings as they were.
 */
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/GfxDevice/GLES/CapsFormatNumbersGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/SharedCapsGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <vector>

namespace
{
bool HasExtensionGLES20(const char* extension)
{
    return QueryGLExtension(extension);
}

// R8 and ARGB32 are settled without a trial; the formats in the probe list get their flag from a
// real framebuffer check. With all extensions present the list holds nine entries.
void InitRenderTextureFormats(GraphicsCaps& caps, bool rgTextures)
{
    bool* rt = caps.supportsRenderTextureFormat;
    rt[kCapsRTR8] = rgTextures;
    rt[kCapsRTARGB32] = true;
    rt[kCapsRTColor32] = rt[kCapsRTColor64] = false;

    std::vector<RenderTextureProbeGLES> probes = {
        {kCapsRTRGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {kCapsRTARGB4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {kCapsRTARGB1555, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    };
    // Both extensions are needed to try a format: one lets float textures exist, the other lets
    // them be rendered to. They only admit it to the list; framebuffer completeness decides.
    if (HasExtensionGLES20("GL_OES_texture_float") && HasExtensionGLES20("GL_EXT_color_buffer_float"))
    {
        probes.push_back({kCapsRTARGBFloat, GL_RGBA, GL_FLOAT});
        if (rgTextures)
        {
            probes.push_back({kCapsRTRFloat, GL_RED_EXT, GL_FLOAT});
            probes.push_back({kCapsRTRGFloat, GL_RG_EXT, GL_FLOAT});
        }
    }
    if (HasExtensionGLES20("GL_OES_texture_half_float") && HasExtensionGLES20("GL_EXT_color_buffer_half_float"))
    {
        // The OES half-float type has a different enum value from the GL_HALF_FLOAT of ES 3.0, and
        // an ES 2.0 context expects this one.
        probes.push_back({kCapsRTARGBHalf, GL_RGBA, GL_HALF_FLOAT_OES});
        if (rgTextures)
        {
            probes.push_back({kCapsRTRHalf, GL_RED_EXT, GL_HALF_FLOAT_OES});
            probes.push_back({kCapsRTRGHalf, GL_RG_EXT, GL_HALF_FLOAT_OES});
        }
    }
    ProbeRenderTextureFormatsGLES(caps, probes.data(), static_cast<int>(probes.size()));
}

void InitDepthAndStencil(GraphicsCaps& caps)
{
    const bool packedDepthStencil = HasExtensionGLES20("GL_OES_packed_depth_stencil");
    caps.hasRenderTargetStencil = packedDepthStencil;
    caps.hasTwoSidedStencil = packedDepthStencil;
    // On Adreno the packed extension alone does not count; the cube map depth extension must be
    // there too. Other GPUs need only the packed one.
    caps.hasStencilInDepthTexture =
        packedDepthStencil && (!caps.gles.isAdreno || HasExtensionGLES20("GL_OES_depth_texture_cube_map"));
    caps.hasRenderToDepthTexture = HasExtensionGLES20("GL_OES_depth_texture") || HasExtensionGLES20("GL_GOOGLE_depth_texture");
    caps.supportsRenderTextureFormat[kCapsRTDepth] = caps.hasRenderToDepthTexture;
    // Depends on the two flags set above: a depth texture without stencil in it does not count as
    // native.
    caps.hasNativeDepthTexture = caps.hasRenderToDepthTexture && caps.hasStencilInDepthTexture;
    caps.gles.has24BitDepth = HasExtensionGLES20("GL_OES_depth24");
    caps.hasNativeShadowMap = HasExtensionGLES20("GL_EXT_shadow_samplers");
    caps.supportsRenderTextureFormat[kCapsRTShadowMap] = caps.hasNativeShadowMap;
}

// Workarounds and the buffer paths, from the GPU family and the extensions.
void InitDriverPaths(GraphicsCaps& caps)
{
    // The GPU family flags and the version string are read here but not set, so the shared set-up
    // must have run.
    GraphicsCapsGLES& gles = caps.gles;
    const ExtensionFunctionsGLES& ext = GetGLESExtensions();
    gles.hasNonLinearDepth = HasExtensionGLES20("GL_NV_depth_nonlinear");
    // An extension counts only when its entry points were loaded too, so code that checks the flag
    // may call through the pointers.
    gles.hasMapBuffer = HasExtensionGLES20("GL_OES_mapbuffer") && ext.MapBuffer && ext.UnmapBuffer;
    gles.hasMapBufferRange = HasExtensionGLES20("GL_EXT_map_buffer_range") && ext.MapBufferRange && ext.UnmapBuffer;
    if (HasExtensionGLES20("GL_NV_draw_buffers") && HasExtensionGLES20("GL_NV_fbo_color_attachments") && ext.DrawBuffers)
        caps.maxMRTs = std::clamp(GetGLInteger(GL_MAX_DRAW_BUFFERS_NV), 1, 4);
    // The flag is only raised here; on other devices it keeps the value it had.
    if (RuvovGetDeviceGeneration() == 10 && IsSystemVersionInRange("4.3", "5.0"))
        gles.buggyPartialColorMask = true;
    gles.buggyAlphaTestGreaterSmall = gles.isPowerVR || gles.isAdreno;
    gles.useMappedDynamicBuffers = false;
    gles.hasDiscardFramebuffer = HasExtensionGLES20("GL_EXT_discard_framebuffer") && ext.DiscardFramebuffer;
    caps.hasHalfFloatLinearFilter = HasExtensionGLES20("GL_OES_texture_half_float_linear");
    if (gles.isPowerVR || gles.isAdreno)
        gles.useClientMemoryDynamicGeometry = true;
    else
        gles.useClientMemoryDynamicGeometry = gles.isMali;
    gles.useClientMemoryDynamicIndices = true;
    // Tests the version the context reports, so an Adreno whose string names OpenGL ES 3 does not
    // get this workaround.
    gles.finishBeforeTextureReupload = gles.isAdreno && caps.versionString.find("OpenGL ES 2") != std::string::npos;
    gles.emulateZeroColorMaskByBlending = false;
}
} // namespace

void InitDeviceCapsGLES20(GraphicsCaps& caps)
{
    // Must stay first: the helpers below read what it records, and later assignments refine the
    // record.
    InitSharedCapsGLES20(caps);

    caps.shaderCaps = 30;
    caps.maxLights = 4;
    InitTextureLimitsGLES(caps);
    caps.hasMipLevelBias = HasExtensionGLES20("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = HasExtensionGLES20("GL_APPLE_texture_max_level");
    caps.hasBlendSrcDstColor = caps.hasSeparateAlphaBlend = caps.hasBlendSub = true;
    caps.hasBlendMinMax = HasExtensionGLES20("GL_EXT_blend_minmax");
    caps.hasDXTCompressionOnLoad = false;
    caps.hasMipMappedRenderTextures = true;
    caps.has3DTexture = false;
    // Either extension lifts the core ES 2.0 limits on non-power-of-two textures, which allow no
    // mipmaps and no wrap mode but clamp to edge.
    const bool npot = HasExtensionGLES20("GL_OES_texture_npot") || HasExtensionGLES20("GL_ARB_texture_non_power_of_two");
    caps.npotTextures = caps.npotRenderTextures = npot ? kNPOTFull : kNPOTRestricted;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    InitCompressedTextureFormatsGLES(caps);
    bool* tex = caps.supportsTextureFormat;
    // These flags and the ETC1 one are written after the shared compressed-format set-up, so the
    // values here are the ones that stand.
    tex[kCapsTexARGB4444] = tex[kCapsTexARGB32] = tex[kCapsTexInternal8] = tex[kCapsTexInternal9] = false;
    tex[kCapsTexETC1] = HasExtensionGLES20("GL_OES_compressed_ETC1_RGB8_texture");
    InitRenderTextureFormats(caps, HasExtensionGLES20("GL_EXT_texture_rg"));
    InitDepthAndStencil(caps);
    caps.hasHalfFloatVertices = HasExtensionGLES20("GL_OES_vertex_half_float");
    caps.hasSRGBReadWrite = HasExtensionGLES20("GL_EXT_sRGB") && HasExtensionGLES20("GL_NV_sRGB_formats");
    caps.disableSoftShadows = true;
    caps.hasShadowCollectorPass = caps.useForwardShadowCollector = caps.usesDeviceVertexColorOrder = false;
    InitDriverPaths(caps);
}

void ProbeRenderTextureFormatsGLES(GraphicsCaps& caps, const RenderTextureProbeGLES* candidates, int count)
{
    // Saved so that the caller's bindings can be restored; the probe replaces all three.
    GLint previousFramebuffer = 0, previousRenderbuffer = 0, previousTexture = 0;
    gGL->GetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    gGL->GetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    gGL->GetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);

    GLuint framebuffer = 0, depth = 0, texture = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->GenRenderbuffers(1, &depth);
    gGL->GenTextures(1, &texture);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, depth);
    // Same 8 x 8 size as the colour texture, because ES 2.0 calls a framebuffer with attachments
    // of different sizes incomplete.
    gGL->RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    gGL->BindTexture(GL_TEXTURE_2D, texture);
    for (int i = 0; i < count; ++i)
    {
        const RenderTextureProbeGLES& candidate = candidates[i];
        // One texture is redefined for each candidate. ES 2.0 requires the internal format to
        // equal the format, hence the same value twice.
        gGL->TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(candidate.format), 8, 8, 0, candidate.format,
                        candidate.type, nullptr);
        // The default minifying filter expects mipmaps, which this single-level texture lacks;
        // nearest filtering makes it complete.
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        // Written for each candidate either way, so a failed check also clears a flag set earlier.
        caps.supportsRenderTextureFormat[candidate.renderTextureFormat] =
            gGL->CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Detached while the probe framebuffer is still bound, so nothing refers to the texture and
    // render buffer when they are deleted.
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    // Bindings go back before the deletes: deleting a bound object would reset its binding to 0.
    gGL->BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    gGL->BindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    gGL->BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    gGL->DeleteFramebuffers(1, &framebuffer);
    gGL->DeleteRenderbuffers(1, &depth);
    gGL->DeleteTextures(1, &texture);
}
