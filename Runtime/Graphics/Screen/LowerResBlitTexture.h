#pragma once
// The texture through which a frame rendered at a lower resolution is drawn
// onto the screen. It owns no pixels: its user points its texture ID at an
// existing render surface and sets its size. Not in the class registry.
#include "Runtime/Graphics/Texture.h"

class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}
    int GetClassIDVirtual() const override { return Texture::kClassID; }

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageReference&, int = 0) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    void SetTextureID(TextureID id) { m_TexID = id; }

private:
    int m_Width = 0;
    int m_Height = 0;
};
