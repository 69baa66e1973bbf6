#pragma once
// A texture of six square power-of-two faces, kept as six images of one
// Texture2D block (face order as the device takes them: +X, -X, +Y, -Y, +Z,
// -Z) and uploaded as one device cube texture. It also keeps references to
// the six textures it was made from, only for serialization.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

#include <vector>

class Cubemap : public Texture2D
{
public:
    using Super = Texture2D;
    static constexpr int kClassID = 89;
    static constexpr int kFaceCount = 6;

    Cubemap(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }

    int GetDimension() const override { return kTexDimCube; }
    void UploadTexture(bool dontUseSubImage) override;
    // Square power-of-two faces only; always six images.
    bool InitTexture(int width, int height, int format, uint32_t flags = kTextureInitMipMaps, int imageCount = 6,
                     TextureHandle nativeTexture = 0) override;
    void RebuildMipMap() override;

    const std::vector<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Cubemap"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

template<class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
