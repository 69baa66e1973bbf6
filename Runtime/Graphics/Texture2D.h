#pragma once
// A texture that keeps its pixels in memory: imageCount images of one size
// and format, each with an optional mip chain, in one block. A size the
// device cannot sample goes up twice: stretched under the main ID and
// padded at its stored size under the unscaled ID. A non-readable texture
// frees its pixels once they are on the device.
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cstdint>

class ImageReference;

enum TextureInitFlags : uint32_t
{
    kTextureInitMipMaps = 1,
    kTextureInitSubImageCopy = 8, // passed to the device as upload flag bit 1
};

// Usage mode 6: only the padded image is uploaded.
constexpr int kTexUsagePaddedOnly = 6;

class Texture2D : public Texture
{
public:
    using Super = Texture;
    static constexpr int kClassID = 28;
    static constexpr int kMaxSide = 10000;

    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;
    int GetClassIDVirtual() const override { return kClassID; }

    bool MainThreadCleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void Reset() override;
    int GetRuntimeMemorySize() const override { return int(sizeof(Texture2D)); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(ImageReference& destination, int imageIndex = 0) const override;
    TextureID GetUnscaledTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool CanUseNonPowerOfTwoSize() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    virtual void UploadTexture(bool dontUseSubImage);
    // False, with nothing changed, for sizes outside 0..10000, invalid
    // formats, no image and sizes whose bytes overflow. A native texture is registered
    // under the main ID and the texture holds no pixels.
    virtual bool InitTexture(int width, int height, int format, uint32_t flags = kTextureInitMipMaps,
                             int imageCount = 1, TextureHandle nativeTexture = 0);
    virtual void UpdateImageData();
    virtual void UpdateImageDataDontTouchMipmap() { UploadTexture(false); }
    virtual void RebuildMipMap();

    void DeleteGfxTextures();
    int CountDataMipmaps() const;
    // A view of one level of one image; false without data or for a
    // compressed format.
    bool GetWriteImageReference(ImageReference* image, int imageIndex, int mipLevel) const;
    bool GetImageReference(ImageReference* image, int imageIndex, int mipLevel) const
    {
        return GetWriteImageReference(image, imageIndex, mipLevel);
    }
    bool ExtractImageInternal(ImageReference& destination, bool scale, int imageIndex) const;
    // Copies the source level's 4x4 blocks into dest (dw x dh), zero-filling the rest.
    void CopyCompressedPadded(uint8_t* dest, int dw, int dh, int imageIndex) const;

    // Script-level operations. The pixel block calls log and refuse a
    // texture without pixels, a mip level or image index out of range.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, int colorCount, const ColorRGBAf* colors,
                   int mipLevel = 0, int imageIndex = 0);
    bool GetPixels(int x, int y, int blockWidth, int blockHeight, int mipLevel, ColorRGBAf* colors,
                   int imageIndex = 0) const;
    // Opaque white on any failure.
    ColorRGBAf GetPixelBilinear(int imageIndex, float u, float v) const;
    // kind 0 PNG, 1 JPG (at quality); appends the file to buffer.
    bool EncodeTo(DynamicArray<uint8_t>& buffer, int kind, int quality = 75) const;
    bool EncodeToPNG(DynamicArray<uint8_t>& buffer) const { return EncodeTo(buffer, 0); }
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    bool Resize(int width, int height, int format, uint32_t flags);
    bool GetPixels32(int mipLevel, ColorRGBA32* out) const;
    void SetPixels32(int mipLevel, const ColorRGBA32* pixels, int count);
    void ReadPixels(int imageIndex, int x, int y, int width, int height, int destX, int destY, bool flipped,
                    bool recalculateMipMaps);

    // Uploads textures queued by the loading thread; large batches keep the
    // queue locked while they upload so that loading waits.
    static void UploadPendingTextures();
    static constexpr int kUnlockedUploadBytes = 524288;

    uint8_t* GetRawImageData() { return m_TexData; }
    const uint8_t* GetRawImageData() const { return m_TexData; }
    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    // Not readable from now on, and so never rebuilt on the device once
    // the next upload has dropped the pixels.
    void MakeNoLongerReadable()
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "Texture2D"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();

protected:
    struct UploadImage;
    friend struct Texture2DUploadImages;

    uint8_t* AllocateImageData(size_t bytes) const;
    void FreeImageData();
    void InitTextureInternal(int width, int height, int format, int imageSize, uint8_t* data, uint32_t flags,
                             int imageCount);
    void UpdatePowerOfTwoStatus();
    void UpdateGLSize();
    int ChooseSourceLevel(int destWidth, int destHeight) const;
    const uint8_t* GetLevelData(int imageIndex, int level) const;
    // After a read: refuses a layout the stored block cannot hold.
    void ValidateLoadedData(uint32_t storedBytes);
    bool CheckReadPixelsArguments(int imageIndex, int width, int height, int destX, int destY) const;
    // operation names the caller in the image-index message.
    bool CheckHasPixelData(const char* operation, int mipLevel, int imageIndex) const;

protected:
    uint8_t* m_TexData = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    int m_TextureFormat = 5;
    int m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID = 0;
    int m_ImageCount = 0;
    int m_TextureDimension = kTexDimNone;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    uint32_t m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
};

// GL size of one edge: rounded to the format's block size, then to a power
// of two unless the device samples this case at any size.
int GetGLSize(int edge, bool hasMipMap, int format);

namespace Texture2DSerializeFlags
{
constexpr TransferMetaFlags kHideInEditor = 1;
constexpr TransferMetaFlags kNotEditable = 16;
} // namespace Texture2DSerializeFlags

template<class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    using namespace Texture2DSerializeFlags;
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // no references beyond the name's
    transfer.Transfer(m_Width, "m_Width", kNotEditable);
    transfer.Transfer(m_Height, "m_Height", kNotEditable);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kNotEditable);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", kHideInEditor);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditable);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kNotEditable);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kNotEditable);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kHideInEditor);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_UsageMode, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    uint32_t bytes = 0;
    if constexpr (TransferFunction::IsReading())
    {
        transfer.TransferTypeless(bytes, "image data", kHideInEditor);
        FreeImageData();
        DeleteGfxTextures();
        m_TexData = AllocateImageData(bytes);
        transfer.TransferTypelessData(bytes, m_TexData);
        ValidateLoadedData(bytes);
    }
    else
    {
        if (m_TexData != nullptr)
            bytes = uint32_t(int64_t(m_CompleteImageSize) * m_ImageCount);
        transfer.TransferTypeless(bytes, "image data", kHideInEditor);
        transfer.TransferTypelessData(bytes, m_TexData);
    }
}
