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
// Begins a pass on one colour and one depth record (mip 0, face 0); the
// device sets its state on it afresh.
void RuvovBeginMetalRenderPass(MetalRenderSurface* color, MetalRenderSurface* depth);

class MTLTexture;

// The size of a shell-made surface: {width, height, sample count, 1}.
struct MetalSurfaceSize
{
    int width = 0;
    int height = 0;
    int samples = 1;
    int depth = 1;
};

// Records of textures the shell owns (the engine retains them): a colour
// surface with its resolve texture, a depth surface with its stencil, and a
// record without a texture of its own. A null record makes a new one.
MetalRenderSurface* RuvovCreateExternalColorSurfaceMTL(MetalRenderSurface* record, MTLTexture* texture,
                                                       MTLTexture* resolve, const MetalSurfaceSize& size);
MetalRenderSurface* RuvovCreateExternalDepthSurfaceMTL(MetalRenderSurface* record, MTLTexture* depth,
                                                       MTLTexture* stencil, const MetalSurfaceSize& size);
MetalRenderSurface* RuvovCreateDummySurfaceMTL(MetalRenderSurface* record, bool isColor, const MetalSurfaceSize& size);
// Drops the record's texture ID, releases its textures and frees it; null-safe.
void RuvovDestroyExternalSurfaceMTL(MetalRenderSurface* record);
