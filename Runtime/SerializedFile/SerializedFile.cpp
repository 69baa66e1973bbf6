/*
 * Opens a serialized file from disk or from memory blocks, keeps its object table, and fills
 * engine objects from their byte ranges. Both initializers create the reader and set the options
 * and start offset before ReadHeader, which finds the layout and hands the metadata block to
 * ReadMetadata. Later lookups go through FindEntry, whose table DestroyObject may mark or extend.
 * ReadObject reuses the same reader, adding the start offset to the position in the entry.
 */
#include "Runtime/SerializedFile/SerializedFile.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Files/FileCacherRead.h"
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Core/Serialize/ReadFileCache.h"
#include "Runtime/SerializedFile/SerializedFileHeader.h"

#include <algorithm>

namespace
{
constexpr int kMonoBehaviourClassID = 114;
constexpr int kAllHideFlags = 0xF;
} // namespace

SerializedFile::~SerializedFile() = default;

bool SerializedFile::InitializeRead(const std::string& path, const ResourceImageGroup& resourceImages, int blockSize,
                                    int blockCount, std::uint32_t options, std::size_t startOffset)
{
    if (blockSize <= 0 || blockCount <= 0)
    {
        ErrorString(Format("Cannot read '%s' through %d blocks of %d bytes", path.c_str(), blockCount, blockSize));
        return false;
    }
    m_Reader = std::make_unique<FileCacherRead>(path, blockSize, blockCount);
    m_ResourceImages = resourceImages;
    // Set before ReadHeader, because ReadMetadata consults the builtin-resources option when it
    // decides whether to check the engine version.
    m_Options = options | kSerializedFileOptionReading;
    m_StartOffset = startOffset;
    return ReadHeader();
}

bool SerializedFile::InitializeMemoryBlocks(const std::string&, unsigned char* const* blocks, std::size_t blockCount,
                                            std::size_t fileLength, std::size_t startOffset, std::uint32_t options)
{
    m_FromMemory = true;
    // The blocks bound the stream, whatever length the caller names.
    fileLength = std::min(fileLength, blockCount * std::size_t(kMemoryBlockSize));
    // The length is already capped here: 3 blocks hold 307200 bytes, so a named length of 400000
    // becomes 307200. With no blocks it is 0.
    m_Reader = std::make_unique<MemoryCacherReadBlocks>(blockCount ? blocks : nullptr, fileLength, kMemoryBlockSize);
    m_ResourceImages = ResourceImageGroup();
    m_Options = options | kSerializedFileOptionReading;
    m_StartOffset = startOffset;
    return ReadHeader();
}

bool SerializedFile::ReadHeader()
{
    SerializedFileLayout layout;
    if (!ReadSerializedFileLayout(*m_Reader, m_StartOffset, layout))
    {
        // The named size is filled in only when the stream ends too early. Any other refused
        // header gives false without a message.
        if (layout.namedFileSize != 0)
            ErrorString(Format("Failed to read file '%s' because it is truncated: %llu of its %u bytes are there.",
                               m_Reader->GetPathName().c_str(), static_cast<unsigned long long>(layout.truncatedAt),
                               layout.namedFileSize));
        return false;
    }
    // Must be set before ReadMetadata, which builds its stream with this byte order.
    m_BigEndian = layout.bigEndian;

    // The header checks have already bounded this size by the file size, so a bad header word
    // cannot ask for an arbitrary allocation.
    std::vector<std::uint8_t> metadata(layout.metadataSize, 0);
    ReadFileCache(*m_Reader, metadata.data(), std::size_t(layout.metadataPosition), metadata.size());
    if (!ReadMetadata(layout.version, layout.dataOffset, metadata.data(), metadata.size(), layout.objectLimit))
    {
        ErrorString(Format("Failed to read file '%s' because it is corrupted.", m_Reader->GetPathName().c_str()));
        return false;
    }
    return true;
}

const SerializedObjectEntry* SerializedFile::FindEntry(std::int32_t localIdentifier) const
{
    // Files usually number their objects 1, 2, 3 ...: the entry at the
    // identifier's place in such a run is tried before the search, and taken
    // when it is the first entry of that identifier.
    if (!m_Objects.empty())
    {
        // With identifiers 1, 2, 3, looking up 3 gives place 2. With 1, 3, 3 the same place holds
        // a 3 that is not the first, so the search runs and returns place 1. The 64-bit difference
        // cannot overflow for identifiers far apart.
        const std::int64_t guess = std::int64_t(localIdentifier) - m_Objects.front().localIdentifier;
        if (guess >= 0 && guess < std::int64_t(m_Objects.size()))
        {
            const size_t at = size_t(guess);
            if (m_Objects[at].localIdentifier == localIdentifier &&
                (at == 0 || m_Objects[at - 1].localIdentifier < localIdentifier))
                return &m_Objects[at];
        }
    }
    // Binary search relies on ascending identifiers; DestroyObject inserts at the lower bound to
    // keep that order.
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localIdentifier);
    if (found == m_Objects.end() || found->localIdentifier != localIdentifier)
        return nullptr;
    return &*found;
}

