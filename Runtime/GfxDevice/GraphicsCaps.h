#pragma once
// The engine's one record of what the graphics device can do, held by the
// graphics services. Each real device's creation starts it again from the
// conservative defaults and the back end fills it; everything else only
// reads it.
#include <string>

using GraphicsCapsString = std::string;

enum
{
    kTextureFormatCount = 60,       // texture formats 0 to 59
    kRenderTextureFormatCount = 21, // render-texture formats 0 to 20
};

// Non-power-of-two support of textures and render textures.
enum NPOTSupport
{
    kNPOTNone = 0,
    kNPOTRestricted = 1,
    kNPOTFull = 2,
};

// What only the OpenGL ES back ends set and read: limits, the GPU family,
// optional paths and driver workarounds.
struct GraphicsCapsGLES
{
    int maxVertexAttributes = 0;
    int maxVaryings = 0;
    int maxSamples = 0;
    int maxVertexTextureUnits = 0;
    int maxUniformBlockSize = 0;
    int maxVertexUniformComponents = 0;
    unsigned sampleCountQueryEnum = 0; // the glGetIntegerv enum for maxSamples
    unsigned halfFloatType = 0;        // GL type of half-float vertex data

    bool isPowerVR = false, isMali = false, isAdreno = false, isTegra = false, isIntel = false;

    bool hasAppleMSAA = false;                   // APPLE multisampling with explicit resolve
    bool hasImgOrExtMSAA = false;
    bool clearOnBind = false; // surfaces are cleared when bound instead of keeping old contents
    bool hasProgramBinaryCache = false;
    bool hasUniformBuffers = false;
    bool hasDebugMarkers = false;
    bool hasDebugOutput = false;
    bool hasAlphaTestQCOM = false;
    bool useHighpDefaultFragmentPrecision = false;
    bool useWholeBufferUpdates = false;   // glBufferData instead of glBufferSubData
    bool noClientMemoryVertices = false;  // keeps small dynamic vertices in GL buffers
    bool hasNonLinearDepth = false;
    bool has24BitDepth = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool useMappedDynamicBuffers = false;
    bool useClientMemoryDynamicGeometry = false; // immediate and dynamic geometry from client memory
    bool useClientMemoryDynamicIndices = false;  // the flag beside it: indices too
    bool buggyPartialColorMask = false;
    bool buggyAlphaTestGreaterSmall = false; // Greater 0.01 or less becomes no test
    bool finishBeforeTextureReupload = false;
    bool emulateZeroColorMaskByBlending = false;
    bool hasTransformFeedbackSkinning = false;
    bool flushBeforeTransformFeedback = false; // also: DeleteTexture generates a fresh name
    bool useMapBufferForUpdates = false;
    bool disableMappedDynamicChunks = false;
    bool hasUniformBuffersForSkinning = false;
};

struct GraphicsCaps
{
    GraphicsCaps();

    GraphicsCapsString rendererString, vendorString, versionString;
    GraphicsCapsString reportedVersionString, driverVersionString;
    int vendorID = 0;
    int rendererID = 0;

    int shaderCaps = 20; // shader level: 20, 30
    float videoMemoryMB = 16.0f;
    int maxLights = 8;
    float maxAnisoLevel = 1.0f;
    int maxTexUnits = 8;
    int maxTexImageUnits = 1;
    int maxTexCoords = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128; // the render-buffer size
    int maxMRTs = 1;

    bool hasFixedFunction = true;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasMultiSample = false;            // multisampled render buffers
    bool hasMultiSampleAutoResolve = false; // multisampled render-to-texture, resolved by the driver
    bool has3DTexture = false;
    bool hasBlendSrcDstColor = false; // source colour as source, destination colour as destination
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false; // subtract and reverse subtract
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false; // blend operations 5-20
    bool hasSRGBReadWrite = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasMipMappedRenderTextures = false;
    bool hasRenderTargetStencil = false;    // packed depth-stencil render buffers
    bool hasStencilInDepthTexture = false;  // stencil attachment of depth textures
    bool hasNativeDepthTexture = false;     // depth-stencil textures that can be sampled
    bool hasRenderToDepthTexture = false;   // depth textures (render-texture format 1)
    bool hasNativeShadowMap = false;        // shadow samplers
    bool hasTwoSidedStencil = false;
    bool hasHalfFloatVertices = false;
    bool hasBGRATextures = false;
    bool hasHalfFloatLinearFilter = false;
    bool hasDXTCompressionOnLoad = false; // compress PNG/JPEG data to DXT when loaded
    bool hasPartialClear = true;          // the device's clear is confined to the viewport
    bool hasGrabPass = true;
    bool disableSoftShadows = false;
    bool hasShadows = true;               // the two shadow flags the shadow rendering reads
    bool hasShadowsOnSpotLights = true;
    bool hasShadowCollectorPass = false;  // read by the shadow keyword selection
    bool useForwardShadowCollector = false; // read by the forward render loop
    bool usesDeviceVertexColorOrder = false;
    int npotTextures = kNPOTNone;
    int npotRenderTextures = kNPOTNone;
    bool compressedTexturesNeedPOT = false; // under restricted NPOT support
    bool supportsTextureFormat[kTextureFormatCount] = {};
    bool supportsRenderTextureFormat[kRenderTextureFormatCount] = {};

    bool hasDeferredLighting = false; // light pre-pass; see InitDeferredLightingSupport

    GraphicsCapsGLES gles;

    // Why the device cannot run the engine; empty when it can (every device
    // of this system can).
    std::string CheckGPUSupported() const;
    // Right after the device filled the record: the light pre-pass needs
    // shader level 30, render-to-texture, depth render textures, packed
    // depth-stencil, two-sided stencil and 450 MB of memory (or none reported).
    void InitDeferredLightingSupport();
};

// The light pre-pass rule of InitDeferredLightingSupport for a given memory
// size (0: not reported).
bool IsDeferredLightingSupported(const GraphicsCaps& caps, int physicalMemoryMB);

// The current device's record, kept by the graphics services.
GraphicsCaps& GetGraphicsCaps();

// Whether textures of any size are allowed: full support when mip maps are
// needed, any support otherwise.
inline bool IsNPOTTextureAllowed(bool needsMipMaps)
{
    const int npot = GetGraphicsCaps().npotTextures;
    return needsMipMaps ? npot == kNPOTFull : npot >= kNPOTRestricted;
}

// Whether the current context's extension list names the extension. The
// list is copied on first use; ForgetGLExtensions drops the copy, and every
// device set-up calls it first so that each context answers for itself.
bool QueryGLExtension(const char* name);
void ForgetGLExtensions();
// Whole-word search of a space-separated list; false for a null list or a
// null, empty or space-holding name.
bool FindExtensionName(const char* list, const char* name);
