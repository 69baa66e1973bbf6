#include "Runtime/Graphics/GLTextureSettings.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

#include <algorithm>

namespace
{
int gUserMinAniso = 1;
int gUserMaxAniso = 16;
} // namespace

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, int(kTexFilterNearest), int(kTexFilterTrilinear));
    m_WrapMode = std::clamp(m_WrapMode, int(kTexWrapRepeat), int(kTexWrapClamp));
}

int GLTextureSettings::GetEffectiveAniso() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    // Lower bound first, so an inverted pair still ends at the maximum.
    return std::min(std::max(m_Aniso, gUserMinAniso), gUserMaxAniso);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const
{
    // A player that runs without a device (none could be made) still keeps its textures' settings.
    if (GfxDevice* device = GetGfxDevice())
        device->SetTextureParams(texture, dimension, m_FilterMode, m_WrapMode, GetEffectiveAniso(), hasMipMap,
                                 colorSpace);
}

void GLTextureSettings::SetGlobalAnisoLimits(int minAniso, int maxAniso)
{
    if (minAniso < 1)
        ErrorString("gUserMinAniso < 1");
    if (maxAniso > 16)
        ErrorString("gUserMaxAniso > 16");
    gUserMinAniso = minAniso;
    gUserMaxAniso = maxAniso;
}

void GLTextureSettings::GetGlobalAnisoLimits(int& minAniso, int& maxAniso)
{
    minAniso = gUserMinAniso;
    maxAniso = gUserMaxAniso;
}
