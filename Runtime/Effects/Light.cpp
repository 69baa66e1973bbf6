/*
 * Turns a light's settings and transform into the values that culling, the render loops, halos and
 * flares consume. A transform change on a listed light runs UpdateTransformCache and then
 * UpdateDerivedValues, which picks texture, mode and keyword, premultiplies the colour and
 * refreshes both effects. AddToManager and RemoveFromManager tie the listing and the effect
 * handles together. The Apply methods then push the stored values to the device, building the
 * fixed-function record on first use. InitializeClass has to run first, as it creates the manager
 * and installs the hooks that rendering calls.
 */
#include "Runtime/Effects/Light.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Flare.h"
#include "Runtime/Effects/FlareManager.h"
#include "Runtime/Effects/ForwardLightsBlock.h"
#include "Runtime/Effects/HaloManager.h"
#include "Runtime/Effects/LightManager.h"
#include "Runtime/Effects/LightShaderConstants.h"
#include "Runtime/Effects/PrePassLightDescription.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include "Runtime/Core/Math/ColorPacking.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kLightLoadedFromDiskBit = 1;
constexpr const char* kSpotCookieNotSquare = "Spotlight cookies must be square (width and height must be equal)";

int LightTextureID(const Texture* texture) { return texture != nullptr ? texture->GetInstanceID() : 0; }
} // namespace

// A new light may take a destroyed one's address: results kept for that
// address must not be taken for this light's.
Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) { NoteLightChanged(); }

Light::~Light()
{
    // Leaving the list is a change to the light list, so it is counted. The test has to come
    // before RemoveFromList, after which IsInList would no longer tell.
    if (IsInList())
        NoteLightChanged();
    RemoveFromList();
}

void Light::RegisterClass() { RegisterObjectClass<Light>("Light", false); }

void Light::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Light*>(receiver)->HandleTransformChanged(); },
        kIntParameter);
    CreateLightManager();
    GetEngineHooks().cullLights = &CullLightsForCamera;
    // Static because SetForwardLighting is handed its address, which must outlive this call. The
    // lambdas capture nothing, so they can convert to plain function pointers.
    static const ForwardLighting kForwardLighting{
        &BuildForwardLightsBlockForRenderer, &SetupForwardBaseLights, &SetupForwardAddLight, &SetupVertexLights,
        &SetSHShaderParams,
        [](const Rectf& rect, const Rectf& viewport, GfxDevice& device) {
            ApplyLightScissor(rect, viewport, false, device);
        },
        [](const ActiveLight& record, ShadowCasterLight& out) {
            return record.light != nullptr && record.light->DescribeShadows(out);
        }};
    SetForwardLighting(&kForwardLighting);
    GetEngineHooks().prePassLights = &GetLightPrePassSource();
}

void Light::CleanupClass()
{
    // The hooks go before the manager, the reverse of InitializeClass's order, so that no culling
    // or lighting call can arrive through them once the manager is destroyed.
    SetForwardLighting(nullptr);
    GetEngineHooks().prePassLights = nullptr;
    GetEngineHooks().cullLights = nullptr;
    DestroyLightManager();
}

