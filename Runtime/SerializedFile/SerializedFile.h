#pragma once
// One open serialized file: its header and metadata are checked and read
// when it is opened; afterwards it answers which objects it holds and reads
// one object's bytes into an engine object on request. The persistent
// manager owns these objects and serializes every call under its lock.
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Core/Serialize/ResourceImage.h"
#include "Runtime/SerializedFile/ExternalReferenceList.h"
#include "Runtime/SerializedFile/SerializedFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;

class SerializedFile
{
public:
    // Block size of files held in memory (as inside asset bundles).
    static constexpr int kMemoryBlockSize = 102400;

    SerializedFile() = default;
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opens the file on disk, read through `blockCount` blocks of `blockSize`.
    bool InitializeRead(const std::string& path, const ResourceImageGroup& resourceImages, int blockSize, int blockCount,
                        std::uint32_t options, std::size_t startOffset = 0);
    // Opens a stream of `fileLength` bytes held in blocks of kMemoryBlockSize;
    // the blocks are not owned and must outlive this object.
    bool InitializeMemoryBlocks(const std::string& path, unsigned char* const* blocks, std::size_t blockCount,
                                std::size_t fileLength, std::size_t startOffset, std::uint32_t options);

    bool IsAvailable(std::int32_t localIdentifier) const;
    // The identifier must be in the table (IsAvailable or GetAllFileIDs).
    int GetClassID(std::int32_t localIdentifier) const;
    // Appends, in table order, every live identifier whose class can be produced.
    void GetAllFileIDs(std::vector<std::int32_t>& out) const;
    std::int32_t GetHighestID() const;
    // False (and a destroyed entry inserted) when the identifier was unknown.
    bool DestroyObject(std::int32_t localIdentifier);
    void AddExternalRef(const ExternalReference& reference);

    // Produces the object when `object` is null, then fills it from the
    // file. `layoutChanged` (may be null) is cleared after a read.
    void ReadObject(std::int32_t localIdentifier, int instanceID, ObjectCreationMode mode, bool isPersistent,
                    bool* layoutChanged, Object*& object);

    const std::vector<SerializedObjectEntry>& GetObjects() const { return m_Objects; }
    const ExternalReferenceList& GetExternalRefs() const { return m_Externals; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool IsFromMemory() const { return m_FromMemory; }
    std::uint32_t GetOptions() const { return m_Options; }
    std::int32_t GetBuildTarget() const { return m_BuildTarget; }
    std::size_t GetStartOffset() const { return m_StartOffset; }

private:
    bool ReadHeader();
    bool ReadMetadata(std::uint32_t version, std::uint32_t dataOffset, const std::uint8_t* data, std::size_t size,
                      std::uint32_t objectLimit);
    const SerializedObjectEntry* FindEntry(std::int32_t localIdentifier) const;

    std::size_t m_StartOffset = 0;
    std::vector<SerializedObjectEntry> m_Objects;
    bool m_BigEndian = false;
    bool m_FromMemory = false;
    std::uint32_t m_Options = 0;
    std::int32_t m_BuildTarget = -2;
    ExternalReferenceList m_Externals;
    std::unique_ptr<CacheReaderBase> m_Reader;
    ResourceImageGroup m_ResourceImages;
};
