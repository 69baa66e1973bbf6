#pragma once
// The base of textures whose pixels come from a moving picture. It keeps
// itself on the list of live video textures (VideoTextureList.h), sizes the
// device texture to the video (raised to powers of two where the device
// needs it), and can keep a CPU copy of the current frame whose last row
// and column are repeated into a one-pixel border, so bilinear filtering at
// the picture's edge does not pull in the padding.
#include "Runtime/Graphics/Texture.h"

#include <cstdint>
#include <span>

class BaseVideoTexture : public Texture
{
public:
    using Super = Texture;

    BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    bool ExtractImage(ImageReference& destination, int imageIndex = 0) const override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    int GetDimension() const override { return kTexDim2D; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}
    int GetRuntimeMemorySize() const override { return m_TextureWidth * m_TextureHeight * 4; }

    // Sizes texture and buffer for a video and creates the device texture.
    virtual void InitVideoMemory(int width, int height);
    virtual void ReleaseVideoMemory();
    virtual std::uint32_t* GetImageBuffer() { return m_ImageBuffer; }
    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual int GetBufferTextureFormat() const;
    virtual bool CanSetReadable(bool readable) const { return readable; }

    // After a new frame was written into the image buffer: fills the border, uploads.
    void UploadTextureData();
    bool DidUpdateThisFrame() const { return m_DidUpdateThisFrame; }
    bool IsReadable() const { return m_IsReadable; }
    int GetVideoWidth() const { return m_VideoWidth; }
    int GetVideoHeight() const { return m_VideoHeight; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }

    // The walks over every live video texture, in creation order.
    static void UpdateVideoTextures();
    static void PauseVideoTextures();
    static void StopVideoTextures();
    // Empty while the video classes are not started.
    static std::span<BaseVideoTexture* const> GetVideoTextures();

protected:
    void CreateGfxTextureAndUploadData(bool uploadCurrentFrame);
    void UploadGfxTextureBuffer(const std::uint32_t* pixels);
    int GetVideoColorSpace() const;

    // Takes a block as the image buffer; the buffer starts `offset` pixels into it.
    void AdoptImageBlock(std::uint32_t* block, std::size_t offset);

    std::uint32_t* m_ImageBuffer = nullptr; // m_PaddedWidth pixels per row
    std::uint32_t* m_ImageBlock = nullptr;  // the allocation m_ImageBuffer lives in
    int m_VideoWidth = 16, m_VideoHeight = 16;
    int m_TextureWidth = 16, m_TextureHeight = 16;
    int m_PaddedWidth = 0, m_PaddedHeight = 0;
    bool m_IsPlaying = false;
    bool m_DidUpdateThisFrame = false;
    bool m_IsReadable = true;
};
