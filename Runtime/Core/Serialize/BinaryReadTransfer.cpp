/*
 * Holds the parts of the reader that need no template: bounded array counts, persistent pointers
 * and raw blobs.
 */
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Serialize/PPtrFileRemapper.h"

std::size_t BinaryReadTransfer::ReadArraySize(std::size_t minimumElementSize)
{
    std::uint32_t stored = 0;
    m_Cache.Read(stored);
    std::size_t count = stored;
    std::size_t left = m_Cache.GetBytesLeftInWindow();
    if (count * minimumElementSize > left)
    {
        m_Cache.OutOfBoundsError(m_Cache.GetPosition(), count * minimumElementSize);
        // With 10 bytes left and elements of at least 4, a stored count of 1000 is reported and
        // cut to 2.
        count = left / minimumElementSize;
    }
    return count;
}

void BinaryReadTransfer::TransferPPtrInstanceID(std::int32_t& instanceID)
{
    // Both words are read in either case, so the stream position does not depend on the flags.
    LocalSerializedObjectIdentifier identifier;
    m_Cache.Read(identifier.localSerializedFileIndex);
    m_Cache.Read(identifier.localIdentifierInFile);
    instanceID = InstanceIDFromStored(identifier);
}

std::int32_t BinaryReadTransfer::InstanceIDFromStored(const LocalSerializedObjectIdentifier& identifier)
{
    // Outside a serialized file the first word already is the instance ID, and the second is
    // ignored.
    if (!IsSerializedFileTransfer())
        return identifier.localSerializedFileIndex;
    PPtrFileRemapper* remapper = GetPPtrFileRemapper();
    if (!remapper)
    {
        ErrorString("A persistent pointer was read from a file but no file remapper is installed");
        return 0;
    }
    return remapper->LocalSerializedObjectIdentifierToInstanceID(identifier, m_Flags);
}

void BinaryReadTransfer::TransferTypeless(std::uint32_t& byteSize, const char*, TransferMetaFlags)
{
    byteSize = std::uint32_t(ReadArraySize(1));
}

void BinaryReadTransfer::TransferTypelessData(std::uint32_t byteSize, void* data)
{
    // An empty blob returns before the alignment step; a non-empty one is aligned whether read or
    // skipped.
    if (byteSize == 0)
        return;
    if (data)
        m_Cache.Read(data, byteSize);
    else
        m_Cache.Skip(byteSize);
    m_Cache.Align();
}
