#pragma once
// Builds downloadable containers byte by byte: the header with its level
// ends, the directory of files and an LZMA-coded or stored body. Tests use it
// to make well-formed containers and, through the raw pieces, broken ones.
#include <cstdint>
#include <string>
#include <vector>

namespace BundleWriter
{
using Bytes = std::vector<uint8_t>;

struct File
{
    std::string name;
    Bytes data;
};

struct LevelEnd
{
    uint32_t firstEnd = 0;
    uint32_t end = 0;
};

struct ContainerOptions
{
    bool compressed = true;
    uint32_t streamVersion = 3;
    std::string versionText1 = "3.x.x";
    std::string versionText2 = "4.5.0f1";
    uint32_t reservedSize = 0;
    uint32_t levelsToDownload = 1;
    // Empty: one level ending at the end of the decompressed data.
    std::vector<LevelEnd> levelEnds;
    // Extra bytes after the header fields, counted in the header size.
    uint32_t headerPadding = 0;
    uint32_t dictionarySize = 1u << 23;
    bool lzmaEndMarker = false;
};

// Big-endian u32 and zero-terminated text, as the container stores them.
void AppendU32(Bytes& out, uint32_t value);
void AppendText(Bytes& out, const std::string& text);

// The directory alone (count, then name, offset, size per file) for the given
// offsets; offsets count from the directory's first byte.
struct DirectoryEntry
{
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};
Bytes BuildDirectory(const std::vector<DirectoryEntry>& entries);

// Directory followed by the files' bytes in order; the directory's offsets
// point at them. This is the decompressed data of a container.
Bytes BuildPayload(const std::vector<File>& files);

// Header fields for a body that starts right after them; completeFileSize is
// the whole container's length (header plus body).
Bytes BuildHeader(const ContainerOptions& options, uint32_t decompressedSize, uint32_t bodySize);

// 13-byte LZMA header (properties, little-endian 64-bit size) and coded data.
Bytes EncodeLzma(const Bytes& data, uint32_t dictionarySize, bool endMarker);

// Whole container: header, then the payload coded or stored.
Bytes BuildContainer(const ContainerOptions& options, const Bytes& payload);
Bytes BuildContainer(const ContainerOptions& options, const std::vector<File>& files);
} // namespace BundleWriter
