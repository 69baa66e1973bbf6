// SerializedFile::ReadMetadata: the metadata block's fields in order, each
// checked as it is read.
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/SerializedFile/MetadataStream.h"
#include "Runtime/SerializedFile/SerializedFile.h"

#include <cstring>
#include <limits>

namespace
{
// Four 32-bit and two 16-bit fields make 20 bytes; a wide identifier adds another 4. These sizes
// must match what ReadEntry consumes.
constexpr std::size_t kNarrowEntrySize = 20;
constexpr std::size_t kWideEntrySize = 24;

std::int32_t RemapClassID(std::int32_t id)
{
    return id == kRemappedClassID ? kRemappedClassIDTarget : id;
}

// The least bytes one external reference takes in a file of this version.
std::size_t MinimumExternalSize(std::uint32_t version)
{
    std::size_t size = 1; // the path's terminator
    if (version >= kFirstVersionWithTrailingText)
        size += 16 + 4;
    if (version >= kFirstVersionWithExternalText)
        size += 1;
    // A version 9 reference takes at least 1 + 20 + 1 = 22 bytes, a version 5 one 21, and a
    // version 4 one just its terminator.
    return size;
}

// A count read from the file must be non-negative and its entries must fit
// in what is left of the block.
bool CountFits(std::int32_t count, std::size_t entrySize, const MetadataStream& stream)
{
    // The product is formed in 64 bits so that a large count cannot wrap and pass. A failed stream
    // has 0 bytes remaining, so only a count of 0 fits there.
    return count >= 0 && std::uint64_t(count) * entrySize <= stream.GetRemaining();
}

bool IsAcceptedEngineVersion(const std::string& version)
{
    // With a line feed, only the text after the first one counts and must be exactly "1"; the part
    // before it is not compared. Without one, the whole string must equal the expected version.
    std::size_t lineFeed = version.find('\n');
    if (lineFeed != std::string::npos)
        return version.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return version == kSerializedFileEngineVersion;
}

bool ReadEntry(MetadataStream& stream, bool wideIdentifiers, bool bigEndian, SerializedObjectEntry& entry)
{
    std::int32_t identifier = 0;
    // The reads are not checked one by one: a failure sticks in the stream, and the final
    // HasFailed covers the whole entry.
    stream.Read(identifier);
    if (wideIdentifiers)
    {
        // Only the low word of a 64-bit identifier is kept.
        std::int32_t second = 0;
        stream.Read(second);
        // The high word comes first in big-endian files, so identifier 5 is stored as the words 0,
        // 5; little-endian files store 5, 0, and the first word is already right.
        if (bigEndian)
            identifier = second;
    }
    std::int32_t typeID = 0;
    std::int16_t classID = 0;
    stream.Read(entry.byteStart);
    stream.Read(entry.byteSize);
    stream.Read(typeID);
    stream.Read(classID);
    stream.Read(entry.destroyed);
    entry.localIdentifier = identifier;
    entry.typeID = RemapClassID(typeID);
    entry.classID = std::int16_t(RemapClassID(classID));
    return !stream.HasFailed();
}

// Start and size are non-negative as signed 32-bit numbers and the object
// ends within the limit. Computed in 64 bits, so that a start and size whose
// sum wraps around 32 bits cannot pass.
bool EntryInBounds(SerializedObjectEntry& entry, std::uint32_t dataOffset, std::uint32_t objectLimit)
{
    // A byteStart of 100 with a data offset of 4096 gives 4196; with a size of 50 the object ends
    // at 4246, which must not exceed the limit.
    const std::uint64_t start = std::uint64_t(entry.byteStart) + dataOffset;
    const std::uint64_t kMax = std::uint64_t(std::numeric_limits<std::int32_t>::max());
    if (start > kMax || entry.byteSize > kMax || start + entry.byteSize > objectLimit)
        return false;
    // Stored back with the data offset included, so this function must run just once per entry and
    // readers must not add the offset again.
    entry.byteStart = std::uint32_t(start);
    return true;
}

bool ReadExternal(MetadataStream& stream, std::uint32_t version, ExternalReference& reference)
{
    // The text is not kept, but it must be consumed for the fields after it to line up.
    if (version >= kFirstVersionWithExternalText)
        stream.SkipString();
    if (version >= kFirstVersionWithTrailingText)
    {
        for (std::uint32_t& word : reference.guid)
            stream.Read(word);
        stream.Read(reference.type);
    }
    stream.ReadString(reference.path);
    return !stream.HasFailed();
}
} // namespace

