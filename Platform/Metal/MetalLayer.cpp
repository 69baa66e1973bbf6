/*
 * Setters log their call, and nextDrawable reads the stored device, format and size to hand out a
 * drawable. The layer lists up to three drawables and tells a free one by its retain count: 1
 * means nobody else holds it. A handed-out drawable is also held by the autorelease pool, so it
 * comes back into rotation only after DrainMetalAutoreleasePool has run and other holders have let
 * go.
 */
#include "Platform/Metal/MetalLayer.h"

#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalConstants.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalTexture.h"

namespace
{
// A steady frame loop holds one drawable, the GPU a few more.
constexpr std::size_t kMaxIdleDrawables = 3;
} // namespace

// Takes over the caller's reference to the texture without retaining it; the destructor gives that
// reference back.
CAMetalDrawable::CAMetalDrawable(MTLTexture* texture) : MTLObject("CAMetalDrawable"), m_Texture(texture) {}

CAMetalDrawable::~CAMetalDrawable() { MetalRelease(m_Texture); }

CAMetalLayer::~CAMetalLayer()
{
    for (CAMetalDrawable* drawable : m_Drawables)
        drawable->release();
    MetalRelease(m_Device);
}

void CAMetalLayer::setDevice(MTLDevice* device)
{
    LogMetalCall(this, "setDevice:", MetalArg(device));
    MetalAssign(m_Device, device);
}

void CAMetalLayer::setPixelFormat(NSUInteger format)
{
    LogMetalCall(this, "setPixelFormat:", MetalArg(format));
    m_PixelFormat = format;
}

void CAMetalLayer::setFramebufferOnly(bool value)
{
    LogMetalCall(this, "setFramebufferOnly:", MetalArg(int(value)));
    m_FramebufferOnly = value;
}

void CAMetalLayer::setPresentsWithTransaction(bool value)
{
    LogMetalCall(this, "setPresentsWithTransaction:", MetalArg(int(value)));
    m_PresentsWithTransaction = value;
}

void CAMetalLayer::setDrawsAsynchronously(bool value)
{
    LogMetalCall(this, "setDrawsAsynchronously:", MetalArg(int(value)));
    m_DrawsAsynchronously = value;
}

// Only the call log receives the colour; no field keeps it.
void CAMetalLayer::setBackgroundColor(double red, double green, double blue, double alpha)
{
    LogMetalCall(this, "setBackgroundColor:", MetalArgs(red, green, blue, alpha));
}

void CAMetalLayer::setDrawableSize(NSUInteger width, NSUInteger height)
{
    LogMetalCall(this, "setDrawableSize:", MetalArgs(width, height));
    m_Width = width;
    m_Height = height;
}

CAMetalDrawable* CAMetalLayer::nextDrawable()
{
    LogMetalCall(this, "nextDrawable");
    if (!m_Device || m_Width == 0 || m_Height == 0)
        return nullptr;
    // Drawables of an old size or format are dropped once the layer alone holds them.
    std::erase_if(m_Drawables, [this](CAMetalDrawable* drawable) {
        MTLTexture* texture = drawable->texture();
        const bool current = texture && texture->width() == m_Width && texture->height() == m_Height &&
                             texture->pixelFormat() == m_PixelFormat;
        // An outdated drawable still held elsewhere stays listed and is looked at again on a later
        // call.
        if (current || drawable->retainCount() > 1)
            return false;
        drawable->release();
        return true;
    });
    // After the pass above, a count of 1 implies a current drawable. Retain plus autorelease lifts
    // it to 2, so a second call before the drain picks another.
    for (CAMetalDrawable* drawable : m_Drawables)
        if (drawable->retainCount() == 1 && drawable->texture()->width() == m_Width &&
            drawable->texture()->height() == m_Height)
            return MetalAutorelease(MetalRetain(drawable));
    MTLTextureDescriptor* descriptor = MTLTextureDescriptor::texture2DDescriptor(m_PixelFormat, m_Width, m_Height, false);
    descriptor->setUsage(MTLTextureUsageShaderRead | MTLTextureUsageRenderTarget);
    MTLTexture* texture = m_Device->newTextureWithDescriptor(descriptor);
    if (!texture)
        return nullptr;
    auto* drawable = new CAMetalDrawable(texture);
    // With three already listed, a new drawable belongs to the pool alone, and the drain destroys
    // it unless someone has retained it.
    if (m_Drawables.size() < kMaxIdleDrawables)
        m_Drawables.push_back(MetalRetain(drawable));
    return MetalAutorelease(drawable);
}
