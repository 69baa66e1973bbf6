#pragma once
// Switches the stand-in on for one test, with a device and a queue, the
// call record marked after them, and leaves nothing behind: pool drained,
// command buffers completed, lag back to 0, stand-in off (its record gone).
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Platform/Metal/MetalTexture.h"
#include "Platform/Metal/Testing/MetalCallMark.h"

#include <cstdint>
#include <vector>

class MetalStandInScope
{
public:
    MetalStandInScope();
    ~MetalStandInScope();
    MetalStandInScope(const MetalStandInScope&) = delete;
    MetalStandInScope& operator=(const MetalStandInScope&) = delete;

    MTLDevice* device() const { return m_Device; }
    MTLCommandQueue* queue() const { return m_Queue; }

    // A new 2D texture (count 1) for render passes and read-back.
    MTLTexture* NewTexture(NSUInteger format, NSUInteger width, NSUInteger height, NSUInteger samples = 1,
                           NSUInteger mipLevels = 1, NSUInteger type = MTLTextureType2D) const;

private:
    MTLDevice* m_Device = nullptr;
    MTLCommandQueue* m_Queue = nullptr;
};

// RGBA8 (or BGRA8) pixels of one level, row 0 first.
std::vector<uint8_t> ReadMetalTexturePixels(const MTLTexture& texture, NSUInteger level = 0);
