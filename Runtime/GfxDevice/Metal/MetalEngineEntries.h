#pragma once
// The engine entries the application shell drives Metal frames with. The
// shell owns the surface records it passes; the engine copies what it keeps.
#include <cstdint>

class MTLCommandBuffer;
struct MetalRenderSurface;

void RuvovStartMetalFrame(const MetalRenderSurface* color, const MetalRenderSurface* depth, int32_t frame);
// The frame's command buffer (autoreleased), which the shell commits and
// presents; nil when the frame has none.
MTLCommandBuffer* RuvovTakeMetalCommandBuffer();
// The number of the last frame whose command buffer completed.
void RuvovSetMetalFrameValue(int32_t completedFrame);
// Takes the records as the back buffer while the selected rendering API is Metal.
void RuvovSetMetalBackBuffer(const MetalRenderSurface* color, const MetalRenderSurface* depth);
// Begins a pass on one colour and one depth record (mip 0, face 0).
void RuvovBeginMetalRenderPass(MetalRenderSurface* color, MetalRenderSurface* depth);
