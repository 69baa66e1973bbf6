/*
 * Keeps one file-wide pointer to the installed lighting table; the table itself is not copied, so
 * it must outlive its use.
 */
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"

namespace
{
const ForwardLighting* gForwardLighting = nullptr;
}

void SetForwardLighting(const ForwardLighting* lighting) { gForwardLighting = lighting; }

const ForwardLighting* GetForwardLighting() { return gForwardLighting; }
