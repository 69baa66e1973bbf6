#pragma once
// Writes serialized files: header, metadata (engine version, build target,
// type-tree field, object table, external references, trailing text) and
// the object data, in either byte order and in the current or an older
// layout. The engine never writes this container; the bundle tools and
// tests do, through this writer alone.
#include "Runtime/Core/Serialize/LocalSerializedObjectIdentifier.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Object;

struct SerializedFileWriterSettings
{
    std::uint32_t version = 9;          // 0 and 2-8 use the layout with metadata at the end
    bool bigEndian = false;             // metadata byte order; object bytes are written as given
    std::string engineVersion = "4.6.5f1";
    std::int32_t buildTarget = 9;
    std::int32_t typeTreeField = 0;
    bool wideIdentifiers = false;
    std::string trailingText;
    std::uint32_t dataAlignment = 16;   // of the data area (current layout) inside the file
    std::uint32_t objectAlignment = 8;  // of each object's bytes inside the data area
};

struct SerializedFileWriterObject
{
    std::int64_t localIdentifier = 0;
    std::int32_t classID = 0;
    std::int32_t typeID = 0;
    bool destroyed = false;
    std::vector<std::uint8_t> bytes;
};

struct SerializedFileWriterExternal
{
    std::string ignoredText;
    std::uint32_t guid[4] = {};
    std::int32_t type = 0;
    std::string path;
};

class SerializedFileWriter
{
public:
    SerializedFileWriter() = default;
    explicit SerializedFileWriter(const SerializedFileWriterSettings& settings) : m_Settings(settings) {}

    SerializedFileWriterSettings& GetSettings() { return m_Settings; }

    // References to these instance IDs are written as {file index, local
    // identifier}; others as {0, 0}.
    void MapInstanceID(int instanceID, std::int32_t fileIndex, std::int32_t localIdentifier);
    // Serializes the object with the binary write visitor (references in the
    // file form). Its bytes keep the padding they were written with when the
    // object lands at a position that is a multiple of 4 of the stream.
    void AddObject(std::int64_t localIdentifier, Object& object, std::int32_t typeID = 0,
                   TransferInstructionFlags flags = kTransferSerializedFile);
    void AddObjectBytes(const SerializedFileWriterObject& object) { m_Objects.push_back(object); }
    void AddExternal(const SerializedFileWriterExternal& external) { m_Externals.push_back(external); }

    // Objects are written in ascending order of local identifier.
    std::vector<std::uint8_t> Build() const;
    bool WriteToFile(const std::string& path) const;

    // The object's bytes as AddObject writes them.
    std::vector<std::uint8_t> SerializeObject(Object& object, TransferInstructionFlags flags) const;

private:
    std::vector<std::uint8_t> BuildMetadata(const std::vector<std::uint32_t>& byteStarts) const;

    SerializedFileWriterSettings m_Settings;
    std::vector<SerializedFileWriterObject> m_Objects;
    std::vector<SerializedFileWriterExternal> m_Externals;
    std::map<int, LocalSerializedObjectIdentifier> m_InstanceIDs;
};
