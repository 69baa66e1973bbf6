#pragma once
// The header checks of a serialized file: where its metadata lies, in which
// byte order, and where object bytes are counted from. A refused header is
// not reported; the caller only learns that the file cannot be read, and
// from truncatedAt that the stream ends before the size the header names.
#include <cstddef>
#include <cstdint>

class CacheReaderBase;

struct SerializedFileLayout
{
    std::uint32_t version = 0;
    bool bigEndian = false;
    std::uint64_t metadataPosition = 0;  // in the underlying stream
    std::uint32_t metadataSize = 0;      // bytes of the block itself
    std::uint32_t dataOffset = 0;        // object byte starts count from here
    std::uint32_t objectLimit = 0;       // objects end at or before this offset
    std::uint64_t truncatedAt = 0;       // refused: the stream's length when shorter than named
    std::uint32_t namedFileSize = 0;
};

bool ReadSerializedFileLayout(CacheReaderBase& reader, std::size_t startOffset, SerializedFileLayout& layout);
