#pragma once
// The fixed numbers of the serialized file container and the records its
// metadata holds: object table entries and external file references.
#include <cstdint>
#include <string>

constexpr std::uint32_t kSerializedFileHeaderSize = 20;
constexpr std::uint32_t kCurrentSerializedFileVersion = 9;
// Versions from which optional metadata fields are present.
constexpr std::uint32_t kFirstVersionWithTrailingText = 5;   // also external GUID and type
constexpr std::uint32_t kFirstVersionWithExternalText = 6;
constexpr std::uint32_t kFirstVersionWithEngineVersion = 7;  // also the wide-identifier flag
constexpr std::uint32_t kFirstVersionWithBuildTarget = 8;

// The only build target this player loads.
constexpr std::int32_t kSerializedFileBuildTarget = 9;
inline constexpr const char kSerializedFileEngineVersion[] = "4.6.5f1";
// Class and type ID 1012 are read as 1011.
constexpr int kRemappedClassID = 1012;
constexpr int kRemappedClassIDTarget = 1011;

// Options of an open file.
enum : std::uint32_t
{
    kSerializedFileOptionReading = 0x100,            // always set when a file is opened
    kSerializedFileOptionBuiltinResources = 0x1000000, // no engine-version check, objects fully hidden
};

struct SerializedObjectEntry
{
    std::int32_t localIdentifier = 0;
    std::uint32_t byteStart = 0;   // absolute inside the file: the data offset is added
    std::uint32_t byteSize = 0;
    std::int32_t typeID = 0;
    std::int16_t classID = 0;
    std::uint16_t destroyed = 0;
};

struct ExternalReference
{
    std::string path;
    std::int32_t type = 0;
    std::uint32_t guid[4] = {};
};

// Object table order: ascending local identifier.
inline bool operator<(const SerializedObjectEntry& entry, std::int32_t localIdentifier)
{
    return entry.localIdentifier < localIdentifier;
}
