/*
 * Creates, binds and destroys the device surfaces behind a render texture. Settings are changed
 * while no surfaces exist; Create then checks them against the device's capabilities, makes the
 * surfaces, and registers the texture IDs and the memory size. SetActive creates a texture on
 * demand through EnsureCreated and hands its surfaces to SetActiveSurfaces, which resolves the
 * previous multisampled target before switching. ReleaseSurfaces undoes Create's surfaces and
 * memory count, and Release first detaches the texture if it is active. The shared
 * RenderTextureList holds the awakened textures, which ReleaseAll walks, and the running memory
 * total.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Graphics/RenderTextureList.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace
{
// Colour and depth surface flags go to different device calls, so the value 0x40 can mean one
// thing for colour and another for depth.
constexpr uint32_t kColorSurfaceMipMaps = 0x2;
constexpr uint32_t kColorSurfaceSRGB = 0x4;
constexpr uint32_t kSurfaceNativeDepth = 0x40;
constexpr uint32_t kColorSurfaceGenerateMips = 0x80;
constexpr uint32_t kDepthSurfaceShadowMap = 0x8;
constexpr uint32_t kDepthSurfaceOption = 0x20;
constexpr uint32_t kDepthSurfaceNoDepth = 0x40;
// These two are bits of the flags argument of SetActive and SetActiveSurfaces, not surface
// creation flags.
constexpr uint32_t kActiveKeepViewport = 0x1;
constexpr uint32_t kActiveForceSwitch = 0x2;

// The sign test comes first because the cast would turn the most negative int into 0x80000000,
// which has a single bit set.
bool IsPowerOfTwoSurfaceSide(int value) { return value > 0 && std::has_single_bit(unsigned(value)); }

int DepthBytes(int depthFormat)
{
    return depthFormat == kDepthFormat16 ? 2 : depthFormat == kDepthFormat24 ? 4 : 0;
}
} // namespace

bool IsDepthRTFormat(int format) { return format == kRTFormatDepth || format == kRTFormatShadowMap; }

// AwakeFromLoad uses this group to choose nearest filtering on devices that cannot filter half
// floats linearly.
bool IsHalfOrDepthRTFormat(int format)
{
    return IsDepthRTFormat(format) || format == kRTFormatARGBHalf || format == kRTFormatRGHalf ||
           format == kRTFormatRHalf;
}

int GetRenderTextureColorBytes(int format)
{
    // Indexed by format value, so the table needs one entry for each value below kRTFormatCount.
    // For example, kRTFormatRGB565 is 4 and reads 2 bytes.
    static constexpr int kBytes[kRTFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
    if (format < 0 || format >= kRTFormatCount)
        return 0;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Natively sampled depth is counted through DepthBytes in GetMemoryEstimate, so a colour size
    // here would count the same pixels twice.
    if ((format == kRTFormatDepth && caps.hasNativeDepthTexture) ||
        (format == kRTFormatShadowMap && caps.hasNativeShadowMap))
        return 0;
    return kBytes[format];
}

// The depth texture ID is reserved here, but Create puts it to use only when depth can be sampled
// beside colour. Without a device it stays 0, which the destructor takes as nothing to free.
RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (GfxDevice* device = GetUncheckedRealGfxDevice())
        m_DepthTexID = device->CreateTextureID();
}

RenderTexture::~RenderTexture()
{
    // Release uses the device without a null check, so it is skipped when the device is already
    // gone.
    if (GetUncheckedGfxDevice())
        Release();
    // ReleaseAll walks this list through raw pointers, so a destroyed texture must not stay in it.
    if (RenderTextureList* list = GetRenderTextureListIfExists())
        std::erase(list->textures, this);
    if (m_DepthTexID != 0)
    {
        // The registry entry goes before the ID is freed, so the registry does not map a freed ID
        // to this object.
        UnregisterTextureID(m_DepthTexID);
        if (GfxDevice* device = GetUncheckedRealGfxDevice())
            device->FreeTextureID(m_DepthTexID);
        m_DepthTexID = 0;
    }
}

// Estimates the bytes of one sample per pixel. A 256 by 256 ARGB32 texture with mips and 24-bit
// depth gives 262144 + 87381 for colour and 262144 for depth, 611669 in all. The sums are 64-bit
// and capped at INT32_MAX.
int RenderTexture::GetMemoryEstimate() const
{
    const int64_t pixels = int64_t(m_Width) * m_Height;
    int64_t color = GetRenderTextureColorBytes(m_ColorFormat) * pixels;
    if (m_Dimension == kTexDimCube)
        color *= 6;
    else if (m_Dimension == kTexDim3D)
        color *= m_VolumeDepth;
    // A full mip chain adds about a third: each level has a quarter of the pixels of the one
    // before.
    if (m_MipMap && GetGraphicsCaps().hasMipMappedRenderTextures)
        color += color / 3;
    return int(std::min<int64_t>(color + DepthBytes(m_DepthFormat) * pixels, INT32_MAX));
}

int RenderTexture::GetRuntimeMemorySize() const
{
    // Multiplying by the sample count can overflow again, so the result is capped a second time.
    // An 8192 by 8192 ARGB32 texture with 24-bit depth is 536870912 bytes, and eight samples would
    // pass INT32_MAX.
    return int(std::min<int64_t>(int64_t(GetMemoryEstimate()) * m_AntiAliasing, INT32_MAX));
}

int64_t RenderTexture::GetRenderTextureMemoryTotal()
{
    // The total is kept up to date by Create and ReleaseSurfaces rather than summed here; it reads
    // 0 while the list does not exist.
    const RenderTextureList* list = GetRenderTextureListIfExists();
    return list ? list->memory : 0;
}

bool RenderTexture::IsEnabled() { return GetGraphicsCaps().hasRenderToTexture; }

RenderTexture* RenderTexture::GetActive() { return GetGfxDevice()->GetActiveRenderTexture(); }

// Mips need more than the m_MipMap setting: a device that supports them, power-of-two sides and a
// single sample.
bool RenderTexture::UsesMipMaps(int samples) const
{
    return m_MipMap && GetGraphicsCaps().hasMipMappedRenderTextures && IsPowerOfTwoSurfaceSide(m_Width) &&
           IsPowerOfTwoSurfaceSide(m_Height) && samples == 1;
}

// Halves a power-of-two size until the device takes it.
bool RenderTexture::FitSizeToDevice()
{
    GfxDevice* device = GetGfxDevice();
    while (!device->IsRenderTargetSizeSupported(m_Width, m_Height, m_ColorFormat))
    {
        // Other sizes are not halved, and 4 by 4 is the smallest size tried, so the loop ends.
        if (!IsPowerOfTwoSurfaceSide(m_Width) || !IsPowerOfTwoSurfaceSide(m_Height) || (m_Width <= 4 && m_Height <= 4))
        {
            ErrorString("RenderTexture.Create failed: requested size is too large.", GetInstanceID());
            return false;
        }
        // A limit of 3 or less lies below the smallest size the halving can reach, so this gives
        // up at once with its own message.
        if (GetGraphicsCaps().maxRenderTextureSize <= 3)
        {
            ErrorString("RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        // The reduced size replaces the requested one in the fields. If the device refuses 8192 by
        // 2048, the next try is 4096 by 1024; a side already at 4 stays there while the other
        // shrinks.
        m_Width = std::max(4, m_Width / 2);
        m_Height = std::max(4, m_Height / 2);
    }
    return true;
}

// Makes the surfaces from the current settings and returns false, after logging an error in all
// cases but disabled render textures, when that fails. Existing surfaces are dropped before the
// checks, so a failed call on a created texture leaves it without surfaces.
bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    ReleaseSurfaces();
    const int id = GetInstanceID();
    if (m_Width < 1 || m_Height < 1)
    {
        ErrorString("RenderTexture.Create failed: width & height must be larger than 0", id);
        return false;
    }
    if (m_Dimension == kTexDimCube && (!IsPowerOfTwoSurfaceSide(m_Width) || m_Width != m_Height))
    {
        ErrorString("RenderTexture.Create failed: cube maps must be power of two and width must match height", id);
        return false;
    }
    // Runs before the checks below because it may change the width and height that they and the
    // surfaces use.
    if (!FitSizeToDevice())
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (m_ColorFormat < 0 || m_ColorFormat >= kRTFormatCount || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorString("RenderTexture.Create failed: format unsupported.", id);
        return false;
    }
    if (caps.npotRenderTextures == kNPOTNone && (!IsPowerOfTwoSurfaceSide(m_Width) || !IsPowerOfTwoSurfaceSide(m_Height)))
    {
        ErrorString("RenderTexture.Create failed: non-power-of-two sizes not supported.", id);
        return false;
    }
    if (m_Dimension == kTexDimCube && (!caps.hasRenderToCubemap || IsDepthRTFormat(m_ColorFormat)))
    {
        ErrorString("RenderTexture.Create failed: cubemap not supported.", id);
        return false;
    }
    if (m_Dimension == kTexDim3D && !(caps.has3DTexture && caps.hasRenderToTexture))
    {
        ErrorString("RenderTexture.Create failed: volume texture not supported.", id);
        return false;
    }
    // In this case the depth surface holds what shaders sample, and the colour surface is made
    // without a texture.
    const bool nativeDepth = (m_ColorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
                             (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap);
    // With no depth format there would be nothing to sample, so the setting itself is changed and
    // GetDepthFormat reports 16 bit from here on.
    if (nativeDepth && m_DepthFormat == kDepthFormatNone)
    {
        WarningString("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. Changing "
                      "to a 16 bit depth buffer.",
                      id);
        m_DepthFormat = kDepthFormat16;
    }
    // Only 2D textures on a capable device are multisampled; others get one sample whatever
    // m_AntiAliasing says.
    const int samples = (m_Dimension == kTexDim2D && caps.hasMultiSample) ? std::clamp(m_AntiAliasing, 1, 8) : 1;

    TextureID colorTexture = 0;
    TextureID depthTexture = 0;
    bool needsResolve = false;
    if (nativeDepth)
        depthTexture = samples == 1 ? m_TexID : 0;
    else
    {
        // m_TexID backs the colour surface directly when the device resolves by itself or there is
        // nothing to resolve. Otherwise it backs a separate one-sample surface that
        // ResolveAntiAliasedSurface fills.
        if (samples == 1 || caps.hasMultiSampleAutoResolve)
            colorTexture = m_TexID;
        else
            needsResolve = true;
        // Depth becomes a second sampled texture only for single-sampled 2D targets.
        // m_HasDepthTexture then makes the later steps register that ID and apply settings to it.
        if (m_Dimension == kTexDim2D && samples == 1 && m_DepthFormat != kDepthFormatNone &&
            caps.hasRenderToDepthTexture)
        {
            depthTexture = m_DepthTexID;
            m_HasDepthTexture = true;
        }
    }

    GfxDevice* device = GetGfxDevice();
    const uint32_t colorFlags = (UsesMipMaps(samples) ? kColorSurfaceMipMaps : 0) | (m_SRGB ? kColorSurfaceSRGB : 0) |
                                (nativeDepth ? kSurfaceNativeDepth : 0) |
                                (m_GenerateMips ? kColorSurfaceGenerateMips : 0);
    m_ColorSurface = device->CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, m_VolumeDepth,
                                                      m_Dimension, m_ColorFormat, colorFlags);
    if (needsResolve)
        m_ResolveSurface = device->CreateRenderColorSurface(m_TexID, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                                            m_ColorFormat, colorFlags);
    // The no-depth flag needs both conditions: no depth texture and no depth format.
    const uint32_t depthFlags = (m_ColorFormat == kRTFormatShadowMap ? kDepthSurfaceShadowMap : 0) |
                                (m_DepthSurfaceOption ? kDepthSurfaceOption : 0) |
                                (depthTexture == 0 && m_DepthFormat == kDepthFormatNone ? kDepthSurfaceNoDepth : 0);
    m_DepthSurface =
        device->CreateRenderDepthSurface(depthTexture, m_Width, m_Height, samples, m_Dimension, m_DepthFormat, depthFlags);
    // One of the two may have succeeded, so ReleaseSurfaces destroys what exists. The memory total
    // is unaffected, since m_RegisteredSize is still 0 here.
    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr)
    {
        ErrorString("RenderTexture.Create failed", id);
        ReleaseSurfaces();
        return false;
    }
    // The added amount is remembered because settings such as the volume depth can change while
    // the texture exists; the release must subtract exactly this number.
    m_RegisteredSize = GetRuntimeMemorySize();
    if (RenderTextureList* list = GetRenderTextureListIfExists())
        list->memory += m_RegisteredSize;
    RegisterTextureID(m_TexID, this);
    if (m_HasDepthTexture)
        RegisterTextureID(m_DepthTexID, this);
    // The colour space is only stored here, since ApplySettings on the next line does the
    // applying.
    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    ApplySettings();
    UpdateTexelSizeAndUVScale();
    return true;
}

void RenderTexture::ReleaseSurfaces()
{
    // The resolve surface is tested separately because IsCreated looks only at colour and depth.
    if (!IsCreated() && m_ResolveSurface == nullptr)
        return;
    if (RenderTextureList* list = GetRenderTextureListIfExists())
        list->memory -= m_RegisteredSize;
    m_RegisteredSize = 0;
    GfxDevice* device = GetGfxDevice();
    for (RenderSurfaceBase** surface : {&m_ColorSurface, &m_ResolveSurface, &m_DepthSurface})
    {
        if (*surface != nullptr)
            device->DestroyRenderSurface(*surface);
        *surface = nullptr;
    }
    m_HasDepthTexture = false;
}

// The texture is detached from the device before its surfaces go; otherwise SetActiveSurfaces
// would later find it as the previous target.
void RenderTexture::Release()
{
    GfxDevice* device = GetGfxDevice();
    if (device->GetActiveRenderTexture() == this)
    {
        ErrorString("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        device->SetActiveRenderTexture(nullptr);
    }
    ReleaseSurfaces();
}

void RenderTexture::ReleaseAll()
{
    // Switching to the back buffer first keeps Release from reporting an active texture. The
    // textures stay in the list and can be created again.
    SetActive(nullptr, 0, -1, 0);
    if (RenderTextureList* list = GetRenderTextureListIfExists())
        for (RenderTexture* texture : list->textures)
            texture->Release();
}

// Brings loaded settings into the ranges the rest of the class expects, such as sides of at least
// 1 and 1 to 8 samples, then enters the texture in the shared list.
void RenderTexture::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRTFormat(m_ColorFormat))
        m_MipMap = false;
    // Create refuses cube maps that are not square, so the width decides.
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    if ((!IsPowerOfTwoSurfaceSide(m_Width) || !IsPowerOfTwoSurfaceSide(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsHalfOrDepthRTFormat(m_ColorFormat) && !GetGraphicsCaps().hasHalfFloatLinearFilter)
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    RenderTextureList* list = GetRenderTextureListIfExists();
    RUVOV_ASSERT(list != nullptr); // made only while the render texture class is started
    if (list)
    {
        // Removing before adding keeps a single entry when the texture is awakened more than once.
        std::erase(list->textures, this);
        list->textures.push_back(this);
    }
    UpdateTexelSizeAndUVScale();
}

void RenderTexture::ApplySettings()
{
    // Anisotropic filtering is turned off when depth is sampled, and the change stays in the
    // stored settings.
    if (IsDepthRTFormat(m_ColorFormat) || m_HasDepthTexture)
        m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetActiveTextureColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), m_MipMap, colorSpace);
    if (m_HasDepthTexture)
        m_TextureSettings.Apply(m_DepthTexID, GetDimension(), m_MipMap, colorSpace);
    NotifyMipBiasChanged();
}

// Returns true when the caller must leave the setting alone. The surfaces were made from the old
// values, so a change would make the fields disagree with them.
bool RenderTexture::RefuseWhenCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorString(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    UpdateTexelSizeAndUVScale();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhenCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizeAndUVScale();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (RefuseWhenCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhenCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // The default is replaced by the device's actual format at once, so later checks and size
    // lookups see that format.
    if (format == kRTFormatDefault)
        format = GetGfxDevice()->GetDefaultRTFormat();
    m_ColorFormat = format;
    if (IsDepthRTFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    // Setting the current value again is not an error, even on a created texture, so this test
    // precedes the refusal.
    if (dimension == m_Dimension)
        return;
    if (RefuseWhenCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    // Validation comes before the other tests, so a bad count such as 3 is reported whatever the
    // texture's state.
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorString("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (samples == m_AntiAliasing)
        return;
    if (RefuseWhenCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    // The capability is applied before comparing, so asking for mips on a device without them is a
    // silent no-op when mips are already off.
    mipMap = mipMap && GetGraphicsCaps().hasMipMappedRenderTextures;
    if (mipMap == m_MipMap)
        return;
    if (RefuseWhenCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipMap;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhenCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    // The colour format is read now, so SetColorFormat has to come before this call. In gamma
    // space, or with the device's default HDR format, the request is stored as false.
    m_SRGB = sRGB && GetActiveColorSpace() == kLinearColorSpace &&
             m_ColorFormat != GetGfxDevice()->GetDefaultHDRRTFormat();
}

RenderTexture* RenderTexture::EnsureCreated(RenderTexture* texture)
{
    if (!IsEnabled() || texture == nullptr)
        return nullptr;
    if (texture->m_ColorSurface != nullptr)
        return texture;
    if (texture->m_DepthSurface == nullptr)
        texture->Create();
    // The surfaces decide rather than Create's result; a null return makes SetActive fall back to
    // the back buffer.
    if (texture->m_ColorSurface != nullptr || texture->m_DepthSurface != nullptr)
        return texture;
    return nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice* device = GetGfxDevice();
    RenderTexture* target = EnsureCreated(texture);
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (target != nullptr)
    {
        color = target->m_ColorSurface;
        depth = target->m_DepthSurface;
        if (!target->m_MipMap)
            mipLevel = 0;
    }
    else
    {
        color = device->GetBackBufferColorSurface();
        depth = device->GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    return SetActiveSurfaces(1, &color, depth, target, mipLevel, cubeFace, flags);
}

// Sends the surfaces to the device and updates the active texture, viewport and projection when
// the target changed. The texture supplies the size and may be null for the back buffer.
bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth,
                                      RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice* device = GetGfxDevice();
    if (!IsEnabled())
    {
        // Without render texture support the caller's array is overwritten: the back buffer goes
        // in slot 0 and null in the rest.
        std::fill(colors, colors + count, nullptr);
        colors[0] = device->GetBackBufferColorSurface();
        depth = device->GetBackBufferDepthSurface();
        texture = nullptr;
    }
    // Surfaces carry no size of their own here: the render texture's is the target's.
    const int width = texture ? texture->m_Width : 1;
    const int height = texture ? texture->m_Height : 1;
    mipLevel = std::clamp(mipLevel, 0, std::max(0, CalculateMipMapCount3D(width, height, 1) - 1));

    // Compared before the device call below, which changes the active surfaces. Only the first
    // colour surface and the depth surface count.
    const bool sameSurfaces =
        colors[0] == device->GetActiveRenderColorSurface(0) && depth == device->GetActiveRenderDepthSurface();
    RenderTexture* previous = device->GetActiveRenderTexture();
    // The previous target's samples are resolved before leaving it, or on a forced switch, so its
    // sampled texture holds what was drawn.
    if ((colors[0] != device->GetActiveRenderColorSurface(0) || (flags & kActiveForceSwitch)) && previous != nullptr &&
        previous->m_ResolveSurface != nullptr)
        previous->ResolveAntiAliasedSurface();

    // Bits 2 and 3 move down to bits 0 and 1, and the force bit becomes 8. Flags of 6, for
    // example, give 1 | 8 = 9.
    const uint32_t deviceFlags = ((flags >> 2) & 3u) | ((flags & kActiveForceSwitch) ? 8u : 0u);
    device->SetRenderTargetsWithFlags(count, colors, depth, mipLevel, cubeFace, deviceFlags);
    // The device has still received the call, as the mip level or cube face may differ, but
    // viewport and projection stay as they were. A null texture goes on, so the active texture is
    // cleared even when the surfaces match.
    if (sameSurfaces && texture != nullptr)
        return false;
    device->SetActiveRenderTexture(texture);
    // The back buffer's viewport comes from the render manager's window.
    if (!(flags & kActiveKeepViewport) && texture != nullptr)
        device->SetViewport(0, 0, width >> mipLevel, height >> mipLevel);
    device->SetInvertProjectionMatrix(texture != nullptr && !device->UsesOpenGLTextureCoords());
    return true;
}

void RenderTexture::SetSRGBWriteForTarget(const RenderTexture* texture)
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // The back buffer counts as an sRGB target, so in linear colour space a null texture turns
    // conversion on.
    GetGfxDevice()->SetSRGBWrite(linear && (texture == nullptr || texture->m_SRGB));
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    GfxDevice* device = GetGfxDevice();
    auto discard = [device](RenderSurfaceBase* surface) {
        // Textures without multisampling have no resolve surface, so null is expected here.
        if (surface != nullptr)
            device->DiscardContents(surface);
    };
    if (texture == nullptr)
    {
        if (color)
            discard(device->GetBackBufferColorSurface());
        if (depth)
            discard(device->GetBackBufferDepthSurface());
        return;
    }
    if (color)
    {
        // Colour can live in two surfaces, the one drawn into and the one sampled, and both are
        // dropped.
        discard(texture->m_ColorSurface);
        discard(texture->m_ResolveSurface);
    }
    if (depth)
        discard(texture->m_DepthSurface);
}

void RenderTexture::DiscardContents()
{
    if (IsCreated())
        DiscardContents(this, true, true);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated())
        Create();
    // Pixels go to the surface that is sampled: the resolve surface if there is one. A null target
    // means creation failed.
    RenderSurfaceBase* target = m_ResolveSurface ? m_ResolveSurface : m_ColorSurface;
    if (target == nullptr)
        return;
    // The part left of the edge is cut off: x = -10 with width 100 becomes x = 0 with width 90.
    // The same is done for y.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GetGfxDevice()->GrabIntoRenderTexture(target, m_DepthSurface, x, y, width, height);
}

void RenderTexture::ResolveAntiAliasedSurface()
{
    if (m_ResolveSurface != nullptr)
        GetGfxDevice()->ResolveColorSurface(m_ColorSurface, m_ResolveSurface);
}

// Sets the sign of the vertical texel size where the device does not use OpenGL texture
// coordinates. Taking the absolute value first makes repeated calls harmless: for a height of 128
// the result is 0.0078125 or its negative, whatever the sign was.
bool RenderTexture::CorrectVerticalTexelSize(bool positive)
{
    if (GetGfxDevice()->UsesOpenGLTextureCoords())
        return true;
    const float size = std::abs(m_TexelSizeY);
    m_TexelSizeY = positive ? size : -size;
    return true;
}

void RenderTexture::UpdateTexelSizeAndUVScale()
{
    SetUVScale(1.0f, 1.0f);
    // Zero sides are possible through SetWidth and SetHeight, and they are skipped to avoid
    // dividing by zero.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
}

// A template cannot be virtual, so these overloads pass each concrete transfer type on to the
// shared Transfer template.
void RenderTexture::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void RenderTexture::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void RenderTexture::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void RenderTexture::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void RenderTexture::RegisterClass() { RegisterObjectClass<RenderTexture>("RenderTexture", false); }

// Returns null when there is no global sheet or it gives no texture environment, so callers must
// check the result.
ZudadoDor::TexEnv* RenderTexture::SetGlobalShaderProperty(FastPropertyName name)
{
    ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet();
    ZudadoDor::TexEnv* texEnv = sheet ? sheet->SetTexture(name, this) : nullptr;
    if (texEnv == nullptr)
        return nullptr;
    texEnv->SetMatrix(Matrix4x4f().GetPtr()); // identity, and no matrix property
    texEnv->SetScale(1, 1);
    texEnv->SetOffset(0, 0);
    return texEnv;
}