void Light::Reset()
{
    Super::Reset();
    m_Type = kLightPoint;
    m_Color = ColorRGBAf{1, 1, 1, 1};
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows = ShadowSettings();
    m_DrawHalo = false;
    m_RenderMode = kLightRenderModeAuto;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = kLightmappingAuto;
    ComputeSpotFactors();
    NoteLightChanged();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    Texture* cookie = m_Cookie;
    const bool isCube = cookie != nullptr && cookie->GetClassIDVirtual() == Cubemap::kClassID;
    // A point light needs a cubemap and the other kinds need a texture that is not one. The
    // inequality is true on either mismatch, a point light with a 2D cookie or a spot light with a
    // cubemap, and the cookie is dropped.
    if (cookie != nullptr && (m_Type == kLightPoint) != isCube)
        m_Cookie = PPtr<Texture>();
    else if (cookie != nullptr && m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
    {
        ErrorString(kSpotCookieNotSquare, GetInstanceID());
        m_Cookie = PPtr<Texture>();
    }
    // NaN fails every comparison; it becomes the lower bound rather than passing through.
    auto clampAtLeast = [](float v, float lo) { return v >= lo ? v : lo; };
    auto clampRange = [](float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; };
    m_Range = clampAtLeast(m_Range, 0.0f);
    // Stops short of 0 and 180 degrees because ComputeSpotFactors divides by the sine and cosine
    // of the half angle, which here stays between 0.5 and 89.5 degrees.
    m_SpotAngle = clampRange(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = clampAtLeast(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = clampRange(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = clampRange(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = clampRange(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
    NoteLightChanged();
}

void Light::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // For a load without the disk bit, an enabled light on an active object picks up its transform
    // here. With the bit set this is skipped, and AddToManager fills the same cache when it lists
    // the light.
    if ((int(mode) & kLightLoadedFromDiskBit) == 0 && WantsEffects())
    {
        UpdateTransformCache();
        RefreshHalo();
        RefreshFlare();
    }
    m_VertexLightValid = false;
    UpdateDerivedValues();
}

void Light::UpdateTransformCache()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    m_WorldToLight = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
    ++m_TransformVersion;
    NoteLightChanged();
}

Vector3f Light::TransformDirection(const Vector3f& direction) const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->TransformDirection(direction) : direction;
}

// Converts the half cone angle to radians and keeps its cotangent and inverse cosine. The default
// of 30 degrees gives h = 15 degrees, about 0.2618, hence a cotangent of 3.732 and an inverse
// cosine of 1.0353. UpdateDerivedValues calls this on each pass, so the change count moves for the
// other derived values too.
void Light::ComputeSpotFactors()
{
    const float h = ((m_SpotAngle * 0.5f) / 360.0f) * 2.0f * 3.1415927f;
    m_SpotCotangent = std::cos(h) / std::sin(h);
    m_SpotInverseCosine = 1.0f / std::cos(h);
    NoteLightChanged();
}

void Light::UpdateDerivedValues()
{
    Texture* cookie = m_Cookie;
    switch (m_Type)
    {
    case kLightDirectional:
        m_LightTexture = LightTextureID(cookie);
        m_LightTextureMode = cookie != nullptr ? kLightTextureDirectionalCookie : kLightTextureNone;
        m_KeywordIndex = cookie != nullptr ? kShaderKeywordDirectionalCookie : kShaderKeywordDirectional;
        break;
    case kLightPoint:
        m_LightTexture = cookie != nullptr ? LightTextureID(cookie) : LightTextureID(GetBuiltinAttenuationTexture());
        m_LightTextureMode = kLightTexturePoint;
        m_KeywordIndex = cookie != nullptr ? kShaderKeywordPointCookie : kShaderKeywordPoint;
        break;
    case kLightSpot:
    {
        const RenderSettings* settings = TryGetRenderSettings();
        Texture* spot = cookie != nullptr ? cookie : settings != nullptr ? settings->GetSpotCookie() : nullptr;
        m_LightTexture = LightTextureID(spot);
        m_LightTextureMode = kLightTextureProjected;
        m_KeywordIndex = kShaderKeywordSpot;
        break;
    }
    default:
        break;
    }
    // Colour space conversion comes before the intensity, so that intensity scales linear light;
    // converting afterwards would bend it along the gamma curve. Alpha is multiplied as well.
    const ColorRGBAf color = IsActiveColorSpaceLinear() ? GammaToLinearSpace(m_Color) : m_Color;
    m_PremultipliedColor = ColorRGBAf{color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                                      color.a * m_Intensity};
    ComputeSpotFactors();
    // The effects come last because RefreshFlare passes on m_PremultipliedColor.
    RefreshHalo();
    RefreshFlare();
}

bool Light::WantsEffects() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive() && GetEnabled();
}

void Light::ReleaseHalo()
{
    if (m_HaloHandle != 0)
        if (HaloManager* manager = TryGetHaloManager())
            manager->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
}

void Light::RefreshHalo()
{
    HaloManager* manager = TryGetHaloManager();
    Transform* transform = WantsEffects() ? GetGameObjectPtr()->GetTransform() : nullptr;
    if (!m_DrawHalo || transform == nullptr || manager == nullptr)
    {
        ReleaseHalo();
        return;
    }
    if (m_HaloHandle == 0)
        m_HaloHandle = manager->AddHalo();
    if (m_HaloHandle == 0)
        return;
    const RenderSettings* settings = TryGetRenderSettings();
    const float strength = settings != nullptr ? settings->m_HaloStrength : 0.5f;
    // Alpha enters here and again in the packed alpha, so it counts squared there. With strength
    // 0.5, intensity 1 and alpha 0.5 the scale is 0.25 and the packed alpha is 0.125.
    const float scale = strength * m_Intensity * m_Color.a;
    const ColorRGBA32 color = PackColor(m_Color.r * scale, m_Color.g * scale, m_Color.b * scale, m_Color.a * scale);
    const std::uint32_t layer = GetGameObjectPtr()->GetLayer();
    // A shift by 32 or more is undefined, so a layer outside 0 to 31 gives an empty mask.
    manager->UpdateHalo(m_HaloHandle, transform->GetPosition(), color, strength * m_Range,
                        layer < 32 ? 1u << layer : 0u);
}

void Light::RefreshFlare()
{
    Flare* flare = m_Flare;
    if (flare == nullptr || !WantsEffects())
    {
        if (m_FlareHandle != -1)
            if (FlareManager* manager = FlareManager::GetIfExists())
                manager->DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
        return;
    }
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject->GetTransform();
    if (transform == nullptr)
        return;
    const bool directional = m_Type == kLightDirectional;
    // A directional light has no useful position, so the slot carries its forward direction, and
    // the directional flag tells the flare manager which of the two it gets.
    const Vector3f position = directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    FlareManager& manager = FlareManager::Get();
    if (m_FlareHandle == -1)
        m_FlareHandle = manager.AddFlare();
    const RenderSettings* settings = TryGetRenderSettings();
    const float brightness = settings != nullptr ? settings->m_FlareStrength : 1.0f;
    const float fadeSpeed = settings != nullptr ? settings->m_FlareFadeSpeed : 3.0f;
    const std::uint32_t layer = gameObject->GetLayer();
    manager.UpdateFlare(m_FlareHandle, flare, position, directional, brightness, m_PremultipliedColor, fadeSpeed,
                        layer < 32 ? 1u << layer : 0u, 6u);
}

// A light outside the manager skips the refresh and loses nothing by it, because AddToManager
// reads the transform again on entry. The vertex record is invalidated in both cases, since
// ComputeVertexLight reads the transform itself.
void Light::HandleTransformChanged()
{
    if (IsAddedToManager())
    {
        UpdateTransformCache();
        UpdateDerivedValues();
    }
    m_VertexLightValid = false;
}

void Light::AddToManager()
{
    UpdateTransformCache();
    // None once the engine's stop has destroyed it.
    if (LightManager* manager = GetLightManagerIfExists())
        manager->AddLight(*this);
    RefreshHalo();
    RefreshFlare();
}

// Releases halo and flare directly instead of through the refresh methods, which would keep them
// if the object still counts as active and enabled at this point. A second call does nothing:
// IsInList, halo handle 0 and flare handle -1 skip the work already done.
void Light::RemoveFromManager()
{
    if (LightManager* manager = GetLightManagerIfExists(); manager != nullptr && IsInList())
        manager->RemoveLight(*this);
    ReleaseHalo();
    if (m_FlareHandle != -1)
        if (FlareManager* manager = FlareManager::GetIfExists())
            manager->DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

Texture* Light::GetLightTexture() const { return PPtr<Texture>(m_LightTexture); }

bool Light::HasCookie() const { return static_cast<Texture*>(m_Cookie) != nullptr; }

void Light::ApplyLightColorAndCookie(float scale) const
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    const ColorRGBAf& c = m_PremultipliedColor;
    int index = 0;
    if (FindBuiltinVectorParamIndex("_LightColor0", &index))
        device->GetBuiltinParamValues().SetVectorParam(index, {c.r * scale, c.g * scale, c.b * scale, c.a * scale});
    Texture* texture = GetLightTexture();
    ZudadoDor::PropertySheet* sheet = ZudadoDor::GetGlobalPropertySheet();
    if (texture != nullptr && sheet != nullptr)
        sheet->SetTexture(FastPropertyName("_LightTexture0"), texture);
}

void Light::ApplyLightKeyword() const
{
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    // Relies on the five light keywords having consecutive numbers from spot to point cookie. They
    // are exclusive, so the old one has to go before this light's is enabled.
    for (int k = kShaderKeywordSpot; k <= kShaderKeywordPointCookie; ++k)
        keywords.Disable(k);
    keywords.Enable(m_KeywordIndex);
}

// Builds the matrix that takes world positions to light texture coordinates: world-to-light
// applies first, then the scaling, then the projection or offset. In mode none, out is left as the
// caller passed it.
void Light::ComputeLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f scale;
    switch (m_LightTextureMode)
    {
    case kLightTextureProjected:
    {
        const float inv = 1.0f / m_Range;
        scale.SetScale(Vector3f(inv, inv, inv));
        Matrix4x4f projection;
        // Makes w = z * 2 / cotangent, so the divide by w maps the cone to -0.5 to 0.5. With range
        // 10 and a 30 degree cone, the edge at z = 10 is x = 2.679; scaled, these are 1 and
        // 0.2679, w is 0.5359 and x / w is 0.5.
        projection.Get(3, 2) = 2.0f / m_SpotCotangent;
        projection.Get(3, 3) = 0.0f;
        Matrix4x4f scaled;
        MultiplyMatrices4x4(&scale, &worldToLight, &scaled);
        MultiplyMatrices4x4(&projection, &scaled, &out);
        break;
    }
    case kLightTexturePoint:
    {
        const float inv = 1.0f / m_Range;
        scale.SetScale(Vector3f(inv, inv, inv));
        MultiplyMatrices4x4(&scale, &worldToLight, &out);
        break;
    }
    case kLightTextureDirectionalCookie:
    {
        const float inv = 1.0f / m_CookieSize;
        // Flattens z, as the cookie looks the same at any depth along the light. With a size of
        // 10, x = -5 becomes -0.5 and, after the translation, 0, while x = 5 becomes 1.
        // Translating after scaling keeps the half unit offset independent of the size.
        scale.SetScale(Vector3f(inv, inv, 0.0f));
        Matrix4x4f translate, scaled;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        MultiplyMatrices4x4(&scale, &worldToLight, &scaled);
        MultiplyMatrices4x4(&translate, &scaled, &out);
        break;
    }
    default:
        break;
    }
}

void Light::ComputeVertexLight()
{
    FixedFunctionLight& record = m_VertexLight;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Vector3f forward = TransformDirection(Vector3f(0, 0, 1));
    const Vector3f position = transform != nullptr ? transform->GetPosition() : m_WorldPosition;
    auto set3 = [](float out[3], const Vector3f& v) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    };
    record.type = m_Type;
    switch (m_Type)
    {
    case kLightSpot:
        set3(record.position, position);
        set3(record.spotDirection, forward);
        record.spotAngle = m_SpotAngle;
        record.quadAtten = LightQuadraticAttenuation(m_Range);
        break;
    // The position slot holds the light's direction here. A spot angle of -1 marks a light without
    // a cone, and zero attenuation keeps the brightness constant over distance.
    case kLightDirectional:
        set3(record.position, forward);
        set3(record.spotDirection, Vector3f(1, 0, 0));
        record.quadAtten = 0.0f;
        record.spotAngle = -1.0f;
        break;
    case kLightPoint:
        set3(record.position, position);
        set3(record.spotDirection, Vector3f(1, 0, 0));
        record.quadAtten = LightQuadraticAttenuation(m_Range);
        record.spotAngle = -1.0f;
        break;
    case kLightArea:
        break;
    default:
        ErrorString("Unsupported light type", GetInstanceID());
        break;
    }
    record.color = m_PremultipliedColor;
    record.range = m_Range;
}

