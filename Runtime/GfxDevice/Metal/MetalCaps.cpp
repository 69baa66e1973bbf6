/*
 * Describes Metal to the renderer with fixed values: nothing is queried from the device, and only
 * its name comes from the caller. InitMetalCaps writes the identity fields and then runs three
 * helpers for limits, feature switches and format tables. The helpers set separate fields, so
 * their order does not matter.
 */
#include "Runtime/GfxDevice/Metal/MetalCaps.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
void SetLimits(GraphicsCaps& caps)
{
    caps.shaderCaps = 30;
    // A fixed figure, not a measurement of the device's memory.
    caps.videoMemoryMB = 128.0f;
    caps.maxLights = 8;
    caps.maxAnisoLevel = 16.0f;
    caps.maxTexUnits = caps.maxTexImageUnits = caps.maxTexCoords = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderTextureSize = 4096;
    caps.maxMRTs = 4;
}

void SetFeatures(GraphicsCaps& caps)
{
    caps.hasAnisoFilter = caps.hasMipLevelBias = caps.hasMipMaxLevel = true;
    caps.hasMultiSample = caps.has3DTexture = true;
    caps.hasBlendSrcDstColor = caps.hasSeparateAlphaBlend = caps.hasBlendSub = caps.hasBlendMinMax = true;
    caps.npotTextures = caps.npotRenderTextures = kNPOTFull;
    caps.hasSRGBReadWrite = true;
    caps.hasRenderToTexture = caps.hasMipMappedRenderTextures = caps.hasRenderToCubemap = true;
    caps.hasRenderTargetStencil = caps.hasStencilInDepthTexture = caps.hasTwoSidedStencil = true;
    caps.hasRenderToDepthTexture = caps.hasNativeDepthTexture = caps.hasNativeShadowMap = true;
    caps.hasHalfFloatVertices = true;
    // A clear covers the whole target: smaller viewports are cleared with a quad.
    caps.hasPartialClear = false;
    // Fixed function runs on generated programs; BGRA textures upload as they are.
    caps.hasFixedFunction = caps.hasBGRATextures = true;
    // No blend logic operations, no driver-resolved render-to-texture, no
    // compression on load, no shadow collector pass.
    caps.hasBlendLogicOps = caps.hasMultiSampleAutoResolve = caps.hasDXTCompressionOnLoad = false;
    caps.hasShadowCollectorPass = caps.useForwardShadowCollector = false;
}

void SetFormats(GraphicsCaps& caps)
{
    // The numbers index the record's format table, so they must stay in step with the texture
    // format numbering.
    for (int format : {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        caps.supportsTextureFormat[format] = true;
    // Cleared explicitly, because a format merely left out of the list would keep whatever the
    // record held before.
    caps.supportsTextureFormat[9] = false;
    // 7, 9 and 10 are missing from the run 0 to 19; those entries are not cleared here but keep
    // their earlier value.
    for (int format : {0, 1, 2, 3, 4, 5, 6, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19})
        caps.supportsRenderTextureFormat[format] = true;
}
} // namespace

void InitMetalCaps(GraphicsCaps& caps, const std::string& deviceName)
{
    LogPrintf("Initializing Metal device caps\n");
    caps.rendererString = deviceName;
    caps.vendorString = kMetalVendorString;
    caps.versionString = caps.reportedVersionString = caps.driverVersionString = "Metal";
    // With both IDs 0 and a constant vendor text, rendererString is the only identity field that
    // differs between devices.
    caps.vendorID = 0;
    caps.rendererID = 0;
    SetLimits(caps);
    SetFeatures(caps);
    SetFormats(caps);
}
