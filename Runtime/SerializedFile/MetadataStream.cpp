/*
 * Copies numbers and zero-terminated strings out of a metadata block, swapping bytes when the
 * block is big-endian. Every read goes through ReadBytes or FindTerminator, which check the bounds
 * and set the failed flag; once set, it makes all later reads fail.
 */
#include "Runtime/SerializedFile/MetadataStream.h"

#include <cstring>

bool MetadataStream::ReadBytes(void* destination, std::size_t count)
{
    // The position never passes the size, so this subtraction cannot wrap, whereas position +
    // count could for a huge count.
    if (m_Failed || count > m_Size - m_Position)
    {
        m_Failed = true;
        return false;
    }
    std::memcpy(destination, m_Data + m_Position, count);
    m_Position += count;
    return true;
}

bool MetadataStream::Read(std::uint32_t& value)
{
    if (!ReadBytes(&value, sizeof(value)))
        return false;
    if (m_BigEndian)
        value = __builtin_bswap32(value);
    return true;
}

bool MetadataStream::Read(std::int32_t& value)
{
    std::uint32_t word = 0;
    bool ok = Read(word);
    // A failed read stores 0 here, while the unsigned overload leaves its argument untouched.
    value = std::int32_t(word);
    return ok;
}

bool MetadataStream::Read(std::uint16_t& value)
{
    if (!ReadBytes(&value, sizeof(value)))
        return false;
    if (m_BigEndian)
        value = __builtin_bswap16(value);
    return true;
}

bool MetadataStream::Read(std::int16_t& value)
{
    std::uint16_t half = 0;
    bool ok = Read(half);
    value = std::int16_t(half);
    return ok;
}

bool MetadataStream::FindTerminator(std::size_t& length)
{
    if (m_Failed || m_Position == m_Size)
    {
        m_Failed = true;
        return false;
    }
    const void* zero = std::memchr(m_Data + m_Position, 0, m_Size - m_Position);
    if (!zero)
    {
        m_Failed = true;
        return false;
    }
    length = std::size_t(static_cast<const std::uint8_t*>(zero) - (m_Data + m_Position));
    return true;
}

bool MetadataStream::ReadString(std::string& value)
{
    std::size_t length = 0;
    if (!FindTerminator(length))
        return false;
    value.assign(reinterpret_cast<const char*>(m_Data + m_Position), length);
    // The extra 1 steps over the terminator: "abc" advances the position by 4.
    m_Position += length + 1;
    return true;
}

bool MetadataStream::SkipString()
{
    std::size_t length = 0;
    if (!FindTerminator(length))
        return false;
    m_Position += length + 1;
    return true;
}
