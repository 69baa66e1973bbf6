/*
 * Rounds seconds to whole timescale units and compares times without going through floating point:
 * 1/2 and 300/600 both cross-multiply to 600.
 */
#include "Platform/Media/MediaTime.h"

#include <cmath>

MediaTime MediaTime::FromSeconds(double seconds, std::int32_t timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return Invalid();
    return {std::int64_t(std::llround(seconds * double(timescale))), timescale, true, false};
}

int CompareMediaTimes(const MediaTime& a, const MediaTime& b)
{
    const bool aValid = a.valid && a.timescale > 0, bValid = b.valid && b.timescale > 0;
    // A valid time against an invalid one gives 1, the reverse -1, and two invalid ones 0.
    if (!aValid || !bValid)
        return int(aValid) - int(bValid);
    // Cross products in 128 bits: exact for any two 64-bit values.
    const __int128 left = __int128(a.value) * b.timescale, right = __int128(b.value) * a.timescale;
    return left < right ? -1 : left > right ? 1 : 0;
}
