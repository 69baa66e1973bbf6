/*
 * Collects bytes in a vector that grows past the starting capacity when needed; ToArray copies
 * them into a new script array and leaves the stream as it was.
 */
#pragma once
// A growable byte stream: appends, then copies out once into a script array.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>
#include "ScriptAPI/Network/Encoding.h"

namespace System::IO
{
class ByteStream
{
public:
    explicit ByteStream(std::size_t capacity) { m_Bytes.reserve(capacity); }

    void WriteByte(uint8_t b) { m_Bytes.push_back(b); }
    void Write(std::span<const uint8_t> bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
    void Write(const System::ArrayOf<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
    std::size_t Length() const { return m_Bytes.size(); }
    // A view into the vector: a later write can reallocate the storage and leave the span
    // dangling.
    std::span<const uint8_t> Bytes() const { return m_Bytes; }
    System::ArrayOf<uint8_t> ToArray() const { return System::Text::ToByteArray(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};
} // namespace System::IO
