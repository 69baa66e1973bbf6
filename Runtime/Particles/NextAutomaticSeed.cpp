/*
 * Increments one atomic counter, so concurrent callers get different seeds; the first is 4920.
 */
#include "Runtime/Particles/NextAutomaticSeed.h"

#include <atomic>

namespace
{
std::atomic<std::uint32_t> gAutomaticSeed{4919};
} // namespace

std::uint32_t NextAutomaticSeed()
{
    return ++gAutomaticSeed;
}