bool SerializedFile::ReadMetadata(std::uint32_t version, std::uint32_t dataOffset, const std::uint8_t* data, std::size_t size,
                                  std::uint32_t objectLimit)
{
    MetadataStream stream(data, size, m_BigEndian);

    std::string engineVersion;
    if (version >= kFirstVersionWithEngineVersion && !stream.ReadString(engineVersion))
        return false;

    if (version >= kFirstVersionWithBuildTarget)
    {
        if (!stream.Read(m_BuildTarget))
            return false;
        if (m_BuildTarget != kSerializedFileBuildTarget)
        {
            ErrorString(Format("The file can not be loaded because it was created for another build target that is not compatible "
                               "with this platform.\nPlease make sure to build asset bundles using the build target platform that "
                               "it is used by.\nFile's Build target is: %d\n",
                               m_BuildTarget));
            return false;
        }
    }

    std::int32_t typeTreeField = 0;
    if (!stream.Read(typeTreeField))
        return false;
    // A nonzero field does not stop the load, but it also turns off the engine-version check
    // further down.
    if (typeTreeField != 0)
        ErrorString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");

    std::int32_t wideIdentifiers = 0;
    if (version >= kFirstVersionWithEngineVersion && !stream.Read(wideIdentifiers))
        return false;

    std::int32_t objectCount = 0;
    // The flag comes before the count in the block, so the entry size is known in time to check
    // the count.
    const std::size_t entrySize = wideIdentifiers ? kWideEntrySize : kNarrowEntrySize;
    if (!stream.Read(objectCount) || !CountFits(objectCount, entrySize, stream))
        return false;
    // CountFits has tied the count to the bytes really left in the block, which keeps this
    // reservation in proportion to the metadata size.
    m_Objects.reserve(m_Objects.size() + std::size_t(objectCount));
    for (std::int32_t i = 0; i < objectCount; ++i)
    {
        SerializedObjectEntry entry;
        // A refusal leaves the entries read so far in m_Objects, so a file that failed to open
        // must not be queried.
        if (!ReadEntry(stream, wideIdentifiers != 0, m_BigEndian, entry) || !EntryInBounds(entry, dataOffset, objectLimit))
            return false;
        m_Objects.push_back(entry);
    }

    const bool builtin = (m_Options & kSerializedFileOptionBuiltinResources) != 0;
    // Files without objects and builtin resources pass whatever version they name.
    if (typeTreeField == 0 && objectCount != 0 && !builtin && !IsAcceptedEngineVersion(engineVersion))
    {
        ErrorString(Format("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                           m_Reader->GetPathName().c_str(), kSerializedFileEngineVersion, engineVersion.c_str()));
        return false;
    }

    std::int32_t externalCount = 0;
    if (!stream.Read(externalCount) || !CountFits(externalCount, MinimumExternalSize(version), stream))
        return false;
    // Sized up front so that each reference is filled in place; a failed resize refuses the file.
    if (!m_Externals.resize(std::size_t(externalCount)))
        return false;
    for (std::int32_t i = 0; i < externalCount; ++i)
        if (!ReadExternal(stream, version, m_Externals[std::size_t(i)]))
            return false;

    // The closing text is not used, yet its terminator must lie inside the block or the file is
    // refused.
    if (version >= kFirstVersionWithTrailingText)
        return stream.SkipString();
    return true;
}
