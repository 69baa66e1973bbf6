#pragma once
// The texture a dynamic font draws its glyphs into: one byte of coverage
// per pixel (Alpha8), no mipmaps. The texture module implements it over
// Texture2D and the graphics device; the glyph cache needs only this.
#include <cstdint>

class Object;

class FontGlyphTexture
{
public:
    virtual ~FontGlyphTexture() = default;
    // The device's largest texture side.
    virtual int GetMaxTextureSize() const = 0;
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool IsUploaded() const = 0;
    // Makes the image width x height, Alpha8, one mip, every pixel 0; false
    // on failure.
    virtual bool InitTexture(int width, int height) = 0;
    // Writes pixels (rows of width bytes) at (x, y): straight to the device
    // when sub-rectangle uploads are available, else into the image.
    virtual void WritePixels(int x, int y, int width, int height, const std::uint8_t* pixels) = 0;
    // True when WritePixels reaches the device on its own.
    virtual bool UploadsSubRectangles() const = 0;
    // Sends the in-memory image to the device.
    virtual void UpdateImageData() = 0;
};

// How a font's m_Texture becomes a glyph texture (null: none, or not a
// Texture2D) is the texture module's entry fontGlyphTexture of
// EngineHooks; its entry fontTextureRebuilt, told once per outermost
// rebuild, carries the text mesh cache flush, the text meshes' refresh and
// the font's script callback.
