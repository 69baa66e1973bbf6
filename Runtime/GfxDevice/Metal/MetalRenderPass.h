#pragma once
// The frame's command buffer and the render-pass state machine: Pending
// (targets set, no encoder), Open (the encoder exists), Ended. Clears
// folded into a pending pass become its load actions.
#include "Runtime/GfxDevice/Metal/MetalRenderTargetSet.h"

class MTLCommandBuffer;

// Re-reads the shell's queue and takes a command buffer from it when the
// frame has none.
void EnsureMetalCommandBuffer();
// The frame's command buffer; nil after TakeMetalCommandBuffer.
MTLCommandBuffer* GetCurrentMetalCommandBuffer();
// Hands the frame's command buffer (autoreleased) to the shell and forgets it.
MTLCommandBuffer* TakeMetalCommandBuffer();

// Ends the open pass; the set becomes the targets of a pending pass, with
// viewport and scissor over colour surface 0 at its mip level.
void BeginMetalRenderPass(const MetalRenderTargetSet& targets);
// Only an open pass: ends its encoder, generates the mip chain of colour
// surface 0 when it asks for automatic mips, and nulls colour surface 0 and
// the depth surface of the set, so the next SetRenderTargets never matches.
void EndCurrentMetalRenderPass();
// Opens an encoder without clears unless the pass is open.
void EnsureMetalRenderPass();
// Opens the pass's encoder; the clear flags (1 colour, 2 depth, 4 stencil)
// select clear load actions with these values.
void OpenMetalRenderEncoder(unsigned clearFlags, const float clearColor[4], int clearStencil, float clearDepth);

// The module's viewport and scissor; applied at once while a pass is open.
void SetMetalViewport(const int rect[4]);
void SetMetalScissor(const int rect[4]);
// (0, 0, width >> mip, height >> mip) of colour surface 0 (shift clamped to
// 31); zero without a colour surface.
void GetMetalWholeTargetRect(int rect[4]);
