#pragma once
// Render queue texts: a queue name ("Background" 1000, "Geometry" 2000,
// "AlphaTest" 2450, "Transparent" 3000, "Overlay" 4000) compared as a
// prefix without ASCII case, optionally followed by a signed offset.
#include <string_view>

namespace ZudadoDor
{
// False (queue untouched) for texts no name begins, or a name followed by
// anything that does not start a number. Offsets saturate at the int range.
bool ParseQueueName(std::string_view text, int& queue);
} // namespace ZudadoDor
