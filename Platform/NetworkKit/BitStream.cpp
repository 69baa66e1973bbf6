/*
 * Packs and unpacks bit fields at any bit position, with one end of data (m_BitsUsed) and one read
 * position (m_ReadOffset). Reads go through GetData and so work on owned and borrowed bytes alike,
 * while writes call Own first and then extend m_Data. While the stream owns its bytes, m_Data
 * holds just enough for m_BitsUsed, and the unused low bits of the last byte are zero. Writes rely
 * on that, since they OR new bits into that byte.
 */
#include "Platform/NetworkKit/BitStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Write reverses a value's bytes and FromNetworkOrder swaps them; both give network order only on
// a little-endian host.
static_assert(std::endian::native == std::endian::little, "typed values assume a little-endian host");

BitStream::BitStream(const std::uint8_t* data, std::size_t byteCount) { SetData(data, byteCount); }

BitStream::BitStream(const BitStream& other) { *this = other; }

BitStream& BitStream::operator=(const BitStream& other)
{
    if (this == &other)
        return *this;
    if (other.m_Borrowed != nullptr)
        SetBits(other.m_Borrowed, other.m_BitsUsed);
    else
    {
        m_Data = other.m_Data;
        m_Borrowed = nullptr;
        m_BitsUsed = other.m_BitsUsed;
    }
    // Set last, because SetBits puts the read position back to zero.
    m_ReadOffset = other.m_ReadOffset;
    return *this;
}

void BitStream::Own()
{
    if (m_Borrowed == nullptr)
        return;
    const std::uint8_t* lent = m_Borrowed;
    // SetBits resets the read position, so it is saved: a stream that has read 5 borrowed bits
    // still continues at bit 5 after its first write.
    const std::uint32_t readOffset = m_ReadOffset;
    SetBits(lent, m_BitsUsed);
    m_ReadOffset = readOffset;
}

