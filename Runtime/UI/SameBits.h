#pragma once
// Whether two plain values hold the same bytes: the test for reusing work
// done on equal inputs, which gives exactly what doing it again would give
// (NaN included, where == would answer false).
#include <cstring>
#include <type_traits>

namespace UI
{
template <class T>
bool SameBits(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace UI
