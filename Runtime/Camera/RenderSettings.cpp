/*
 * Holds a level's fog, ambient, halo and flare values and pushes them to the graphics device and
 * the global shader properties. After a load, AwakeFromLoad sends the attenuation texture, the fog
 * and the halo texture; SetupAmbient is separate and must be called by whoever draws. Colours are
 * converted to the active colour space at the moment they are pushed, so the stored values stay as
 * authored. The push methods tolerate a missing device, and unset textures fall back to built-in
 * ones. A single Transfer template defines the serialized layout for reading, writing, reference
 * remapping and type trees.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/PassContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// Stored colours are treated as gamma values, so only a linear project needs the conversion.
ColorRGBAf ToActiveSpace(const ColorRGBAf& color)
{
    return GetActiveColorSpace() == kLinearColorSpace ? GammaToLinearSpace(color) : color;
}

// The scalar fills all four components, so a shader gets the same number from whichever one it
// reads.
void SetBuiltinScalar(GfxDevice& device, int index, float value)
{
    device.GetBuiltinParamValues().SetVectorParam(index, {value, value, value, value});
}

// Nothing before the shader system has started (no shader made yet).
void SetGlobalTexture(const char* name, Texture2D* texture)
{
    ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet();
    if (texture != nullptr && sheet != nullptr)
        sheet->SetTexture(FastPropertyName(name), texture);
}
} // namespace

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
    // Before Reset only the fog and flare values hold their defaults.
    m_FogColor = ColorRGBAf{0, 0, 0, 0};
    // With m_FogColor above, these assignments override the initialisers in the header; fog mode,
    // density, range and m_FlareFadeSpeed keep theirs until Reset or a load.
    m_AmbientLight = ColorRGBAf{0, 0, 0, 0};
    m_HaloStrength = 0.0f;
    m_FlareStrength = 0.0f;
}

void RenderSettings::RegisterClass() { RegisterObjectClass<RenderSettings>("RenderSettings", false); }

void RenderSettings::InitializeClass() { RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight"); }

void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf{0.5f, 0.5f, 0.5f, 1.0f};
    m_FogMode = 3;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientLight = ColorRGBAf{0.2f, 0.2f, 0.2f, 1.0f};
    m_SkyboxMaterial = PPtr<Ruvov::Material>();
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    // Null is a working default for the halo texture and the cookie: ApplyHaloTexture and
    // GetSpotCookie then choose the built-in ones.
    m_HaloTexture = PPtr<Texture2D>();
    m_SpotCookie = PPtr<Texture2D>();
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN becomes 0 rather than passing both comparisons.
    m_FogDensity = std::isnan(m_FogDensity) ? 0.0f : std::clamp(m_FogDensity, 0.0f, 1.0f);
    // Values outside the range move to the nearer end: 1.7 becomes 1 and -0.2 becomes 0.
    m_HaloStrength = std::isnan(m_HaloStrength) ? 0.0f : std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    SetGlobalTexture("_LightTextureB0", GetBuiltinAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (GfxDevice* device = GetGfxDevice())
        device->DisableLights(0);
    // Lights refresh their halos and flares with the light module.
}

void RenderSettings::SetupAmbient() const
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // The conversion is not proportional, so it has to come before the halving; swapping the two
    // would change the result in linear space. In gamma space the default 0.2 grey with alpha 1 is
    // sent as 0.1 with alpha 0.5.
    const ColorRGBAf c = ToActiveSpace(m_AmbientLight);
    device->SetAmbient(ColorRGBAf{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f});
}

void RenderSettings::ApplyFog() const
{
    // The fog mode is set before the device check, so it is recorded even without a device. Mode 0
    // stands for no fog.
    ZudadoDor::SetSceneFogMode(m_Fog ? m_FogMode : 0);
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // With fog off the shader values are made neutral as well: linear fog would start only 10000
    // units away, and a density of 0 gives exp(0) = 1, which is no fog. A shader that ignores the
    // mode therefore still draws ordinary scenes unfogged.
    SetBuiltinScalar(*device, BuiltinVectorParamIndex("ruvov_FogStart"), m_Fog ? m_LinearFogStart : 10000.0f);
    SetBuiltinScalar(*device, BuiltinVectorParamIndex("ruvov_FogEnd"), m_Fog ? m_LinearFogEnd : 20000.0f);
    SetBuiltinScalar(*device, BuiltinVectorParamIndex("ruvov_FogDensity"), m_Fog ? m_FogDensity : 0.0f);
    // The colour is sent whether or not fog is on.
    const ColorRGBAf color = ToActiveSpace(m_FogColor);
    device->GetBuiltinParamValues().SetVectorParam(BuiltinVectorParamIndex("ruvov_FogColor"),
                                                   {color.r, color.g, color.b, color.a});
}

void RenderSettings::ApplyHaloTexture() const
{
    Texture2D* halo = m_HaloTexture;
    SetGlobalTexture("_HaloFalloff", halo != nullptr ? halo : GetBuiltinHaloTexture());
}

// This always follows the exponential-squared curve and reads neither m_FogMode nor the linear
// range. At density 0.01 and distance 100, x is 1 and the factor about 0.63; at distance 300 it is
// about 0.9999.
float RenderSettings::GetFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    const float x = distance * m_FogDensity;
    return 1.0f - std::exp(-(x * x));
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    // An assigned cookie wins; the built-in one is looked up only when the reference resolves to
    // null.
    if (Texture2D* cookie = m_SpotCookie)
        return cookie;
    const BuiltinResourceManager* resources = GetBuiltinResourceManagerIfExists();
    // The built-in cookie; GetResource answers only a texture for the texture class.
    return resources != nullptr ? static_cast<Texture2D*>(resources->GetResource(Texture2D::kClassID, "Soft.psd"))
                                : nullptr;
}

// The order, names and alignment of these calls are the stored format. Reading and writing share
// this body, so a change here affects both and can break data that is already saved.
template<class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 0x800;
    Super::Transfer(transfer);
    transfer.Transfer(m_Fog, "m_Fog", kMeta);
    // The bool takes a single byte, so the padding puts the colour that follows on an aligned
    // offset.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kMeta);
    transfer.Transfer(m_FogMode, "m_FogMode", kMeta);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kMeta);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kMeta);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kMeta);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kMeta);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kMeta);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

// These overloads instantiate the template, which is why its body can live here rather than in the
// header.
void RenderSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void RenderSettings::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void RenderSettings::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void RenderSettings::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

RenderSettings* TryGetRenderSettings()
{
    // The cast is unchecked and relies on this slot holding a RenderSettings. A null manager comes
    // back as null, so callers must test the result.
    return static_cast<RenderSettings*>(GetManagerPtrFromContext(ManagerContext::kRenderSettings));
}
