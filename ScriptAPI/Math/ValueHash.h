#pragma once
// Float hashing and equality shared by the value types: a float hashes as
// its bit pattern read as a signed int; shifts are on signed 32-bit ints
// (left shifts drop the high bits, right shifts extend the sign); Equals
// treats two NaNs as equal.
#include <bit>
#include <cstdint>

namespace DivivUvozev
{
inline int32_t FloatHash(float f) { return std::bit_cast<int32_t>(f); }
inline int32_t HashShl(int32_t h, int n) { return static_cast<int32_t>(static_cast<uint32_t>(h) << n); }
inline int32_t HashShr(int32_t h, int n) { return h >> n; }
inline bool FloatEquals(float a, float b) { return a == b || (a != a && b != b); }

// h(a) ^ (h(b) << 2) ^ (h(c) >> 2) ^ (h(d) >> 1): the four-component hash.
inline int32_t Hash4(float a, float b, float c, float d)
{
    return FloatHash(a) ^ HashShl(FloatHash(b), 2) ^ HashShr(FloatHash(c), 2) ^ HashShr(FloatHash(d), 1);
}
} // namespace DivivUvozev
