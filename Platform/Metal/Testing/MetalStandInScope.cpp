/*
 * Brackets a test with a running device and queue, and offers helpers that create a texture and
 * read it back. The constructor's order is undone by the destructor, which finishes outstanding
 * work before it releases the objects and switches off.
 */
#include "Platform/Metal/Testing/MetalStandInScope.h"

#include "Platform/Metal/Testing/MetalCallMark.h"

#include <gtest/gtest.h>

MetalStandInScope::MetalStandInScope()
{
    // Must come first, since no device is handed out while this is off.
    SetMetalStandInEnabled(true);
    m_Device = MTLCreateSystemDefaultDevice();
    EXPECT_NE(m_Device, nullptr) << "the stand-in needs an OpenGL ES 3.0 context";
    m_Queue = m_Device ? m_Device->newCommandQueue() : nullptr;
    MarkMetalCallLog();
}

MetalStandInScope::~MetalStandInScope()
{
    DrainMetalAutoreleasePool();
    // Runs the handlers still waiting, so whatever they capture must outlive this scope.
    CompleteAllMetalCommandBuffers();
    SetMetalCompletionLag(0);
    SetMetalLibraryOutcome(MetalLibraryOutcome::kCompile);
    SetMetalRasterizationEnabled(true);
    SetMetalCallLogEnabled(true);
    MetalRelease(m_Queue);
    MetalRelease(m_Device);
    DrainMetalAutoreleasePool();
    SetMetalStandInEnabled(false);
}

MTLTexture* MetalStandInScope::NewTexture(NSUInteger format, NSUInteger width, NSUInteger height, NSUInteger samples,
                                          NSUInteger mipLevels, NSUInteger type) const
{
    auto* descriptor = new MTLTextureDescriptor();
    descriptor->setPixelFormat(format);
    descriptor->setWidth(width);
    descriptor->setHeight(height);
    descriptor->setSampleCount(samples);
    descriptor->setMipmapLevelCount(mipLevels);
    // More than one sample overrides the requested type.
    descriptor->setTextureType(samples > 1 ? NSUInteger(MTLTextureType2DMultisample) : type);
    descriptor->setUsage(MTLTextureUsageRenderTarget | MTLTextureUsageShaderRead);
    MTLTexture* texture = m_Device ? m_Device->newTextureWithDescriptor(descriptor) : nullptr;
    descriptor->release();
    return texture;
}

// Assumes 4 bytes per pixel; other layouts would not fit the buffer's stride.
std::vector<uint8_t> ReadMetalTexturePixels(const MTLTexture& texture, NSUInteger level)
{
    const NSUInteger width = texture.width() >> level, height = texture.height() >> level;
    std::vector<uint8_t> pixels(width * height * 4);
    texture.getBytes(pixels.data(), width * 4, MTLRegionMake2D(0, 0, width, height), level);
    return pixels;
}
