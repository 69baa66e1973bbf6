#pragma once
// The level's rendering look (level manager, slot 18): fog, ambient light,
// the skybox material, halo and flare strengths, the halo falloff texture
// and the default spot cookie. Loading it pushes fog and the global
// textures; the loops push the ambient before every draw.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

class Texture2D;
namespace Ruvov
{
class Material;
}

class RenderSettings : public LevelGameManager
{
public:
    using Super = LevelGameManager;
    static constexpr int kClassID = 104;

    RenderSettings(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "RenderSettings"; }
    static void RegisterClass();
    // The old name of the ambient colour.
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The ambient (linear in linear colour space) halved, alpha too.
    void SetupAmbient() const;
    void ApplyFog() const;
    void ApplyHaloTexture() const;
    // 1 - exp(-(d * density)^2) with fog, else 0.
    float GetFogFactor(float distance) const;
    Texture2D* GetSpotCookie() const;

    bool m_Fog = false;
    ColorRGBAf m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    int m_FogMode = 3; // 1 linear, 2 exponential, 3 exponential squared
    float m_FogDensity = 0.01f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    ColorRGBAf m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    PPtr<Ruvov::Material> m_SkyboxMaterial;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

RenderSettings* TryGetRenderSettings();
