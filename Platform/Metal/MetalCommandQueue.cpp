/*
 * Carries a frame from encoding to completion. The queue creates a command buffer, which hands out
 * encoders until it is committed; commit passes it to the completion queue, which later calls
 * Complete to run the handlers.
 */
#include "Platform/Metal/MetalCommandQueue.h"

#include "Platform/Metal/MetalBlitCommandEncoder.h"
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalCompletionQueue.h"


MTLCommandBuffer* MTLCommandQueue::commandBuffer()
{
    LogMetalCall(this, "commandBuffer");
    return MetalAutorelease(new MTLCommandBuffer());
}

MTLRenderCommandEncoder* MTLCommandBuffer::renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor* descriptor)
{
    LogMetalCall(this, "renderCommandEncoderWithDescriptor:", MetalArg(descriptor));
    if (!descriptor || m_Status != MTLCommandBufferStatusNotEnqueued)
        return nullptr;
    return MetalAutorelease(new MTLRenderCommandEncoder(*descriptor));
}

MTLBlitCommandEncoder* MTLCommandBuffer::blitCommandEncoder()
{
    LogMetalCall(this, "blitCommandEncoder");
    if (m_Status != MTLCommandBufferStatusNotEnqueued)
        return nullptr;
    return MetalAutorelease(new MTLBlitCommandEncoder());
}

void MTLCommandBuffer::addCompletedHandler(CompletedHandler handler)
{
    LogMetalCall(this, "addCompletedHandler:");
    // Shares one list with presentDrawable, so the order of the calls decides what runs first.
    m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::presentDrawable(CAMetalDrawable* drawable)
{
    LogMetalCall(this, "presentDrawable:", MetalArg(drawable));
    if (!drawable || m_Status != MTLCommandBufferStatusNotEnqueued)
        return;
    // This reference is given back in the handler, after MarkPresented, since the release may
    // destroy the drawable.
    MetalRetain(drawable);
    m_Handlers.push_back([drawable](MTLCommandBuffer*) {
        drawable->MarkPresented();
        drawable->release();
    });
}

void MTLCommandBuffer::commit()
{
    LogMetalCall(this, "commit");
    if (m_Status != MTLCommandBufferStatusNotEnqueued)
        return;
    // Set before queuing, so that a buffer completed at once is not put back to committed.
    m_Status = MTLCommandBufferStatusCommitted;
    EnqueueCommittedMetalCommandBuffer(this);
}

void MTLCommandBuffer::waitUntilCompleted()
{
    LogMetalCall(this, "waitUntilCompleted");
    CompleteMetalCommandBuffersThrough(this);
}

void MTLCommandBuffer::Complete()
{
    m_Status = MTLCommandBufferStatusCompleted;
    std::vector<CompletedHandler> handlers;
    // Emptying the member first lets a handler add another without disturbing this loop, and keeps
    // handlers from running twice.
    handlers.swap(m_Handlers);
    for (CompletedHandler& handler : handlers)
        handler(this);
}