void BitStream::Reset()
{
    m_Borrowed = nullptr;
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::SetData(const std::uint8_t* data, std::size_t byteCount)
{
    m_Borrowed = nullptr;
    // `data` must not point into m_Data, as a vector can't be assigned from its own elements.
    m_Data.assign(data, data + byteCount);
    m_BitsUsed = std::uint32_t(byteCount * 8);
    m_ReadOffset = 0;
}

void BitStream::SetBits(const std::uint8_t* data, std::uint32_t bitCount)
{
    SetData(data, (bitCount + 7) / 8);
    m_BitsUsed = bitCount;
    // Clears what lies behind the last bit, so that later writes can OR into it. For 13 bits, two
    // bytes are copied and the second is masked with 0xF8, which keeps its upper five bits.
    if (bitCount % 8 != 0)
        m_Data.back() &= std::uint8_t(0xFF << (8 - bitCount % 8));
}

void BitStream::WriteBit(bool bit)
{
    Own();
    // On a byte boundary there is no byte to write into yet. The new one starts at zero, so a
    // false bit needs no store.
    if (m_BitsUsed % 8 == 0)
        m_Data.push_back(0);
    if (bit)
        m_Data[m_BitsUsed / 8] |= std::uint8_t(0x80u >> (m_BitsUsed % 8));
    ++m_BitsUsed;
}

void BitStream::WriteBits(const std::uint8_t* input, std::uint32_t bitCount)
{
    Own();
    m_Data.reserve((m_BitsUsed + bitCount + 7) / 8);
    for (std::uint32_t i = 0; i < bitCount; i += 8)
    {
        const std::uint32_t count = std::min<std::uint32_t>(8, bitCount - i);
        // A partial last byte contributes its low bits, most significant first.
        const std::uint8_t aligned = std::uint8_t(input[i / 8] << (8 - count));
        // Three bits of value 5 are aligned to 0xA0. At offset 6 the last byte takes 0xA0 >> 6 =
        // 0x02, and since 6 + 3 passes 8, a new byte starts with 0xA0 << 2 = 0x80.
        const std::uint32_t offset = m_BitsUsed % 8;
        if (offset == 0)
            m_Data.push_back(aligned);
        else
        {
            m_Data.back() |= std::uint8_t(aligned >> offset);
            if (offset + count > 8)
                m_Data.push_back(std::uint8_t(aligned << (8 - offset)));
        }
        m_BitsUsed += count;
    }
}

bool BitStream::ReadBits(std::uint8_t* output, std::uint32_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    // The subtraction wraps for zero, so a count of 0 fails this test and the next one and returns
    // true with nothing read.
    if (bitCount - 1u < 8u)
    {
        // One to eight bits lie within one byte or across two: a 16-bit window from the read position.
        const std::uint32_t index = m_ReadOffset / 8, offset = m_ReadOffset % 8;
        const std::uint8_t* bytes = GetData();
        std::uint32_t window = std::uint32_t(bytes[index]) << 8;
        // The second byte is loaded only when the field reaches into it, as it may lie past the
        // end. Reading 3 bits at offset 6 from 0x02, 0x80 gives the window 0x0280, and 0x0280 >> 7
        // is 5 again.
        if (offset + bitCount > 8)
            window |= bytes[index + 1];
        // The bits land right-aligned in their byte.
        output[0] = std::uint8_t((window >> (16 - offset - bitCount)) & ((1u << bitCount) - 1u));
        m_ReadOffset += bitCount;
    }
    else if (bitCount - 9u < 8u)
    {
        // Nine to sixteen bits span two or three bytes: a whole byte, then the rest right-aligned.
        const std::uint32_t index = m_ReadOffset / 8, offset = m_ReadOffset % 8;
        const std::uint8_t* bytes = GetData();
        std::uint32_t window = (std::uint32_t(bytes[index]) << 16) | (std::uint32_t(bytes[index + 1]) << 8);
        if (offset + bitCount > 16)
            window |= bytes[index + 2];
        const std::uint32_t field = (window >> (24 - offset - bitCount)) & ((1u << bitCount) - 1u);
        // The first byte takes the upper eight bits and the second the rest, as WriteBits expects
        // them. Of 12 bits, the second byte holds the last 4 in its low half.
        output[0] = std::uint8_t(field >> (bitCount - 8));
        output[1] = std::uint8_t(field & ((1u << (bitCount - 8)) - 1u));
        m_ReadOffset += bitCount;
    }
    else if (bitCount != 0)
        ReadManyBits(output, bitCount);
    return true;
}

void BitStream::ReadManyBits(std::uint8_t* output, std::uint32_t bitCount)
{
    const std::uint32_t offset = m_ReadOffset % 8;
    const std::uint8_t* bytes = GetData();
    // Whole bytes first: copied when the offset is on a byte, else each one
    // made of the tail of one stored byte and the head of the next.
    const std::uint32_t whole = bitCount / 8;
    const std::uint8_t* source = bytes + m_ReadOffset / 8;
    // The aligned case needs its own path: the loop below reads source[i + 1], which on a byte
    // boundary could lie past the last byte.
    if (offset == 0)
        std::memcpy(output, source, whole);
    else
        for (std::uint32_t i = 0; i < whole; ++i)
            output[i] = std::uint8_t((source[i] << offset) | (source[i + 1] >> (8 - offset)));
    m_ReadOffset += whole * 8;
    // Moving on by whole bytes leaves the position within a byte unchanged, so `offset` still
    // holds.
    if (const std::uint32_t count = bitCount % 8)
    {
        const std::uint32_t index = m_ReadOffset / 8;
        std::uint32_t window = std::uint32_t(bytes[index]) << offset;
        if (offset + count > 8)
            window |= std::uint32_t(bytes[index + 1]) >> (8 - offset);
        // The bits land right-aligned in their byte.
        output[whole] = std::uint8_t((window & 0xFFu) >> (8 - count));
        m_ReadOffset += count;
    }
}

// Reads and writes both keep a partial byte right-aligned, so the last chunk passes through
// unchanged. `source` must be another stream: reading from itself, it would gain as many unread
// bits as it lost and the loop would not end.
void BitStream::WriteUnreadBitsOf(BitStream& source)
{
    std::uint8_t byte = 0;
    while (const std::uint32_t left = source.GetNumberOfUnreadBits())
    {
        const std::uint32_t count = std::min<std::uint32_t>(8, left);
        source.ReadBits(&byte, count);
        WriteBits(&byte, count);
    }
}

bool BitStream::IgnoreBits(std::uint32_t bitCount)
{
    // Comparing with the unread count, not with a sum of offset and count, avoids overflow for
    // large counts.
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += bitCount;
    return true;
}

