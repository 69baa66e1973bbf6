#include "Runtime/GfxDevice/GLES/SharedCapsGLES.h"

#include "Platform/Application/SystemInfo.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/CapsFormatNumbersGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
GraphicsCapsString GLString(GLenum name)
{
    const GLubyte* text = gGL->GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "<unknown>";
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Moves past the token at text and the blank after it; false when there is
// no blank (nothing follows).
bool SkipTokenAndBlank(const char*& text)
{
    const char* blank = std::strchr(text, ' ');
    if (!blank)
        return false;
    text = blank + 1;
    return true;
}
} // namespace

int GetGLInteger(unsigned name)
{
    GLint value = 0;
    gGL->GetIntegerv(name, &value);
    return value;
}

void InitTextureLimitsGLES(GraphicsCaps& caps)
{
    caps.hasAnisoFilter = QueryGLExtension("GL_EXT_texture_filter_anisotropic");
    caps.maxAnisoLevel = 1.0f;
    if (caps.hasAnisoFilter)
        gGL->GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &caps.maxAnisoLevel);
    caps.maxTexUnits = caps.maxTexImageUnits = caps.maxTexCoords =
        std::clamp(GetGLInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 1, 32);
    caps.maxTextureSize = GetGLInteger(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = GetGLInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxRenderTextureSize = GetGLInteger(GL_MAX_RENDERBUFFER_SIZE);
}

void InitCompressedTextureFormatsGLES(GraphicsCaps& caps)
{
    auto has = [](const char* extension) { return QueryGLExtension(extension); };
    caps.hasBGRATextures = has("GL_APPLE_texture_format_BGRA8888") || has("GL_EXT_texture_format_BGRA8888") ||
                           has("GL_IMG_texture_format_BGRA8888");
    bool* tex = caps.supportsTextureFormat;
    const bool s3tc = has("GL_EXT_texture_compression_s3tc");
    tex[kCapsTexDXT1] = s3tc || has("GL_EXT_texture_compression_dxt1");
    tex[kCapsTexDXT3] =
        s3tc || has("GL_CHROMIUM_texture_compression_dxt3") || has("GL_ANGLE_texture_compression_dxt3");
    tex[kCapsTexDXT5] =
        s3tc || has("GL_CHROMIUM_texture_compression_dxt5") || has("GL_ANGLE_texture_compression_dxt5");
    const bool pvrtc = has("GL_IMG_texture_compression_pvrtc");
    for (int format = kCapsTexPVRTCFirst; format <= kCapsTexPVRTCLast; ++format)
        tex[format] = pvrtc;
    tex[kCapsTexATCRGB] = tex[kCapsTexATCRGBA] =
        has("GL_AMD_compressed_ATC_texture") || has("GL_ATI_texture_compression_atitc");
}

std::string ParseDriverVersionGLES(const char* version)
{
    const char* text = version ? version : "";
    if (std::strncmp(text, "OpenGL", 6) != 0 || !SkipTokenAndBlank(text))
        return "n/a";
    if (std::strncmp(text, "ES", 2) != 0 || !SkipTokenAndBlank(text))
        return "n/a";
    if (!std::isdigit(static_cast<unsigned char>(*text)) || !SkipTokenAndBlank(text))
        return "n/a";
    return text;
}

float VideoMemoryMBFromPhysicalMemory(int physicalMemoryMB)
{
    long long power = 1;
    while (power < physicalMemoryMB)
        power *= 2;
    return static_cast<float>(power / 4);
}

void InitSharedCapsGLES(GraphicsCaps& caps)
{
    GraphicsCapsGLES& gles = caps.gles;
    caps.vendorID = 0;
    caps.rendererID = 0;
    caps.rendererString = GLString(GL_RENDERER);
    caps.vendorString = GLString(GL_VENDOR);
    caps.versionString = GLString(GL_VERSION);
    caps.driverVersionString = ParseDriverVersionGLES(caps.versionString.c_str());
    caps.reportedVersionString = caps.versionString;
    caps.videoMemoryMB = VideoMemoryMBFromPhysicalMemory(SystemInfo::GetPhysicalMemoryMB());

    gles.maxVertexAttributes = GetGLInteger(GL_MAX_VERTEX_ATTRIBS);
    gles.maxVaryings = GetGLInteger(GL_MAX_VARYING_VECTORS);
    gles.maxVertexTextureUnits = GetGLInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    if (gles.sampleCountQueryEnum == 0)
        gles.sampleCountQueryEnum = GL_MAX_SAMPLES;
    if (caps.hasMultiSample)
        gles.maxSamples = GetGLInteger(gles.sampleCountQueryEnum);

    const std::string& renderer = caps.rendererString;
    gles.isPowerVR = Contains(renderer, "PowerVR");
    gles.isMali = Contains(renderer, "Mali");
    gles.isAdreno = Contains(renderer, "Adreno");
    gles.isTegra = Contains(renderer, "Tegra");
    gles.isIntel = Contains(renderer, "Intel");
    gles.isPowerVR = true;
    gles.clearOnBind = true;

    const ExtensionFunctionsGLES& ext = GetGLESExtensions();
    gles.hasDebugMarkers = QueryGLExtension("GL_EXT_debug_marker") && ext.PushGroupMarker && ext.PopGroupMarker;
    gles.hasAlphaTestQCOM = QueryGLExtension("GL_QCOM_alpha_test") && ext.AlphaFunc;
    gles.hasDebugOutput = QueryGLExtension("GL_KHR_debug") && ext.DebugMessageControl && ext.DebugMessageCallback;
    gles.useWholeBufferUpdates = false;
    gles.noClientMemoryVertices = false;

    LogPrintf("Renderer: %s\n", caps.rendererString.c_str());
    LogPrintf("Vendor:   %s\n", caps.vendorString.c_str());
    LogPrintf("Version:  %s\n", caps.versionString.c_str());
    if (const GLubyte* extensions = gGL->GetString(GL_EXTENSIONS))
        PrintLongMessage(reinterpret_cast<const char*>(extensions));
    else
        LogPrintf("glGetString(GL_EXTENSIONS) - failure\n");
}

void InitSharedCapsGLES20(GraphicsCaps& caps)
{
    ForgetGLExtensions();
    LoadExtensionsGLES20();
    GLenum sampleCountQueryEnum = caps.gles.sampleCountQueryEnum;
    DetectMultisampleGLES20(caps.gles.hasAppleMSAA, caps.gles.hasImgOrExtMSAA, sampleCountQueryEnum);
    caps.gles.sampleCountQueryEnum = sampleCountQueryEnum;
    caps.hasMultiSampleAutoResolve = caps.gles.hasImgOrExtMSAA;
    caps.hasMultiSample = caps.gles.hasAppleMSAA || caps.gles.hasImgOrExtMSAA;
    InitSharedCapsGLES(caps);
    caps.gles.halfFloatType = GL_HALF_FLOAT_OES;
    caps.gles.hasProgramBinaryCache = QueryGLExtension("GL_OES_get_program_binary") && InitProgramBinaryCacheGLES();
    caps.gles.hasUniformBuffers = false;
    caps.gles.useHighpDefaultFragmentPrecision = caps.gles.isTegra ? true : caps.gles.isAdreno;
}
