/*
 * Keeps a texture's size, mip count, format and settings as plain data and answers the Texture
 * queries from those fields. Loading and saving both run through the one Transfer template, so
 * they stay in step. Unloading, main-thread cleanup and destruction all end in DeleteGfxTexture,
 * where m_Created decides whether there is anything to free.
 */
#pragma once
// The serialized description of a texture whose device storage would be
// allocated tile by tile. It is loaded and saved; no device storage is made.
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

class SparseTexture : public Texture
{
public:
    using Super = Texture;
    static constexpr int kClassID = 171;

    SparseTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~SparseTexture() override { DeleteGfxTexture(); }
    int GetClassIDVirtual() const override { return kClassID; }

    bool MainThreadCleanup() override
    {
        // Runs before the base cleanup, while the inherited m_TexID is still untouched.
        DeleteGfxTexture();
        return Texture::MainThreadCleanup();
    }

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageReference&, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipCount > 1; }
    int CountMipmaps() const override { return m_MipCount; }
    void UnloadFromGfxDevice(bool) override { DeleteGfxTexture(); }
    void UploadToGfxDevice() override {}

    int GetFormat() const { return int(m_Format); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "SparseTexture"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

private:
    void DeleteGfxTexture();

    int m_Width = 0;
    int m_Height = 0;
    int m_MipCount = 1;
    uint32_t m_Format = 5;
    bool m_Created = false;
};

template<class TransferFunction> void SparseTexture::Transfer(TransferFunction& transfer)
{
    // Goes straight to NamedObject, past Texture, so the inherited m_ColorSpace and
    // m_TextureSettings have to be listed below.
    NamedObject::Transfer(transfer);
    // A remap pass is only concerned with object references, so it stops before the plain values.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    // Binary data follows the order of these calls; moving one changes the layout.
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MipCount, "m_MipCount");
    transfer.Transfer(m_Format, "m_Format");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
