/*
 * Quantises float, integer and quaternion arrays into packed bytes and turns them back. The pack
 * methods work out the item count and bit width, let SizeFor allocate zeroed bytes, then push the
 * values through BitWriter; the unpack methods pull them out through BitReader using the stored
 * fields. Both directions have to walk items and widths in the same order, as nothing in the bytes
 * marks where a value begins.
 */
#include "Runtime/Meshes/PackedBitVector.h"

#include "Runtime/Core/Math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Widths of 64 and more are handled apart because shifting a 64-bit value by 64 is undefined.
uint64_t MaskOf(int bits) { return bits >= 64 ? ~0ull : (1ull << bits) - 1; }

// Bits are ORed into bytes that must already be zero and numerous enough, so SizeFor runs before a
// writer is made.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    void Write(uint32_t value, int bits)
    {
        uint64_t v = value & MaskOf(bits);
        // A value may straddle bytes: 10 bits written at bit 3 put their low 5 in this byte and
        // the other 5 at the bottom of the next.
        while (bits > 0)
        {
            const int room = 8 - m_Bit;
            const int now = std::min(room, bits);
            m_Bytes[m_Byte] = uint8_t(m_Bytes[m_Byte] | ((v & MaskOf(now)) << m_Bit));
            v >>= now;
            bits -= now;
            m_Bit += now;
            if (m_Bit == 8)
            {
                m_Bit = 0;
                ++m_Byte;
            }
        }
    }

private:
    std::vector<uint8_t>& m_Bytes;
    std::size_t m_Byte = 0;
    int m_Bit = 0;
};

class BitReader
{
public:
    explicit BitReader(const std::vector<uint8_t>& bytes, uint64_t firstBit = 0)
        : m_Bytes(bytes), m_Byte(std::size_t(firstBit / 8)), m_Bit(int(firstBit % 8))
    {
    }
    uint32_t Read(int bits)
    {
        uint64_t value = 0;
        int filled = 0;
        while (filled < bits)
        {
            const int now = std::min(8 - m_Bit, bits - filled);
            // Pieces arrive low bits first, so each one goes above the bits already gathered.
            value |= uint64_t((m_Bytes[m_Byte] >> m_Bit) & MaskOf(now)) << filled;
            filled += now;
            m_Bit += now;
            if (m_Bit == 8)
            {
                m_Bit = 0;
                ++m_Byte;
            }
        }
        return uint32_t(value);
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    std::size_t m_Byte;
    int m_Bit;
};

void SizeFor(std::vector<uint8_t>& data, int bits, uint64_t count)
{
    data.assign(std::size_t(PackedByteCount(uint32_t(bits), count)), 0);
}

// The stride counts bytes, not floats, so chunks can lie inside larger records.
const float* ChunkAt(const float* base, int stride, int chunk)
{
    return reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(base) + std::ptrdiff_t(stride) * chunk);
}
} // namespace

// Adding 7 rounds a partial byte up: three 10-bit items are 30 bits and take 4 bytes.
uint64_t PackedByteCount(uint32_t bitSize, uint64_t count) { return (uint64_t(bitSize) * count + 7) / 8; }

void PackedFloatVector::PackFloats(const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bitSize,
                                   bool adjustBitSize)
{
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            const float v = ChunkAt(source, chunkStride, chunk)[i];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    m_NumItems = uint32_t(std::max(0, chunkCount * itemsPerChunk));
    // With no items the bounds are still infinite, and the stored range would be minus infinity.
    if (m_NumItems == 0)
        lo = hi = 0;
    m_Range = hi - lo;
    m_Start = lo;
    // When adjusted, the width follows the range to keep the step size roughly even: from 8 bits,
    // a range of 4 gives 10 and a range of 0.25 gives 6.
    int bits = bitSize;
    // A range whose logarithm would take the size below 0 stores no bits:
    // every value then reads back as the start.
    if (adjustBitSize)
        bits = m_Range > 0 ? bitSize + int(std::ceil(std::log2(m_Range))) : 0;
    bits = std::clamp(bits, 0, 32);
    m_BitSize = uint8_t(bits);
    SizeFor(m_Data, bits, m_NumItems);
    if (bits == 0)
        return;
    const double mask = double(MaskOf(bits));
    const float scale = m_Range > 0 ? 1.0f / m_Range : 0.0f;
    BitWriter writer(m_Data);
    for (int chunk = 0; chunk < chunkCount; ++chunk)
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            const float unit = std::clamp((ChunkAt(source, chunkStride, chunk)[i] - m_Start) * scale, 0.0f, 1.0f);
            // The product is truncated, not rounded: 3 in a range from 2 to 6 at 8 bits gives 0.25
            // * 255, stored as 63 and read back as about 2.988. The mask is a double because a
            // float would round 2^32 - 1 up to 2^32, which does not fit the integer.
            writer.Write(uint32_t(mask * double(unit)), bits);
        }
}