bool SerializedFile::IsAvailable(std::int32_t localIdentifier) const
{
    const SerializedObjectEntry* entry = FindEntry(localIdentifier);
    return entry && entry->destroyed == 0;
}

int SerializedFile::GetClassID(std::int32_t localIdentifier) const
{
    const SerializedObjectEntry* entry = FindEntry(localIdentifier);
    // 0 stands for an unknown identifier; a destroyed entry still gives its class.
    return entry ? entry->classID : 0;
}

void SerializedFile::GetAllFileIDs(std::vector<std::int32_t>& out) const
{
    out.reserve(out.size() + m_Objects.size());
    for (const SerializedObjectEntry& entry : m_Objects)
    {
        if (entry.destroyed != 0)
            continue;
        // Placeholders have no produce function; abstract classes produce nothing.
        const Object::RTTI* rtti = Object::ClassIDToRTTI(entry.classID);
        if (rtti && rtti->produce && rtti->produce != &ProduceNothing)
            out.push_back(entry.localIdentifier);
    }
}

std::int32_t SerializedFile::GetHighestID() const
{
    // The last entry is the highest because the table is ascending. Destroyed entries count too,
    // so destroying the last object does not lower the result.
    return m_Objects.empty() ? 0 : m_Objects.back().localIdentifier;
}

bool SerializedFile::DestroyObject(std::int32_t localIdentifier)
{
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localIdentifier);
    if (found != m_Objects.end() && found->localIdentifier == localIdentifier)
    {
        found->destroyed = 1;
        return true;
    }
    // An unknown identifier gets a destroyed entry of its own: destroying 7 in a table of 5 and 9
    // gives 5, 7, 9 and returns false, and a second call returns true. The insertion can move
    // entries, so pointers from FindEntry do not survive it.
    SerializedObjectEntry entry;
    entry.localIdentifier = localIdentifier;
    entry.destroyed = 1;
    m_Objects.insert(found, entry);
    return false;
}

void SerializedFile::AddExternalRef(const ExternalReference& reference)
{
    m_Externals.push_back(reference);
}

void SerializedFile::ReadObject(std::int32_t localIdentifier, int instanceID, ObjectCreationMode mode, bool isPersistent,
                                bool* layoutChanged, Object*& object)
{
    const SerializedObjectEntry* entry = FindEntry(localIdentifier);
    // On an unknown or destroyed identifier the caller's object pointer and flag stay as they
    // were.
    if (!entry || entry->destroyed != 0 || !m_Reader)
        return;

    if (!object)
    {
        object = Object::Produce(entry->classID, instanceID, kMemBaseObject, mode);
        if (!object)
        {
            ErrorString(Format("Could not produce class with ID %d", int(entry->classID)));
            return;
        }
    }
    object->SetIsPersistent(isPersistent);

    // Object data of big-endian files is never read: the object keeps its produced state.
    if (!m_BigEndian)
    {
        TransferInstructionFlags flags = m_Options | kTransferSerializedFile;
        if (mode == kCreateObjectFromNonMainThread)
            flags |= kTransferLoadingThread;
        BinaryReadTransfer transfer(flags);
        CachedReader& reader = transfer.GetCachedReader();
        // The entry's start already includes the data offset, so only the file's place in the
        // stream is added: a file at 1000 with an entry at 4096 reads from 5096.
        const std::size_t start = m_StartOffset + entry->byteStart;
        reader.InitRead(*m_Reader, start, entry->byteSize);
        reader.SetResourceImageGroup(m_ResourceImages);
        object->VirtualTransfer(transfer);

        const std::size_t end = reader.End();
        // An end before the start counts as 0 bytes read rather than wrapping to a huge number.
        const std::size_t bytesRead = end >= start ? end - start : 0;
        // A mismatch is only reported: reading 36 of 40 bytes logs an error, and the object keeps
        // what the transfer put into it.
        if (bytesRead != entry->byteSize)
        {
            if (entry->classID == kMonoBehaviourClassID)
                ErrorString(Format("A script behaviour has a different serialization layout when loading. (Read %d bytes but "
                                   "expected %d bytes)\nDid you #ifdef RUVOV_EDITOR a section of your serialized properties in "
                                   "any of your scripts?",
                                   int(bytesRead), int(entry->byteSize)));
            else
                ErrorString(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                                   Object::ClassIDToString(entry->classID).c_str(), int(bytesRead), int(entry->byteSize)));
        }
        // Cleared even after a size mismatch, but left untouched for big-endian files, which never
        // get here.
        if (layoutChanged)
            *layoutChanged = false;
    }

    // Applies to big-endian files as well, and adds to the flags the object already has.
    if (m_Options & kSerializedFileOptionBuiltinResources)
        object->SetHideFlags(object->GetHideFlags() | kAllHideFlags);
}
