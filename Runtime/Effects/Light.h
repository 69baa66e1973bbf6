#pragma once
// A light source of the scene: kind, colour, range, spot cone, cookie,
// shadow settings, halo and flare. It draws nothing itself; it keeps the
// values the culling and the render loops read (world-to-light matrix,
// premultiplied colour, light texture, keyword, spot factors) derived ahead
// of time, and is listed in the light manager while enabled and active.
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Effects/LightChangeCount.h"
#include "Runtime/Effects/LightCullCache.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ListElement.h"

class Flare;
class GfxDevice;
class Texture;
struct ShadowCasterLight;

enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

enum LightmappingMode
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

enum LightTextureMode
{
    kLightTextureProjected = 0,
    kLightTexturePoint = 1,
    kLightTextureDirectionalCookie = 2,
    kLightTextureNone = 3,
};

struct ShadowSettings
{
    int m_Type = 0; // 0 no shadows
    int m_Resolution = -1; // -1 the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

class Light : public Behaviour, public ListElement
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 108;

    Light(MemoryLabel label, ObjectCreationMode mode);
    ~Light() override;
    static const char* GetTypeString() { return "Light"; }
    static void RegisterClass();
    // The transform-change handler, the light manager and the camera's light culler.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void UpdateDerivedValues();
    // Keeps one halo entry while the light draws a halo and is enabled and active.
    void RefreshHalo();
    void RefreshFlare();
    void HandleTransformChanged();

    // "_LightColor0" = premultiplied colour x scale; binds "_LightTexture0".
    void ApplyLightColorAndCookie(float scale) const;
    // Clears the five light keywords and sets this light's.
    void ApplyLightKeyword() const;
    void ComputeLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void ApplyVertexLight(int index, float scale);
    int GetEffectiveShadowResolution() const;
    // What the shadow maps need of the light; false when it casts no shadow.
    bool DescribeShadows(ShadowCasterLight& out) const;
    // False for a spot or point light whose range or angle is too small to light anything.
    bool IsUsable() const;
    float AttenuationAtSquaredDistance(float squaredDistance) const;
    // 2 for an area light; else the lightmapping setting when baked, otherwise 0.
    int GetLightmappingModeForRender() const;
    bool HasCookie() const;

    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    const ColorRGBAf& GetPremultipliedColor() const { return m_PremultipliedColor; }
    float GetSpotCotangent() const { return m_SpotCotangent; }
    float GetSpotInverseCosine() const { return m_SpotInverseCosine; }
    int GetLightTextureMode() const { return m_LightTextureMode; }
    int GetLightKeyword() const { return m_KeywordIndex; }
    Texture* GetLightTexture() const;
    int GetFlareHandle() const { return m_FlareHandle; }
    int GetHaloHandle() const { return m_HaloHandle; }
    const FixedFunctionLight& GetVertexLightRecord() const { return m_VertexLight; }
    bool IsVertexLightValid() const { return m_VertexLightValid; }
    // A direction of the light's space in world space; the vector itself without a transform.
    Vector3f TransformDirection(const Vector3f& direction) const;
    // Refreshes the transform cache (world-to-light matrix and position).
    void UpdateTransformCache();
    // Counts the transform cache's refreshes.
    std::uint64_t GetTransformVersion() const { return m_TransformVersion; }
    // Light culling's record for this light (LightCulling.cpp owns its meaning).
    LightCullCache& GetCullCache() { return m_CullCache; }

    // The serialized settings. Each setter moves the light change count, so
    // results derived from lights are known to be current while it stands.
    int GetType() const { return m_Type; }
    void SetType(int type) { Assign(m_Type, type); }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { Assign(m_Color, color); }
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { Assign(m_Intensity, intensity); }
    float GetRange() const { return m_Range; }
    void SetRange(float range) { Assign(m_Range, range); }
    float GetSpotAngle() const { return m_SpotAngle; } // full cone, degrees
    void SetSpotAngle(float angle) { Assign(m_SpotAngle, angle); }
    float GetCookieSize() const { return m_CookieSize; }
    void SetCookieSize(float size) { Assign(m_CookieSize, size); }
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    void SetShadows(const ShadowSettings& shadows) { Assign(m_Shadows, shadows); }
    PPtr<Texture> GetCookie() const { return m_Cookie; }
    void SetCookie(PPtr<Texture> cookie) { Assign(m_Cookie, cookie); }
    bool GetDrawHalo() const { return m_DrawHalo; }
    void SetDrawHalo(bool draw) { Assign(m_DrawHalo, draw); }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    void SetActuallyLightmapped(bool lightmapped) { Assign(m_ActuallyLightmapped, lightmapped); }
    PPtr<Flare> GetFlare() const { return m_Flare; }
    void SetFlare(PPtr<Flare> flare) { Assign(m_Flare, flare); }
    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { Assign(m_RenderMode, mode); }
    std::uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(std::uint32_t mask) { Assign(m_CullingMask.m_Bits, mask); }
    int GetLightmapping() const { return m_Lightmapping; }
    void SetLightmapping(int mode) { Assign(m_Lightmapping, mode); }

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    template<class T> void Assign(T& field, const T& value)
    {
        field = value;
        NoteLightChanged();
    }
    void ComputeVertexLight();
    void ComputeSpotFactors();
    bool WantsEffects() const;
    void ReleaseHalo();

    int m_Type = kLightPoint;
    ColorRGBAf m_Color{1, 1, 1, 1};
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    PPtr<Flare> m_Flare;
    int m_RenderMode = kLightRenderModeAuto;
    BitField m_CullingMask{0xFFFFFFFFu};
    int m_Lightmapping = kLightmappingAuto;

    Matrix4x4f m_WorldToLight; // identity
    Vector3f m_WorldPosition{0, 0, 0};
    std::uint64_t m_TransformVersion = 1;
    LightCullCache m_CullCache;
    ColorRGBAf m_PremultipliedColor{1, 1, 1, 1};
    float m_SpotCotangent = 3.7320507f;
    float m_SpotInverseCosine = 1.0352762f;
    int m_LightTexture = 0; // instance ID
    int m_LightTextureMode = kLightTextureNone;
    int m_KeywordIndex = 1;
    int m_FlareHandle = -1;
    int m_HaloHandle = 0;
    FixedFunctionLight m_VertexLight;
    bool m_VertexLightValid = false;
};

// 25 / range^2.
inline float LightQuadraticAttenuation(float range) { return 25.0f / (range * range); }

inline float Light::AttenuationAtSquaredDistance(float squaredDistance) const
{
    return 1.0f / (1.0f + squaredDistance * LightQuadraticAttenuation(m_Range));
}
// x = squared distance / squared range: 1 / (25x + 1), faded linearly to 0 from x = 0.64 to 1.
float AttenuationFalloff(float x);

// Scissor around a light's rectangle (relative to the viewport) and back.
void ApplyLightScissor(const Rectf& rect, const Rectf& viewport, bool omitViewportOrigin, GfxDevice& device);
void RestoreScissor(bool enabled, const RectInt& rect, GfxDevice& device);
