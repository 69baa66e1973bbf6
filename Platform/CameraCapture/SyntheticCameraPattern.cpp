/*
 * Computes a pixel from its position and frame number alone, blue changing across, green down and
 * red from frame to frame.
 */
#include "Platform/CameraCapture/SyntheticCameraPattern.h"

namespace SyntheticCamera
{
std::uint32_t PatternPixel(int index, int x, int y)
{
    // Each channel wraps at 256: x = 7 in frame 1 gives 280 + 7 = 287, kept as 31.
    const std::uint32_t b = std::uint32_t(x * 40 + index * 7) & 0xFF;
    const std::uint32_t g = std::uint32_t(y * 40 + index * 13) & 0xFF;
    const std::uint32_t r = std::uint32_t(index * 60) & 0xFF;
    return b | g << 8 | r << 16 | 0xFFu << 24; // bytes B, G, R, A
}
} // namespace SyntheticCamera