void PackedFloatVector::UnpackFloats(float* destination, int itemsPerChunk, int chunkStride, int firstItem,
                                     int chunkCount) const
{
    if (chunkCount < 0)
        chunkCount = int(m_NumItems / uint32_t(itemsPerChunk));
    const int bits = m_BitSize;
    const double mask = double(MaskOf(bits));
    const double scale = m_Range != 0 ? 1.0 / double(m_Range) : 0.0;
    BitReader reader(m_Data, uint64_t(firstItem) * uint64_t(bits));
    for (int chunk = 0; chunk < chunkCount; ++chunk)
    {
        float* out = const_cast<float*>(ChunkAt(destination, chunkStride, chunk));
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            const uint32_t q = bits > 0 ? reader.Read(bits) : 0;
            // A zero range leaves the scale at 0, and the start is returned instead of dividing by
            // it.
            out[i] = bits > 0 && scale != 0 ? float(double(q) / (scale * mask) + double(m_Start)) : m_Start;
        }
    }
}

bool PackedFloatVector::IsConsistent() const
{
    return m_BitSize <= 32 && m_Data.size() >= PackedByteCount(m_BitSize, m_NumItems);
}

template<class T> void PackedIntVector::PackInts(const T* source, uint32_t count)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, source[i]);
    int bits = 0;
    // Counts significant bits: a largest value of 5 gives 3, while 0 gives no bits and no bytes.
    // Testing the width first keeps the shift below 32.
    while (bits < 32 && (largest >> bits) != 0)
        ++bits;
    m_NumItems = count;
    m_BitSize = uint8_t(bits);
    SizeFor(m_Data, bits, count);
    BitWriter writer(m_Data);
    if (bits > 0)
        for (uint32_t i = 0; i < count; ++i)
            writer.Write(source[i], bits);
}

template<class T> void PackedIntVector::UnpackInts(T* destination) const
{
    BitReader reader(m_Data);
    for (uint32_t i = 0; i < m_NumItems; ++i)
        destination[i] = m_BitSize > 0 ? T(reader.Read(m_BitSize)) : T(0);
}

bool PackedIntVector::IsConsistent() const
{
    return m_BitSize <= 32 && m_Data.size() >= PackedByteCount(m_BitSize, m_NumItems);
}

// The template bodies are visible only here, so another element type needs an instantiation here
// and its extern line in the header.
template void PackedIntVector::PackInts<uint32_t>(const uint32_t*, uint32_t);
template void PackedIntVector::PackInts<uint16_t>(const uint16_t*, uint32_t);
template void PackedIntVector::UnpackInts<uint32_t>(uint32_t*) const;
template void PackedIntVector::UnpackInts<uint16_t>(uint16_t*) const;

void PackedQuatVector::PackQuats(const Quaternionf* source, uint32_t count)
{
    m_NumItems = count;
    SizeFor(m_Data, 32, count);
    BitWriter writer(m_Data);
    for (uint32_t i = 0; i < count; ++i)
    {
        const float c[4] = {source[i].x, source[i].y, source[i].z, source[i].w};
        int largest = 0;
        for (int k = 1; k < 4; ++k)
            if (std::fabs(c[k]) > std::fabs(c[largest]))
                largest = k;
        writer.Write(uint32_t(largest + (c[largest] < 0 ? 4 : 0)), 3);
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = k == (largest + 1) % 4 ? 9 : 10;
            const float unit = std::clamp((c[k] + 1.0f) * 0.5f, 0.0f, 1.0f);
            // Maps -1..1 onto the field and truncates: 0 in 9 bits becomes 255 of 511 and reads
            // back as about -0.002.
            writer.Write(uint32_t(float(MaskOf(bits)) * unit), bits);
        }
    }
}

void PackedQuatVector::UnpackQuats(Quaternionf* destination) const
{
    BitReader reader(m_Data);
    for (uint32_t i = 0; i < m_NumItems; ++i)
    {
        const uint32_t tag = reader.Read(3);
        const int largest = int(tag & 3);
        float c[4] = {};
        double squares = 0;
        for (int k = 0; k < 4; ++k)
        {
            if (k == largest)
                continue;
            const int bits = k == (largest + 1) % 4 ? 9 : 10;
            c[k] = float(double(reader.Read(bits)) / (double(MaskOf(bits)) * 0.5) - 1.0);
            squares += double(c[k]) * double(c[k]);
        }
        // The omitted component follows from unit length, so the packed quaternion has to be
        // normalised; the max keeps quantisation error from putting a negative number under the
        // root.
        c[largest] = float(std::sqrt(std::max(0.0, 1.0 - squares)));
        if (tag & 4)
            c[largest] = -c[largest];
        destination[i] = Quaternionf(c[0], c[1], c[2], c[3]);
    }
}

bool PackedQuatVector::IsConsistent() const { return m_Data.size() >= PackedByteCount(32, m_NumItems); }
