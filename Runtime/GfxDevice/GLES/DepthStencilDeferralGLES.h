#pragma once
// The display framebuffer's depth-stencil renderbuffer, detached while no
// draw tests against it. A whole-target clear of depth or stencil there
// detaches the buffer and keeps the clear pending; the first draw with the
// depth or stencil test on attaches it again and clears it to the pending
// values first. A frame that never tests depth then never clears it, and the
// rasteriser may drop what an opaque draw covers wholly (it can only while
// no depth buffer is bound). Colour results are the same either way.
// A clear of part of the target to the values of the pending clear leaves
// the buffer detached: it changes nothing there.
// When a clear of part of the target attaches the buffer again before any
// draw (a letterboxed camera after the frame's first clear), detaching only
// cost two framebuffer changes: the next kEagerDepthStencilClearsGLES whole
// clears are then done at once, and the one after tries detaching again.
#include <cstdint>

struct DepthStencilDeferralGLES
{
    uint32_t framebuffer = 0; // the framebuffer managed; 0 none
    int width = 0, height = 0;
    // While detached: what was attached, and the clears not done yet.
    bool detached = false;
    uint32_t depthRenderbuffer = 0, stencilRenderbuffer = 0;
    bool clearDepth = false, clearStencil = false;
    float depth = 1.0f;
    int stencil = 0;
    bool drawnSinceDetach = false;
    int eagerClears = 0; // whole clears still to be done at once
};
inline constexpr int kEagerDepthStencilClearsGLES = 60;

// Process-wide switch (on by default); tools that use the stencil buffer
// behind the device's back turn it off.
void SetDepthStencilDeferralEnabledGLES(bool enabled);

// Manages `framebuffer` (0: nothing) of that size from now on; a buffer
// detached from the one managed before is attached again first.
void ManageDepthStencilGLES(DepthStencilDeferralGLES& deferral, uint32_t framebuffer, int width, int height);
// Before glClear(bits): takes the depth and stencil bits out of `bits` when
// the bound framebuffer is the managed one and the clear covers it whole,
// or clears part of it to the pending values while detached.
void DeferDepthStencilClearGLES(DepthStencilDeferralGLES& deferral, uint32_t& bits, float depth, int stencil);
// Before a draw: attaches the buffer again when the draw tests depth or
// stencil on the managed framebuffer.
void BeforeDrawDepthStencilGLES(DepthStencilDeferralGLES& deferral);
// Attaches the buffer again (and does the pending clears) when detached
// from the bound managed framebuffer; before anything reads it otherwise.
void RestoreDepthStencilGLES(DepthStencilDeferralGLES& deferral);
