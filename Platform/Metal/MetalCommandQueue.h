#pragma once
// The command queue and its command buffers. A command buffer creates the
// encoders of one frame; the passes run as they are encoded, and commit
// only starts the buffer's way to completion (after the stand-in's lag).
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalConstants.h"

#include <functional>
#include <vector>

class CAMetalDrawable;
class MTLBlitCommandEncoder;
class MTLCommandBuffer;
class MTLRenderCommandEncoder;
class MTLRenderPassDescriptor;

class MTLCommandQueue : public MTLObject
{
public:
    MTLCommandQueue() : MTLObject("MTLCommandQueue") {}
    // An autoreleased new command buffer.
    MTLCommandBuffer* commandBuffer();
};

class MTLCommandBuffer : public MTLObject
{
public:
    using CompletedHandler = std::function<void(MTLCommandBuffer*)>;
    MTLCommandBuffer() : MTLObject("MTLCommandBuffer") {}

    // Autoreleased; nil after commit or without a descriptor.
    MTLRenderCommandEncoder* renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor* descriptor);
    MTLBlitCommandEncoder* blitCommandEncoder();
    // Handlers run in order when the buffer completes.
    void addCompletedHandler(CompletedHandler handler);
    // The drawable is held until the buffer completes, then counts as shown.
    void presentDrawable(CAMetalDrawable* drawable);
    // Twice is ignored.
    void commit();
    void waitUntilCompleted();
    NSUInteger status() const { return m_Status; }

    // The stand-in's queue of committed buffers completes this one.
    void Complete();

private:
    NSUInteger m_Status = MTLCommandBufferStatusNotEnqueued;
    std::vector<CompletedHandler> m_Handlers;
};
