#pragma once
// Clearing the current render target: through the device, or with a
// full-screen quad of the built-in clear shader where the device cannot
// clear only part of a target.
#include "Runtime/Core/Math/ColorRGBAf.h"

namespace GraphicsHelper
{
// Flags: 1 colour, 2 depth, 4 stencil. The quad clears to what its pass
// writes; depth and stencil values reach only the device's clear.
void Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil);
// Pass (flags & 7) of the clear shader's active sub-shader over the whole
// target; nothing without that shader or when it has not exactly 8 passes.
void ClearWithShaderQuad(unsigned clearFlags, const ColorRGBAf& color);
} // namespace GraphicsHelper
