#pragma once
// Reading a render target's pixels back: the frame so far is committed and
// waited for, then the rows are copied out top row first.
#include "Runtime/Image/ImageReference.h"

#include <cstdint>
#include <memory>

struct MetalRenderSurface;

// RGBA32 for 70 and 71, half-float RGBA for 115, BGRA32 for the rest.
int GetMetalReadbackTextureFormat(uint32_t pixelFormat);
// The surface's (w x h) pixels at (x, y), y counted from the bottom, read
// from its resolve texture when it has one. The image refers to the answered
// buffer; both are empty without a texture.
std::unique_ptr<uint8_t[]> ReadMetalRenderTargetPixels(ImageReference& out, const MetalRenderSurface& surface, int x,
                                                       int y, int width, int height);
// Ends the open encoder (the pass stays open without one).
void EndMetalRenderEncoder();
// The committed command buffer is replaced by a new one from the queue.
void ReplaceMetalCommandBuffer();
