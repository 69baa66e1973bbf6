#pragma once
// The texture that receives one output of a procedural material. Its pixels
// come from the kit through the substance system, from pixels baked into
// the asset, or, until one of these arrives, from a one-pixel placeholder.
// It keeps the identifiers tying it to its output in the material's
// package and linked data, and the output's format settings.
#include "Platform/ProceduralTextureKit/KitTypes.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Image/TextureFormat.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ProceduralMaterial;

// The kit's record of a finished output: pixels of every level in one
// buffer, the size, and mipmaps 0 for the full chain.
using SubstanceTextureResult = ProceduralTextureKit::TextureResult;

struct TextureParameters
{
    int width = 0;
    int height = 0;
    int mipLevels = 0;
    int textureFormat = kTexFormatCount; // 60 names no format

    static const char* GetTypeString() { return "TextureParameters"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

// Output format 0-3 to the texture format it is uploaded in.
TextureFormat OutputFormatToTextureFormat(int format);

class ProceduralTexture : public Texture
{
public:
    using Super = Texture;
    static constexpr int kClassID = Texture::kProceduralTextureClassID;

    enum UploadState
    {
        kUploadedNothing = 0,
        kUploadedPlaceholder = 1,
        kUploadedBakedData = 3,
        kUploadedGenerated = 4,
    };
    enum UploadFlags : unsigned
    {
        kUploadFlagOnDevice = 0x2,
        kUploadFlagRebindMaterial = 0x4,
    };

    ProceduralTexture(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "ProceduralTexture"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    bool IgnoreInGarbageDependencyTracking() const override { return false; }
    int GetRuntimeMemorySize() const override { return int(sizeof(ProceduralTexture)); }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    int GetDimension() const override { return 2; }
    bool ExtractImage(ImageReference&, int = 0) const override { return false; }
    // The placeholder's one pixel answers 1, though no size is recorded for it.
    int GetDataWidth() const override;
    int GetDataHeight() const override;
    bool HasMipMap() const override { return CountMipmaps() != 1; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    // A generated output; its buffer stays the caller's.
    void UploadSubstanceOutput(SubstanceTextureResult& result);
    void SetOwnerMaterial(ProceduralMaterial* material);
    // A material going away is no owner any more.
    void ForgetOwnerMaterial(const ProceduralMaterial* material)
    {
        if (m_OwnerMaterial == material)
            m_OwnerMaterial = nullptr;
    }
    ProceduralMaterial* GetOwnerMaterial() const { return m_OwnerMaterial; }
    // The copy a run-time copy of its material gets; null when none could be made.
    static ProceduralTexture* CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material);
    // The next generated upload recreates the device texture.
    void ResetUploadedFormat();

    // Identifiers: lower word the output key in the linked data, upper word the output UID in the package.
    std::uint32_t GetOutputKey() const { return std::uint32_t(m_SubstanceTextureUID); }
    std::uint32_t GetOutputUID() const { return std::uint32_t(m_SubstanceTextureUID >> 32); }
    void SetOutputKey(std::uint32_t key) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | key; }
    void SetSubstanceTextureUID(std::uint64_t uid) { m_SubstanceTextureUID = uid; }
    std::uint32_t GetAlphaKey() const { return std::uint32_t(m_AlphaSourceUID); }
    std::uint32_t GetAlphaUID() const { return std::uint32_t(m_AlphaSourceUID >> 32); }
    void SetAlphaKey(std::uint32_t key) { m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | key; }
    void SetAlphaUID(std::uint32_t uid) { m_AlphaSourceUID = (m_AlphaSourceUID & 0xFFFFFFFFull) | (std::uint64_t(uid) << 32); }
    std::uint32_t GetSourceOutputKey() const { return m_SourceOutputKey; }
    void SetSourceOutputKey(std::uint32_t key) { m_SourceOutputKey = key; }

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int source) { m_AlphaSource = source; }
    bool IsAlphaSourceGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grayscale) { m_AlphaSourceIsGrayscale = grayscale; }
    int GetMipmaps() const { return m_Mipmaps; }
    void SetMipmaps(int mipmaps) { m_Mipmaps = mipmaps; }
    int GetFormat() const { return m_Format; }
    void SetFormat(int format) { m_Format = format; }
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetUploadState() const { return m_UploadState; }
    // 0 until a generated output or baked pixels were uploaded.
    int GetUploadedWidth() const { return m_UploadedWidth; }
    unsigned GetUploadFlags() const { return m_UploadFlags; }
    const std::vector<std::uint8_t>& GetBakedData() const { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    void SetBakedData(std::vector<std::uint8_t> data, const TextureParameters& parameters);
    PPtr<ProceduralMaterial> GetSubstanceMaterial() const { return m_SubstanceMaterial; }
    void SetSubstanceMaterial(PPtr<ProceduralMaterial> material) { m_SubstanceMaterial = material; }
    TextureID GetSourceTextureID() const { return m_SourceTextureID; }

private:
    void UploadPlaceholder();
    void UploadBakedData();
    void RebindMaterialProperties();
    // Enters the device ID in the texture map and marks the texture uploaded.
    void MarkOnDevice();

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    ProceduralMaterial* m_OwnerMaterial = nullptr;
    std::uint64_t m_SubstanceTextureUID = 0;
    std::uint32_t m_SourceOutputKey = 0;
    int m_Type = 0;
    int m_AlphaSource = 0;
    std::uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int m_Mipmaps = 0;
    unsigned m_UploadFlags = 0;
    // Set on the main thread; the generation worker reads it when it caches an output.
    std::atomic<int> m_UploadState = kUploadedNothing;
    int m_Format = 0;
    TextureFormat m_TextureFormat = kTexFormatPVRTC_RGBA4;
    int m_UploadedWidth = 0;
    int m_UploadedHeight = 0;
    int m_UploadedMipCount = 0;
    int m_UploadedFormat = kTexFormatCount; // none: the first generated upload creates the device texture
    std::vector<std::uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_SourceTextureID = 0;
    // m_BakedData holds the first level of a generated output only.
    bool m_BakedDataIsFirstLevel = false;
};

// Made as loading makes it, given an instance ID, reset and woken with the mode.
ProceduralTexture* CreateProceduralTextureFromCode(AwakeFromLoadMode mode, MemoryLabel label);

template<class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // the material is the only reference
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Format, "Format");
    if (unsigned(m_Format) > 3)
        m_Format = 0;
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        m_BakedDataIsFirstLevel = false;
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_UsageMode, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
}
