/*
 * Fills GraphicsCaps for an OpenGL ES 3.0 context, mixing fixed answers for what the API
 * guarantees with answers queried from the driver. InitDeviceCapsGLES30 runs the shared
 * initialisation first, because later lines refine fields of the same structure and read some of
 * them back. The two format functions then write tables indexed by format, where extension lookups
 * decide the optional entries.
 */
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"

#include "Runtime/GfxDevice/GLES/CapsFormatNumbersGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/GLES/SharedCapsGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <GLES3/gl3.h>
#include <algorithm>

namespace
{
bool HasExtensionGLES30(const char* extension)
{
    return QueryGLExtension(extension);
}

// The OpenGL ES 3.0 counterpart of InitSharedCapsGLES20.
void InitSharedCapsGLES30(GraphicsCaps& caps)
{
    ForgetGLExtensions();
    LoadExtensionsGLES30();
    // Set before the shared initialisation, which therefore sees it as true and has the last word
    // on it.
    caps.hasMultiSample = true;
    InitSharedCapsGLES(caps);
    // Caps the attribute count at 11: a reported 16 becomes 11, while 8 stays 8.
    if (caps.gles.maxVertexAttributes >= 12)
        caps.gles.maxVertexAttributes = 11;
    // The core enum has a different value from the OES extension's half-float enum, so the two
    // cannot be swapped.
    caps.gles.halfFloatType = GL_HALF_FLOAT;
    caps.gles.hasProgramBinaryCache = InitProgramBinaryCacheGLES();
    caps.gles.hasUniformBuffers = true;
    caps.gles.useHighpDefaultFragmentPrecision = true;
}

void InitTextureFormats(GraphicsCaps& caps)
{
    InitCompressedTextureFormatsGLES(caps);
    bool* tex = caps.supportsTextureFormat;
    tex[kCapsTexARGB4444] = false;
    // ETC1 data is a subset of what the ETC2 decoder mandatory in OpenGL ES 3.0 reads, so no
    // extension is asked for.
    tex[kCapsTexETC1] = true;
    // Both loops include their last format and rely on the enum values between the two names being
    // contiguous.
    for (int format = kCapsTexEACFirst; format <= kCapsTexETC2Last; ++format)
        tex[format] = true;
    const bool astc = HasExtensionGLES30("GL_KHR_texture_compression_astc_ldr");
    for (int format = kCapsTexASTCFirst; format <= kCapsTexASTCLast; ++format)
        tex[format] = astc;
}

void InitRenderTextureFormats(GraphicsCaps& caps)
{
    bool* rt = caps.supportsRenderTextureFormat;
    for (int format : {kCapsRTARGB32, kCapsRTDepth, kCapsRTShadowMap, kCapsRTRGB565, kCapsRTARGB4444, kCapsRTARGB1555,
                       kCapsRTDefault, kCapsRTColor32, kCapsRTR8, kCapsRTARGBInt, kCapsRTRGInt, kCapsRTRInt})
        rt[format] = true;
    rt[kCapsRTColor64] = false;
    const bool floatTargets = HasExtensionGLES30("GL_EXT_color_buffer_float");
    // The full float extension also makes 16-bit float formats renderable, so it implies the half
    // formats. With only the half extension, the half formats are on but kCapsRTDefaultHDR stays
    // off.
    const bool halfTargets = floatTargets || HasExtensionGLES30("GL_EXT_color_buffer_half_float");
    for (int format : {kCapsRTDefaultHDR, kCapsRTARGBFloat, kCapsRTRGFloat, kCapsRTRFloat})
        rt[format] = floatTargets;
    for (int format : {kCapsRTARGBHalf, kCapsRTRGHalf, kCapsRTRHalf})
        rt[format] = halfTargets;
}
} // namespace

void InitDeviceCapsGLES30(GraphicsCaps& caps)
{
    InitSharedCapsGLES30(caps);

    caps.shaderCaps = 30;
    caps.maxLights = 4;
    InitTextureLimitsGLES(caps);
    // A driver that reports 8 attachments still yields 4.
    caps.maxMRTs = std::min(GetGLInteger(GL_MAX_COLOR_ATTACHMENTS), 4);
    caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasBlendSrcDstColor = caps.hasSeparateAlphaBlend = caps.hasBlendSub = caps.hasBlendMinMax = true;
    caps.hasDXTCompressionOnLoad = false;
    caps.hasMipMappedRenderTextures = false;
    caps.has3DTexture = true;
    caps.npotTextures = caps.npotRenderTextures = kNPOTFull;
    caps.hasRenderToTexture = caps.hasRenderToCubemap = true;
    caps.hasShadowCollectorPass = caps.useForwardShadowCollector = caps.usesDeviceVertexColorOrder = false;
    InitTextureFormats(caps);
    InitRenderTextureFormats(caps);
    caps.hasTwoSidedStencil = caps.hasHalfFloatVertices = caps.hasNativeShadowMap = true;
    caps.hasRenderTargetStencil = caps.hasStencilInDepthTexture = true;
    caps.hasRenderToDepthTexture = caps.hasNativeDepthTexture = true;
    caps.hasSRGBReadWrite = false;
    caps.disableSoftShadows = false;

    GraphicsCapsGLES& gles = caps.gles;
    gles.hasTransformFeedbackSkinning = true;
    gles.flushBeforeTransformFeedback = caps.rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
    // Adreno maps buffers only if useWholeBufferUpdates is set; other GPUs always do. Both inputs
    // must be filled in before this line.
    gles.useMapBufferForUpdates = gles.isAdreno ? gles.useWholeBufferUpdates : true;
    gles.disableMappedDynamicChunks = false;
    gles.hasUniformBuffersForSkinning = !gles.isAdreno;
    gles.maxUniformBlockSize = GetGLInteger(GL_MAX_UNIFORM_BLOCK_SIZE);
    gles.maxVertexUniformComponents = GetGLInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
}
