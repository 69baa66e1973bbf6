#pragma once
// Clearing the current target. A device whose clear always covers the whole
// target clears a smaller viewport by drawing the built-in clear shader's
// quad over it instead.
#include "Runtime/Core/Math/ColorRGBAf.h"

namespace GraphicsHelper
{
// Flags: 1 colour, 2 depth, 4 stencil.
void Clear(unsigned flags, const ColorRGBAf& color, float depth, int stencil);
// Pass (flags & 7) of the clear shader's active subshader, which must have
// eight passes, over the viewport; the device's matrices and wireframe state
// are kept. Nothing without a usable clear shader.
void ClearWithShaderQuad(unsigned flags, const ColorRGBAf& color);
} // namespace GraphicsHelper
