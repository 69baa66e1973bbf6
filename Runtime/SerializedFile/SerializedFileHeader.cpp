/*
 * Reads the 20-byte header at the start offset and works out where metadata and objects lie. The
 * header words are big-endian whatever the file's own byte order, which a separate byte gives. In
 * the current version the metadata follows the header; in older ones it ends the file, with the
 * byte-order byte in front of it. The layout is complete only when the function returns true.
 */
#include "Runtime/SerializedFile/SerializedFileHeader.h"

#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Core/Serialize/ReadFileCache.h"
#include "Runtime/SerializedFile/SerializedFileFormat.h"

namespace
{
std::uint32_t BigEndianWord(const std::uint8_t* bytes)
{
    // Bytes 00 00 01 2C give 300 on any host.
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

bool IsAcceptedVersion(std::uint32_t version)
{
    return version != 1 && version <= kCurrentSerializedFileVersion;
}
} // namespace

bool ReadSerializedFileLayout(CacheReaderBase& reader, std::size_t startOffset, SerializedFileLayout& layout)
{
    // All sums in 64 bits: the words come from the file.
    const std::uint64_t streamLength = reader.GetFileLength();
    if (streamLength < kSerializedFileHeaderSize)
        return false;

    std::uint8_t header[kSerializedFileHeaderSize] = {};
    ReadFileCache(reader, header, startOffset, sizeof(header));
    const std::uint32_t metadataSize = BigEndianWord(header + 0);
    const std::uint32_t fileSize = BigEndianWord(header + 4);
    const std::uint32_t version = BigEndianWord(header + 8);
    const std::uint32_t dataOffset = BigEndianWord(header + 12);

    if (metadataSize == 0xFFFFFFFFu || !IsAcceptedVersion(version))
        return false;
    // With a start offset of 100 in a stream of 1000 bytes, a named size of 950 would end at 1050,
    // so truncatedAt becomes 900.
    if (std::uint64_t(startOffset) + fileSize > streamLength)
    {
        layout.truncatedAt = streamLength > startOffset ? streamLength - startOffset : 0;
        layout.namedFileSize = fileSize;
        return false;
    }

    layout.version = version;
    std::uint8_t endianness = 0;
    if (version == kCurrentSerializedFileVersion)
    {
        if (dataOffset > fileSize)
            return false;
        // A metadata block that the file cannot hold is refused rather than
        // read as zeros: its size would otherwise decide an allocation.
        if (std::uint64_t(kSerializedFileHeaderSize) + metadataSize > fileSize)
            return false;
        endianness = header[16];
        layout.metadataPosition = std::uint64_t(startOffset) + kSerializedFileHeaderSize;
        layout.metadataSize = metadataSize;
        layout.dataOffset = dataOffset;
        layout.objectLimit = fileSize;
    }
    else
    {
        if (metadataSize == 0 || metadataSize > fileSize)
            return false;
        // For a file of 1000 bytes at offset 0 with metadataSize 200, the byte-order byte is at
        // 800, the metadata is the 199 bytes from 801, and objects must end by 800.
        const std::uint64_t endiannessPosition = std::uint64_t(startOffset) + fileSize - metadataSize;
        ReadFileCache(reader, &endianness, std::size_t(endiannessPosition), 1);
        layout.metadataPosition = endiannessPosition + 1;
        layout.metadataSize = metadataSize - 1;
        layout.dataOffset = 0;
        layout.objectLimit = fileSize - metadataSize;
    }
    if (endianness > 1)
        return false;
    layout.bigEndian = endianness == 1;
    return true;
}
