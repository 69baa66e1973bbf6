#pragma once
// The global manager (slot 11) holding the named graphics quality levels
// and the current one. Loading picks the level (the saved preference
// "RuvovGraphicsQuality" wins over the stored index) and applies it to the
// texture and level-of-detail services; renderers read the current level's
// fields. The level list is never empty once checked or loaded.
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Settings/QualitySetting.h"

#include <vector>

class QualitySettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 47;
    static constexpr const char* kQualityPreferenceKey = "RuvovGraphicsQuality";

    QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    // The six default levels, "Good" current.
    void Reset() override;
    void CheckConsistency() override;
    // Picks the level (preference first) and applies it.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Texture anisotropy, master texture limit, LOD bias and maximum LOD level.
    void ApplySettings();
    float GetCurrentShadowDistance() const { return GetCurrent().shadowDistance; }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[std::size_t(m_CurrentQuality)]; }

    static std::vector<QualitySetting> MakeDefaultLevels();

    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;
};

QualitySettings& GetQualitySettings();
QualitySettings* TryGetQualitySettings();
