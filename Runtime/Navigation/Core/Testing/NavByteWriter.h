/*
 * Builds a byte blob by appending raw values to a growing vector, with no padding between them.
 * Calls return the writer, so fields can be chained in layout order.
 */
#pragma once
// Writes little-endian fields one by one, for blobs written by hand.
#include <cstdint>
#include <cstring>
#include <vector>

namespace navtest
{
struct ByteWriter
{
    std::vector<uint8_t> bytes;

    template <class T>
    ByteWriter& put(T value)
    {
        // The offset is taken before the resize and data() after it, since growing may move the
        // buffer. memcpy allows unaligned offsets.
        const size_t at = bytes.size();
        bytes.resize(at + sizeof(T));
        std::memcpy(bytes.data() + at, &value, sizeof(T));
        return *this;
    }
    ByteWriter& i32(int32_t v) { return put(v); }
    ByteWriter& u32(uint32_t v) { return put(v); }
    ByteWriter& u16(uint16_t v) { return put(v); }
    ByteWriter& u8(uint8_t v) { return put(v); }
    ByteWriter& f32(float v) { return put(v); }
    ByteWriter& vec(float x, float y, float z) { return f32(x).f32(y).f32(z); }
    ByteWriter& zeros(size_t n)
    {
        bytes.resize(bytes.size() + n, 0);
        return *this;
    }
    ByteWriter& append(const std::vector<uint8_t>& other)
    {
        bytes.insert(bytes.end(), other.begin(), other.end());
        return *this;
    }
};
} // namespace navtest
