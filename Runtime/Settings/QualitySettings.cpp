#include "Runtime/Settings/QualitySettings.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Settings/SettingsServices.h"

#include <algorithm>

namespace
{
// 1, 2 or 4 from any value: clamp to 1..4, 3 becomes 2.
int ClampToOneTwoFour(int value)
{
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

int ClampSampleCount(int samples)
{
    if (samples <= 1)
        return 0;
    if (samples <= 3)
        return 2;
    if (samples <= 7)
        return 4;
    return 8;
}

QualitySetting MakeLevel(const char* name, int pixelLights, int shadows, int shadowResolution, int cascades,
                         float shadowDistance, int blendWeights, int textureQuality, int aniso, int antiAliasing,
                         int vSync, bool softParticles, bool softVegetation, float lodBias, int raycastBudget)
{
    QualitySetting level;
    level.name = name;
    level.pixelLightCount = pixelLights;
    level.shadows = shadows;
    level.shadowResolution = shadowResolution;
    level.shadowProjection = 1;
    level.shadowCascades = cascades;
    level.shadowDistance = shadowDistance;
    level.blendWeights = blendWeights;
    level.textureQuality = textureQuality;
    level.anisotropicTextures = aniso;
    level.antiAliasing = antiAliasing;
    level.vSyncCount = vSync;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.lodBias = lodBias;
    level.maximumLODLevel = 0;
    level.particleRaycastBudget = raycastBudget;
    return level;
}
} // namespace

void QualitySetting::CheckConsistency()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampToOneTwoFour(shadowCascades);
    antiAliasing = ClampSampleCount(antiAliasing);
    // Written so that a distance that is not a number becomes 0 too.
    if (!(shadowDistance >= 0.0f))
        shadowDistance = 0.0f;
    blendWeights = ClampToOneTwoFour(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

std::vector<QualitySetting> QualitySettings::MakeDefaultLevels()
{
    return {
        MakeLevel("Fastest", 0, 0, 0, 1, 15, 1, 1, 0, 0, 0, false, false, 0.3f, 4),
        MakeLevel("Fast", 0, 0, 0, 1, 20, 2, 0, 0, 0, 0, false, false, 0.4f, 16),
        MakeLevel("Simple", 1, 1, 0, 1, 20, 2, 0, 1, 0, 0, false, false, 0.7f, 64),
        MakeLevel("Good", 2, 2, 1, 2, 40, 2, 0, 1, 0, 1, false, true, 1.0f, 256),
        MakeLevel("Beautiful", 3, 2, 2, 2, 70, 4, 0, 2, 2, 1, true, true, 1.5f, 1024),
        MakeLevel("Fantastic", 4, 2, 2, 4, 150, 4, 0, 2, 2, 1, true, true, 2.0f, 4096),
    };
}

void QualitySettings::RegisterClass() { RegisterObjectClass<QualitySettings>("QualitySettings", false); }

template<class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", 0x800);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", 0x800);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

void QualitySettings::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void QualitySettings::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void QualitySettings::VirtualTransfer(PPtrRemapTransfer&) {} // holds no object references

void QualitySettings::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "QualitySettings", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

void QualitySettings::Reset()
{
    Super::Reset();
    m_QualitySettings = MakeDefaultLevels();
    m_CurrentQuality = 3;
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_QualitySettings.empty())
        m_QualitySettings = MakeDefaultLevels();
    for (QualitySetting& level : m_QualitySettings)
        level.CheckConsistency();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, int(m_QualitySettings.size()) - 1);
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_QualitySettings.empty())
        m_QualitySettings = MakeDefaultLevels();
    int chosen = GetPreferenceInt(kQualityPreferenceKey, m_CurrentQuality);
    m_CurrentQuality = chosen < 0 ? 0 : std::min(chosen, int(m_QualitySettings.size()) - 1);
    ApplySettings();
}

void QualitySettings::ApplySettings()
{
    // A list emptied or an index moved since loading falls back safely.
    if (m_QualitySettings.empty())
        m_QualitySettings = MakeDefaultLevels();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, int(m_QualitySettings.size()) - 1);

    const QualitySetting& level = GetCurrent();
    const SettingsServices& services = GetSettingsServices();
    if (services.setAnisoLimit)
        services.setAnisoLimit(level.anisotropicTextures);
    if (services.setMasterTextureLimit)
        services.setMasterTextureLimit(level.textureQuality);

    const bool hasLODManager = services.hasLODGroupManager && services.hasLODGroupManager();
    if (hasLODManager && services.setLODBias)
        services.setLODBias(level.lodBias);
    int maximumLOD = level.maximumLODLevel;
    if (services.isWorldPlaying && services.isWorldPlaying())
        maximumLOD = std::max(maximumLOD, m_StrippedMaximumLODLevel);
    if (hasLODManager && services.setMaximumLODLevel)
        services.setMaximumLODLevel(maximumLOD);
}

QualitySettings& GetQualitySettings()
{
    return static_cast<QualitySettings&>(GetManagerFromContext(ManagerContext::kQualitySettings));
}

QualitySettings* TryGetQualitySettings()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromContext(ManagerContext::kQualitySettings));
}
