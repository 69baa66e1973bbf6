#include "Platform/NetworkKit/BitStream.h"

#include <algorithm>
#include <bit>

static_assert(std::endian::native == std::endian::little, "typed values assume a little-endian host");

BitStream::BitStream(const std::uint8_t* data, std::size_t byteCount) { SetData(data, byteCount); }

void BitStream::Reset()
{
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::SetData(const std::uint8_t* data, std::size_t byteCount)
{
    m_Data.assign(data, data + byteCount);
    m_BitsUsed = std::uint32_t(byteCount * 8);
    m_ReadOffset = 0;
}

void BitStream::WriteBit(bool bit)
{
    if (m_BitsUsed % 8 == 0)
        m_Data.push_back(0);
    if (bit)
        m_Data[m_BitsUsed / 8] |= std::uint8_t(0x80u >> (m_BitsUsed % 8));
    ++m_BitsUsed;
}

bool BitStream::ReadBit(bool& bit)
{
    if (m_ReadOffset >= m_BitsUsed)
        return false;
    bit = (m_Data[m_ReadOffset / 8] & (0x80u >> (m_ReadOffset % 8))) != 0;
    ++m_ReadOffset;
    return true;
}

void BitStream::WriteBits(const std::uint8_t* input, std::uint32_t bitCount)
{
    m_Data.reserve((m_BitsUsed + bitCount + 7) / 8);
    for (std::uint32_t i = 0; i < bitCount; i += 8)
    {
        const std::uint32_t count = std::min<std::uint32_t>(8, bitCount - i);
        const std::uint8_t byte = input[i / 8];
        if (count == 8 && m_BitsUsed % 8 == 0)
        {
            m_Data.push_back(byte);
            m_BitsUsed += 8;
            continue;
        }
        // A partial last byte contributes its low bits, most significant first.
        for (std::uint32_t b = count; b-- > 0;)
            WriteBit((byte >> b) & 1u);
    }
}

bool BitStream::ReadBits(std::uint8_t* output, std::uint32_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    for (std::uint32_t i = 0; i < bitCount; i += 8)
    {
        const std::uint32_t count = std::min<std::uint32_t>(8, bitCount - i);
        if (count == 8 && m_ReadOffset % 8 == 0)
        {
            output[i / 8] = m_Data[m_ReadOffset / 8];
            m_ReadOffset += 8;
            continue;
        }
        std::uint8_t byte = 0;
        for (std::uint32_t b = 0; b < count; ++b)
        {
            bool bit = false;
            ReadBit(bit);
            byte = std::uint8_t((byte << 1) | (bit ? 1u : 0u));
        }
        output[i / 8] = byte;
    }
    return true;
}

bool BitStream::IgnoreBits(std::uint32_t bitCount)
{
    if (bitCount > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += bitCount;
    return true;
}

void BitStream::ReverseBytes(std::uint8_t* bytes, std::size_t count) { std::reverse(bytes, bytes + count); }
