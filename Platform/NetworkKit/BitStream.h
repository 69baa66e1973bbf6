#pragma once
// A growable stream of bits. Bits fill each byte from its most significant
// bit and fields follow each other without padding. WriteBits appends the
// bytes of a value in memory order, 8 bits at a time; a last partial byte
// gives its low bits. Typed values (Write/Read) travel most significant byte
// first. Reads never pass the end: a failed read leaves its destination as
// it was and moves nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

class BitStream
{
public:
    BitStream() = default;
    // A copy of `byteCount` bytes, read from the start.
    BitStream(const std::uint8_t* data, std::size_t byteCount);
    // Reads the first `bitCount` bits of `data` where they lie, without a
    // copy: the bytes must outlive the stream, and GetData shows them as the
    // lender holds them. The first write takes a copy.
    static BitStream Borrowing(const std::uint8_t* data, std::uint32_t bitCount)
    {
        BitStream stream;
        stream.m_Borrowed = data;
        stream.m_BitsUsed = bitCount;
        return stream;
    }
    // A copy owns its bytes, even of a borrowing stream.
    BitStream(const BitStream& other);
    BitStream& operator=(const BitStream& other);
    BitStream(BitStream&&) = default;
    BitStream& operator=(BitStream&&) = default;

    // Empties the stream for writing; keeps the allocation.
    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }
    // Replaces the contents with a copy of the bytes, read from the start.
    void SetData(const std::uint8_t* data, std::size_t byteCount);
    // Replaces the contents with the first `bitCount` bits of `data`.
    void SetBits(const std::uint8_t* data, std::uint32_t bitCount);

    void WriteBits(const std::uint8_t* input, std::uint32_t bitCount);
    bool ReadBits(std::uint8_t* output, std::uint32_t bitCount);
    void WriteBit(bool bit);
    bool ReadBit(bool& bit)
    {
        if (m_ReadOffset >= m_BitsUsed)
            return false;
        bit = (GetData()[m_ReadOffset / 8] & (0x80u >> (m_ReadOffset % 8))) != 0;
        ++m_ReadOffset;
        return true;
    }
    // Whole bytes, no reversal, at the current bit position.
    void WriteBytes(const void* data, std::size_t byteCount) { WriteBits(static_cast<const std::uint8_t*>(data), std::uint32_t(byteCount * 8)); }
    bool ReadBytes(void* data, std::size_t byteCount) { return ReadBits(static_cast<std::uint8_t*>(data), std::uint32_t(byteCount * 8)); }

    // Typed numbers in network byte order; bool is one bit.
    template<class T> void Write(T value);
    template<class T> bool Read(T& value);

    // Moves every unread bit of `source` to the end of this stream.
    void WriteUnreadBitsOf(BitStream& source);
    bool IgnoreBits(std::uint32_t bitCount);
    std::uint32_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    std::uint32_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    std::uint32_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    std::uint32_t GetReadOffset() const { return m_ReadOffset; }
    void SetReadOffset(std::uint32_t bit) { m_ReadOffset = bit < m_BitsUsed ? bit : m_BitsUsed; }
    const std::uint8_t* GetData() const { return m_Borrowed != nullptr ? m_Borrowed : m_Data.data(); }

    // The unsigned number of `size` bytes stored most significant first at `bytes`.
    template<std::size_t size> static auto FromNetworkOrder(const std::uint8_t* bytes)
    {
        if constexpr (size == 1)
            return bytes[0];
        else if constexpr (size == 2)
            return __builtin_bswap16(Load<std::uint16_t>(bytes));
        else if constexpr (size == 4)
            return __builtin_bswap32(Load<std::uint32_t>(bytes));
        else
        {
            static_assert(size == 8);
            return __builtin_bswap64(Load<std::uint64_t>(bytes));
        }
    }
    template<class U> static U Load(const std::uint8_t* bytes)
    {
        U value;
        std::memcpy(&value, bytes, sizeof(U));
        return value;
    }

private:
    // Nine bits or more, within the unread bits.
    [[gnu::noinline]] void ReadManyBits(std::uint8_t* output, std::uint32_t bitCount);
    // The typed reads' rare case, kept out of line so that they inline:
    // `count` bytes read bit by bit, then put in host order.
    [[gnu::noinline]] bool ReadReversed(std::uint8_t* bytes, std::size_t count)
    {
        if (!ReadBits(bytes, std::uint32_t(count * 8)))
            return false;
        ReverseBytes(bytes, count);
        return true;
    }
    static void ReverseBytes(std::uint8_t* bytes, std::size_t count) { std::reverse(bytes, bytes + count); }
    // A borrowing stream copies its bytes before it changes them.
    void Own();

    std::vector<std::uint8_t> m_Data;
    const std::uint8_t* m_Borrowed = nullptr; // the lender's bytes, or null
    std::uint32_t m_BitsUsed = 0;
    std::uint32_t m_ReadOffset = 0;
};

template<class T> void BitStream::Write(T value)
{
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_same_v<T, bool>)
        WriteBit(value);
    else
    {
        std::uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        ReverseBytes(bytes, sizeof(T));
        WriteBits(bytes, sizeof(T) * 8);
    }
}

template<class T> inline bool BitStream::Read(T& value)
{
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_same_v<T, bool>)
        return ReadBit(value);
    else
    {
        if (m_ReadOffset % 8 == 0 && sizeof(T) * 8 <= GetNumberOfUnreadBits())
        {
            // On a byte boundary the value's bytes lie as they are, most significant first.
            auto raw = FromNetworkOrder<sizeof(T)>(GetData() + m_ReadOffset / 8);
            std::memcpy(&value, &raw, sizeof(T));
            m_ReadOffset += sizeof(T) * 8;
            return true;
        }
        if constexpr (sizeof(T) <= 4)
            if (sizeof(T) * 8 <= GetNumberOfUnreadBits())
            {
                // Off a byte boundary the value spans one byte more than its
                // size: its bytes and the one after them, first byte highest.
                const std::uint8_t* source = GetData() + m_ReadOffset / 8;
                const std::uint64_t window = (std::uint64_t(FromNetworkOrder<sizeof(T)>(source)) << 8) | source[sizeof(T)];
                const auto raw = static_cast<decltype(FromNetworkOrder<sizeof(T)>(source))>(window >> (8 - m_ReadOffset % 8));
                std::memcpy(&value, &raw, sizeof(T));
                m_ReadOffset += sizeof(T) * 8;
                return true;
            }
        std::uint8_t bytes[sizeof(T)];
        if (!ReadReversed(bytes, sizeof(T)))
            return false;
        std::memcpy(&value, bytes, sizeof(T));
        return true;
    }
}
