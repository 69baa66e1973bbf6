#pragma once
// The abstract base of everything the device samples: the device texture ID,
// sampling settings, stored colour space and usage mode, UV scale, texel
// size and the texture environments that show it. Also the process-wide
// master texture limit and anisotropic-filtering mode.
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Shaders/TexEnvTexture.h"

class ImageReference;

enum AnisotropicFilteringMode
{
    kAnisoDisable = 0,
    kAnisoEnable = 1,
    kAnisoForceEnable = 2,
};

class Texture : public NamedObject, public TexEnvTexture
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 27;
    static constexpr int kProceduralTextureClassID = 186;

    Texture(MemoryLabel label, ObjectCreationMode mode);
    ~Texture() override;
    int GetClassIDVirtual() const override { return kClassID; }

    bool MainThreadCleanup() override;
    void CheckConsistency() override { m_TextureSettings.CheckConsistency(); }
    void Reset() override;
    bool IgnoreInGarbageDependencyTracking() const override { return true; }

    // Scales the texture's pixels to the destination's size.
    virtual bool ExtractImage(ImageReference& destination, int imageIndex = 0) const = 0;
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool CanUseNonPowerOfTwoSize() const { return false; }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipmaps() const = 0;
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) = 0;
    virtual void UploadToGfxDevice() = 0;

    // Texture environment queries.
    TextureID GetTextureID() const override { return m_TexID; }
    float GetMipBias() const override { return m_TextureSettings.m_MipBias; }
    float GetUVScaleX() const override { return m_UVScaleX; }
    float GetUVScaleY() const override { return m_UVScaleY; }
    float GetTexelSizeX() const override { return m_TexelSizeX; }
    float GetTexelSizeY() const override { return m_TexelSizeY; }
    int GetGLWidth() const override { return GetDataWidth(); }
    int GetGLHeight() const override { return GetDataHeight(); }

    // Each applies the settings only when the value changes.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipBias(float bias);
    void SetUsageMode(int mode);
    void SetStoredColorSpace(int colorSpace);
    void SetStoredColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    void SetAnisoLevel(int level);

    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
    int GetUsageMode() const { return m_UsageMode; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // The stored colour space when the player renders linear, else 0.
    int GetActiveTextureColorSpace() const;
    void SetUVScale(float x, float y);
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }

    // Process-wide quality state.
    static int GetMasterTextureLimit();
    // A new limit with reloadTextures re-uploads every texture but procedural ones.
    static void SetMasterTextureLimit(int limit, bool reloadTextures);
    static int GetAnisoMode();
    static void SetAnisoLimit(int mode, bool forceUpdate = false);
    // The device-reset path calls it with (true, true, false).
    static void ReloadAll(bool unload = true, bool load = true, bool forceUnloadAll = false);
    // Run after a master-limit reload or ReloadAll, in slot order, by the
    // later modules whose objects hang on textures; null: nothing.
    using ReloadFollowUp = void (*)(bool unload, bool load);
    enum ReloadFollowUpSlot
    {
        kReloadFollowUpProceduralMaterials,
        kReloadFollowUpSprites,
        kReloadFollowUpSlotCount,
    };
    static void SetReloadFollowUp(ReloadFollowUpSlot slot, ReloadFollowUp followUp);

    static void RegisterClass();

protected:
    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int m_UsageMode = 0; // serialized as "m_LightmapFormat"
    int m_ColorSpace = 0;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
};