void Light::ApplyVertexLight(int index, float scale)
{
    // The geometry is computed once and reused until a load or a transform change clears the flag.
    // The colour is written on each call, because scale can differ from one call to the next.
    if (!m_VertexLightValid)
    {
        ComputeVertexLight();
        m_VertexLightValid = true;
    }
    m_VertexLight.color.r = m_PremultipliedColor.r * scale;
    m_VertexLight.color.g = m_PremultipliedColor.g * scale;
    m_VertexLight.color.b = m_PremultipliedColor.b * scale;
    m_VertexLight.color.a = m_PremultipliedColor.a;
    if (GfxDevice* device = GetGfxDevice())
        device->SetLight(index, m_VertexLight);
}

// Returns false before writing anything, so out never holds a half-filled description. The pose
// comes from the live transform and not from the cache.
bool Light::DescribeShadows(ShadowCasterLight& out) const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (m_Shadows.m_Type == 0 || transform == nullptr || !IsUsable())
        return false;
    out.type = m_Type;
    out.shadowType = m_Shadows.m_Type;
    out.resolution = GetEffectiveShadowResolution();
    out.range = m_Range;
    out.spotCotangent = m_SpotCotangent;
    out.bias = m_Shadows.m_Bias;
    out.strength = m_Shadows.m_Strength;
    out.softness = m_Shadows.m_Softness;
    out.softnessFade = m_Shadows.m_SoftnessFade;
    out.cullingMask = m_CullingMask.m_Bits;
    out.position = transform->GetPosition();
    out.rotation = transform->GetRotation();
    out.right = transform->TransformDirection(Vector3f(1, 0, 0));
    out.up = transform->TransformDirection(Vector3f(0, 1, 0));
    out.forward = transform->TransformDirection(Vector3f(0, 0, 1));
    out.worldToLocalNoScale = transform->GetWorldToLocalMatrixNoScale();
    return true;
}

