#pragma once
// The sampling settings of a texture (filter, anisotropy, mip bias, wrap)
// and the process-wide anisotropy limits every Apply clamps to.
#include "Runtime/Shaders/TextureID.h"

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

struct GLTextureSettings
{
    int m_FilterMode = kTexFilterBilinear;
    int m_Aniso = 1; // 0: none
    float m_MipBias = 0.0f;
    int m_WrapMode = kTexWrapRepeat;

    void Reset() { *this = GLTextureSettings(); }
    // Repairs loaded data: filter to 0..2, wrap to 0..1.
    void CheckConsistency();
    // Anisotropy the device gets: 1 for aniso 0 or point filtering, else
    // aniso clamped to the global limits.
    int GetEffectiveAniso() const;
    void Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const;

    // Values outside 1..16 are reported and kept.
    static void SetGlobalAnisoLimits(int minAniso, int maxAniso);
    static void GetGlobalAnisoLimits(int& minAniso, int& maxAniso);

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "GLTextureSettings"; }
};

template<class TransferFunction> void GLTextureSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_FilterMode, "m_FilterMode");
    transfer.Transfer(m_Aniso, "m_Aniso");
    transfer.Transfer(m_MipBias, "m_MipBias");
    transfer.Transfer(m_WrapMode, "m_WrapMode");
}
