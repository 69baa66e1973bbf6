/*
 * Wraps Texture2D objects as glyph textures and keeps the wrappers in one map keyed by instance
 * ID. The map owns the wrappers and callers get plain pointers; each call through one looks its
 * texture up again, so a texture may die between two calls. Glyph pixels go to the texture's
 * memory image first and also straight to the device when its copy has the same layout. Otherwise
 * they stay in memory until UpdateImageData.
 */
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"

#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstring>
#include <map>
#include <memory>

namespace
{
// Finds its texture by instance ID on every call, so a destroyed texture
// reads as an empty one.
class Texture2DGlyphTexture final : public FontGlyphTexture
{
public:
    explicit Texture2DGlyphTexture(int instanceID) : m_InstanceID(instanceID) {}

    int GetMaxTextureSize() const override { return GetGraphicsCaps().maxTextureSize; }
    int GetDataWidth() const override
    {
        const Texture2D* texture = Texture();
        return texture ? texture->GetDataWidth() : 0;
    }
    int GetDataHeight() const override
    {
        const Texture2D* texture = Texture();
        return texture ? texture->GetDataHeight() : 0;
    }
    bool IsUploaded() const override
    {
        const Texture2D* texture = Texture();
        return texture && texture->IsUploaded();
    }

    bool InitTexture(int width, int height) override
    {
        Texture2D* texture = Texture();
        if (texture == nullptr || !texture->InitTexture(width, height, kTexFormatAlpha8, 0))
            return false;
        // Alpha8 takes one byte per pixel and there are no mipmaps, so width times height covers
        // the whole image: 1024 x 512 clears 524288 bytes.
        if (std::uint8_t* pixels = texture->GetRawImageData())
            std::memset(pixels, 0, std::size_t(width) * std::size_t(height));
        return true;
    }

    void WritePixels(int x, int y, int width, int height, const std::uint8_t* pixels) override
    {
        Texture2D* texture = Texture();
        std::uint8_t* data = texture != nullptr ? texture->GetRawImageData() : nullptr;
        if (data == nullptr)
            return;
        const int dataWidth = texture->GetDataWidth(), dataHeight = texture->GetDataHeight();
        // A rectangle that sticks out is dropped whole, not clipped. In an image 256 wide, x 250
        // with width 8 would end at 258, and the row copy would run into the next row.
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > dataWidth || y + height > dataHeight)
            return;
        // Source rows are packed at width bytes, destination rows lie dataWidth apart. With
        // dataWidth 256, x 10 and y 3, the first row lands at byte 3 * 256 + 10 = 778.
        for (int row = 0; row < height; ++row)
            std::memcpy(data + std::size_t(y + row) * std::size_t(dataWidth) + std::size_t(x),
                        pixels + std::size_t(row) * std::size_t(width), std::size_t(width));
        if (GfxDevice* device = SubRectangleDevice(*texture))
            device->UploadTextureSubData2D(texture->GetTextureID(), pixels, width * height, 0, x, y, width, height,
                                           texture->GetTextureFormat(), texture->GetActiveTextureColorSpace());
    }

    // Makes the same test as WritePixels, so the answer holds only for the texture's present
    // state.
    bool UploadsSubRectangles() const override
    {
        const Texture2D* texture = Texture();
        return texture != nullptr && SubRectangleDevice(*texture) != nullptr;
    }

    void UpdateImageData() override
    {
        if (Texture2D* texture = Texture())
            texture->UpdateImageData();
    }

    bool HasTexture() const { return Texture() != nullptr; }

private:
    // The device that takes a glyph's rectangle alone: once the image is on
    // it as one level of the same size (a glyph then costs its own pixels,
    // not the whole atlas).
    static GfxDevice* SubRectangleDevice(const Texture2D& texture)
    {
        // The rectangle's x and y count pixels of the memory image, so they fit the device's copy
        // only while both sizes agree.
        const bool sameImage = texture.IsUploaded() && texture.IsReadable() && !texture.HasMipMap() &&
                               texture.GetGLWidth() == texture.GetDataWidth() &&
                               texture.GetGLHeight() == texture.GetDataHeight();
        return sameImage ? GetUncheckedGfxDevice() : nullptr;
    }

    Texture2D* Texture() const { return dynamic_cast<Texture2D*>(Object::IDToPointer(m_InstanceID)); }

    int m_InstanceID;
};
} // namespace

namespace
{
// The map holds pointers, so a wrapper keeps its address while other entries come and go.
std::map<int, std::unique_ptr<Texture2DGlyphTexture>>& GlyphTextureWrappers()
{
    static std::map<int, std::unique_ptr<Texture2DGlyphTexture>> wrappers;
    return wrappers;
}
} // namespace

FontGlyphTexture* ResolveTexture2DGlyphTexture(Object* texture)
{
    if (dynamic_cast<Texture2D*>(texture) == nullptr)
        return nullptr;
    auto& wrappers = GlyphTextureWrappers();
    const int instanceID = texture->GetInstanceID();
    // A known ID returns before the sweep below, so resolving it again frees no wrapper.
    if (auto it = wrappers.find(instanceID); it != wrappers.end())
        return it->second.get();
    // A new texture: the wrappers of textures that are gone go first, so the
    // map holds no more entries than there are live glyph textures.
    std::erase_if(wrappers, [](const auto& entry) { return !entry.second->HasTexture(); });
    auto& entry = wrappers[instanceID];
    entry = std::make_unique<Texture2DGlyphTexture>(instanceID);
    return entry.get();
}

// Counts wrappers of destroyed textures too, until the next sweep.
std::size_t GetTexture2DGlyphTextureCount() { return GlyphTextureWrappers().size(); }
