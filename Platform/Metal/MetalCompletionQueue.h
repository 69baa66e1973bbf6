#pragma once
// The stand-in's committed command buffers on their way to completion
// (the lag of MetalStandIn.h decides when).
class MTLCommandBuffer;

// Holds a reference until the buffer completes.
void EnqueueCommittedMetalCommandBuffer(MTLCommandBuffer* buffer);
// Completes the queue up to and including this buffer; nothing when it is
// not in flight.
void CompleteMetalCommandBuffersThrough(const MTLCommandBuffer* buffer);
