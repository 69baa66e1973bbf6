#pragma once
// The display layer a Metal surface draws into. Each frame takes the next
// drawable: a texture of the layer's device at the drawable size. A
// drawable the layer alone still holds is handed out again, so a steady
// run of frames cycles through a few textures.
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalTypes.h"

#include <vector>

class MTLDevice;
class MTLTexture;

class CAMetalDrawable : public MTLObject
{
public:
    explicit CAMetalDrawable(MTLTexture* texture);
    ~CAMetalDrawable() override;
    MTLTexture* texture() const { return m_Texture; }
    // How often a completed command buffer presented this drawable.
    int PresentedCount() const { return m_Presented; }
    void MarkPresented() { ++m_Presented; }

private:
    MTLTexture* m_Texture;
    int m_Presented = 0;
};

class CAMetalLayer : public MTLObject
{
public:
    CAMetalLayer() : MTLObject("CAMetalLayer") {}
    ~CAMetalLayer() override;

    void setDevice(MTLDevice* device);
    MTLDevice* device() const { return m_Device; }
    void setPixelFormat(NSUInteger format);
    NSUInteger pixelFormat() const { return m_PixelFormat; }
    void setFramebufferOnly(bool value);
    bool framebufferOnly() const { return m_FramebufferOnly; }
    void setPresentsWithTransaction(bool value);
    bool presentsWithTransaction() const { return m_PresentsWithTransaction; }
    void setDrawsAsynchronously(bool value);
    bool drawsAsynchronously() const { return m_DrawsAsynchronously; }
    void setBackgroundColor(double red, double green, double blue, double alpha);
    void setDrawableSize(NSUInteger width, NSUInteger height);
    NSUInteger drawableWidth() const { return m_Width; }
    NSUInteger drawableHeight() const { return m_Height; }

    // Autoreleased; nil without a device or with an empty size.
    CAMetalDrawable* nextDrawable();

private:
    MTLDevice* m_Device = nullptr; // retained
    NSUInteger m_PixelFormat = 80;
    bool m_FramebufferOnly = true;
    bool m_PresentsWithTransaction = false;
    bool m_DrawsAsynchronously = false;
    NSUInteger m_Width = 0, m_Height = 0;
    std::vector<CAMetalDrawable*> m_Drawables; // retained, at the current size and format
};