int Light::GetEffectiveShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr ? quality->GetCurrent().shadowResolution : 0;
}

// The comparisons also turn down NaN. The limits matter to ComputeLightTextureMatrix, which
// divides by the range. Directional and area lights have no such limit.
bool Light::IsUsable() const
{
    if (m_Type == kLightSpot)
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    if (m_Type == kLightPoint)
        return m_Range >= 1e-8f;
    return true;
}


int Light::GetLightmappingModeForRender() const
{
    if (m_Type == kLightArea)
        return kLightmappingBakedOnly;
    return m_ActuallyLightmapped ? m_Lightmapping : kLightmappingRealtimeOnly;
}

// The order of the calls is the serialized layout, so moving or inserting a field changes what
// stored data means. The derived values are not transferred; UpdateDerivedValues rebuilds them
// after loading.
template<class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kHide = 0x800;
    constexpr TransferMetaFlags kEditorOnly = 0x800000;
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Type, "m_Type", kHide);
    transfer.Transfer(m_Color, "m_Color", kHide);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kHide);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kHide);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kHide);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kEditorOnly);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

void Light::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
// A read or a reference remap may change any setting.
void Light::VirtualTransfer(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
    NoteLightChanged();
}
void Light::VirtualTransfer(PPtrRemapTransfer& transfer)
{
    Transfer(transfer);
    NoteLightChanged();
}
void Light::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// The ramp from 0.64 to 1 makes the light end exactly at its range, where the plain formula would
// still give 1/26. At x = 0.82 the base is 1 / 21.5 = 0.0465 and the ramp factor 0.5, so the
// result is 0.0233.
float AttenuationFalloff(float x)
{
    const float a = 1.0f / (25.0f * x + 1.0f);
    if (x < 0.64000005f)
        return a;
    if (x > 1.0f)
        return 0.0f;
    return a * ((x - 0.64000005f) / -0.35999995f + 1.0f);
}

// The rectangle is in fractions of the viewport. For x 0.25 and width 0.5 in a viewport at x = 100
// with width 800, the pixels start at 200, or at 300 with the origin added, and are 400 wide.
void ApplyLightScissor(const Rectf& rect, const Rectf& viewport, bool omitViewportOrigin, GfxDevice& device)
{
    Rectf pixels{rect.x * viewport.width, rect.y * viewport.height, rect.width * viewport.width,
                 rect.height * viewport.height};
    if (!omitViewportOrigin)
    {
        pixels.x += viewport.x;
        pixels.y += viewport.y;
    }
    RectInt r = RectfToRectInt(pixels);
    FlipScreenRectIfNeeded(device, r);
    device.SetScissorRect(r.x, r.y, r.width, r.height);
}

// Puts back the scissor state the caller passes in; when enabled is false, rect is ignored.
void RestoreScissor(bool enabled, const RectInt& rect, GfxDevice& device)
{
    if (enabled)
        device.SetScissorRect(rect.x, rect.y, rect.width, rect.height);
    else
        device.DisableScissor();
}
