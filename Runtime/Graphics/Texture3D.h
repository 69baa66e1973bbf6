#pragma once
// A volume texture: width x height x depth texels of one uncompressed format
// with an optional mip chain, kept in memory and uploaded when the device has
// 3D textures. Level m follows all larger levels; a level is depth slices of
// height rows.
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Graphics/Texture.h"

#include <cstdint>

class Texture3D : public Texture
{
public:
    using Super = Texture;
    static constexpr int kClassID = 117;
    static constexpr int kMaxSide = 1024;

    Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    ~Texture3D() override;
    int GetClassIDVirtual() const override { return kClassID; }

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetRuntimeMemorySize() const override { return int(m_DataSize); }

    int GetDimension() const override { return kTexDim3D; }
    // The first slice of level 0, scaled into the destination.
    bool ExtractImage(ImageReference& destination, int imageIndex = 0) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool) override { DeleteGfxTexture(); }
    void UploadToGfxDevice() override { UploadTexture(true); }

    // Sides must be powers of two (0 counts) up to 1024; formats 1-9 only.
    bool InitTexture(int width, int height, int depth, int format, bool mipMap);
    // False on a device without 3D textures or with data shorter than the
    // size and format need.
    bool UploadTexture(bool force);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();

    int GetDepth() const { return m_Depth; }
    int GetFormat() const { return int(m_Format); }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetImageData() { return m_Data; }
    bool IsUploaded() const { return m_Uploaded; }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Texture3D"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

private:
    // Bytes the size, format and mip flag need; -1 when they are out of range.
    int64_t GetRequiredDataSize() const;
    uint8_t* AllocateData(size_t bytes) const;
    void FreeData();
    void DeleteGfxTexture();

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    uint32_t m_Format = 5;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};

template<class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kNotEditable = 16;
    constexpr TransferMetaFlags kHideInEditor = 1;
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Width, "m_Width", kNotEditable);
    transfer.Transfer(m_Height, "m_Height", kNotEditable);
    transfer.Transfer(m_Depth, "m_Depth", kNotEditable);
    transfer.Transfer(m_Format, "m_Format", kNotEditable);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditable);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", kNotEditable);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    uint32_t bytes = m_Data ? m_DataSize : 0;
    transfer.TransferTypeless(bytes, "image data", kHideInEditor);
    if constexpr (TransferFunction::IsReading())
    {
        FreeData();
        DeleteGfxTexture();
        m_DataSize = bytes;
        m_Data = AllocateData(bytes);
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
    }
    transfer.TransferTypelessData(bytes, m_Data);
}
