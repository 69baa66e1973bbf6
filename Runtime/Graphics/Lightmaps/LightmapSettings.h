#pragma once
// The scene's baked lighting (level manager, slot 20): its lightmaps (a
// renderer's lightmap index selects one), the lightmaps mode, the colour
// space they were baked in and the baked light probes. Additive level loads
// append their lightmaps up to 254 (index 255 means "no lightmap").
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

#include <array>
#include <vector>

struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap; // not stored; empty for everything loaded or appended

    static const char* GetTypeString() { return "LightmapData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
};

// "PPtr<LightProbes>": the baked probe asset (class 197), kept by instance ID.
struct LightProbesReference
{
    int instanceID = 0;

    static const char* GetTypeString() { return "PPtr<LightProbes>"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtrInstanceID(instanceID); }
};

enum LightmapsMode
{
    kSingleLightmapsMode = 0,
    kDualLightmapsMode = 1,
    kDirectionalLightmapsMode = 2,
    kRNMMode = 3,
};

class LightmapSettings : public LevelGameManager
{
public:
    using Super = LevelGameManager;
    static constexpr int kClassID = 157;
    static constexpr int kLightProbesClassID = 197;
    static constexpr int kMaxLightmaps = 254;
    using TextureIDs = std::array<TextureID, 3>;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "LightmapSettings"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // One entry per lightmap: the device IDs of its three textures, 0 where
    // a reference is empty or cannot be loaded.
    void UpdateTextureIDCache();
    const std::vector<TextureIDs>& GetTextureIDCache() const { return m_TextureIDs; }

    // Appends up to the limit; past it logs the error and drops the surplus.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);

    // The probe asset when it is loaded and is one, else null.
    Object* GetLightProbes() const;
    void SetLightProbes(int instanceID) { m_LightProbes.instanceID = instanceID; }
    bool UseDualLightmapsInForward() const
    {
        return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward;
    }

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    void SetBakedColorSpace(int space) { m_BakedColorSpace = space; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }

private:
    std::vector<TextureIDs> m_TextureIDs;
    LightProbesReference m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = kDualLightmapsMode;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

LightmapSettings& GetLightmapSettings();
LightmapSettings* TryGetLightmapSettings();
// "Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM".
const char* GetLightmapsModeName(int mode);

template<class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}
