#pragma once
// The frame functions the shell drives the Metal back end with, between
// engine frames on the main thread.
#include <cstdint>

struct MetalRenderSurface;

// Ensures the frame's command buffer, takes both records as the back buffer
// (their old contents may be discarded), sets them as the targets of a
// pending pass and tells the device and the rings the frame number. A null
// record stands for a surface without textures.
void StartMetalFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, int32_t frame);
// The number of the last frame whose command buffer completed: ring buffers
// that frame and older ones used may be written again.
void SetMetalFrameValue(int32_t completedFrame);
// Copies both records as the back buffer (retaining their textures).
void SetMetalBackBufferSurfaces(const MetalRenderSurface* color, const MetalRenderSurface* depth);
