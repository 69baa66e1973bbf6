#pragma once
// Whether two plain values hold the same bytes: the test for reusing work
// done on equal inputs, which gives exactly what doing it again would give
// (NaN included, where == would answer false).
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace UI
{
template <class T>
bool SameBits(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) % sizeof(std::uint32_t) == 0)
    {
        // Word by word without a branch: it stays in registers, where a
        // byte comparison goes through memory.
        constexpr std::size_t kWords = sizeof(T) / sizeof(std::uint32_t);
        std::uint32_t x[kWords], y[kWords];
        std::memcpy(x, &a, sizeof(T));
        std::memcpy(y, &b, sizeof(T));
        std::uint32_t difference = 0;
        for (std::size_t i = 0; i < kWords; ++i)
            difference |= x[i] ^ y[i];
        return difference == 0;
    }
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace UI
