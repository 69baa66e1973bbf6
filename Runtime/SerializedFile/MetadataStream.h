#pragma once
// Bounded reader over a metadata block in either byte order. Every read
// stays inside the block; one that would run past its end fails and leaves
// the stream failed, so a caller may check once after a group of reads.
#include <cstddef>
#include <cstdint>
#include <string>

class MetadataStream
{
public:
    MetadataStream(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : m_Data(data), m_Size(size), m_BigEndian(bigEndian)
    {
    }

    bool Read(std::int32_t& value);
    bool Read(std::uint32_t& value);
    bool Read(std::int16_t& value);
    bool Read(std::uint16_t& value);
    // Bytes up to a zero byte, which is consumed; no terminator fails.
    bool ReadString(std::string& value);
    bool SkipString();

    std::size_t GetRemaining() const { return m_Failed ? 0 : m_Size - m_Position; }
    bool HasFailed() const { return m_Failed; }

private:
    bool ReadBytes(void* destination, std::size_t count);
    bool FindTerminator(std::size_t& length);

    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Position = 0;
    bool m_BigEndian;
    bool m_Failed = false;
};
