/*
 * Translates instance IDs to file identities and back through two ordered maps that mirror each
 * other: an entry added to or erased from one is added to or erased from the other in the same
 * call. Both lookups check the preallocated range before the maps and compute the answer for its
 * file, so they store nothing for it. Other identities get their ID on first request, counted up
 * from the highest one so far.
 */
#include "Runtime/PersistentManager/Remapper.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/Object.h"

#include <climits>
#include <cstdint>

Remapper::Remapper()
    : m_NodePool(false, "Remapper pool", kNodeBlockSize, kNodeBubbleSize, kMemPoolAlloc),
      m_IdentifierToID(PoolAllocator<std::pair<const SerializedObjectIdentifier, int>>(m_NodePool)),
      m_IDToIdentifier(PoolAllocator<std::pair<const int, SerializedObjectIdentifier>>(m_NodePool))
{
}

bool Remapper::IsInPreallocatedRange(int instanceID) const
{
    return m_RangeFileIndex != -1 && instanceID >= m_RangeFirst && instanceID <= m_RangeLast;
}

void Remapper::SetPreallocatedRange(int firstInstanceID, int lastInstanceID, int fileIndex)
{
    m_RangeFirst = firstInstanceID;
    m_RangeLast = lastInstanceID;
    m_RangeFileIndex = fileIndex;
}

bool Remapper::InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier) const
{
    if (IsInPreallocatedRange(instanceID))
    {
        // IDs in the range are two apart, counted from m_RangeFirst: with a first ID of 10002, ID
        // 10006 gives (10006 - 10002) / 2 = 2.
        identifier = {m_RangeFileIndex, (instanceID - m_RangeFirst) / 2};
        return true;
    }
    auto found = m_IDToIdentifier.find(instanceID);
    if (found == m_IDToIdentifier.end())
    {
        identifier = {-1, 0};
        return false;
    }
    identifier = found->second;
    return true;
}

int Remapper::SerializedObjectIdentifierToInstanceID(const SerializedObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    if (m_RangeFileIndex != -1 && identifier.serializedFileIndex == m_RangeFileIndex)
    {
        // The range was sized from the file's own IDs: a file ID past it is
        // corrupt data, and in 32 bits its instance ID would overflow.
        const std::int64_t instanceID = std::int64_t(m_RangeFirst) + 2 * std::int64_t(identifier.localIdentifierInFile);
        if (instanceID >= m_RangeFirst && instanceID <= m_RangeLast)
            return int(instanceID);
        ErrorString(Format("File ID %d is outside the IDs of the file being loaded (0 to %d); the reference is null",
                           identifier.localIdentifierInFile, (m_RangeLast - m_RangeFirst) / 2));
        return 0;
    }

    // One lookup serves both cases: the 0 is a placeholder until the new ID is written below, and
    // an identity already present keeps its ID.
    auto [entry, inserted] = m_IdentifierToID.emplace(identifier, 0);
    if (!inserted)
        return entry->second;
    // Raised before use, so the first ID from a fresh table is 2 and 0 stays free for the null
    // reference.
    m_HighestInstanceID += 2;
    entry->second = m_HighestInstanceID;
    m_IDToIdentifier.emplace(m_HighestInstanceID, identifier);
    return m_HighestInstanceID;
}

std::pair<Remapper::IdentifierToID::const_iterator, Remapper::IdentifierToID::const_iterator>
Remapper::FileRun(int fileIndex) const
{
    // The map sorts by file first, so the extreme local identifiers bracket one file's entries; a
    // file without entries gives two equal iterators.
    return {m_IdentifierToID.lower_bound(SerializedObjectIdentifier{fileIndex, INT_MIN}),
            m_IdentifierToID.upper_bound(SerializedObjectIdentifier{fileIndex, INT_MAX})};
}

void Remapper::RemoveFileIndex(int fileIndex, std::vector<int>& removedInstanceIDs)
{
    auto [first, last] = FileRun(fileIndex);
    for (auto it = first; it != last; ++it)
    {
        if (it->first.serializedFileIndex != fileIndex)
        {
            ErrorString("i->first.serializedFileIndex != serializedFileIndex");
            continue;
        }
        m_IDToIdentifier.erase(it->second);
        removedInstanceIDs.push_back(it->second);
    }
    // Erased only after the loop, which still walks these nodes.
    m_IdentifierToID.erase(first, last);
}

void Remapper::RemoveInstanceID(int instanceID)
{
    auto found = m_IDToIdentifier.find(instanceID);
    if (found == m_IDToIdentifier.end())
        return;
    // The identity is read out of the found node, so that node must be erased last.
    m_IdentifierToID.erase(found->second);
    m_IDToIdentifier.erase(found);
}

void Remapper::GetLoadedInstanceIDsOfFile(int fileIndex, std::set<int>& instanceIDs) const
{
    auto [first, last] = FileRun(fileIndex);
    for (auto it = first; it != last; ++it)
        if (Object::IDToPointer(it->second) != nullptr)
            instanceIDs.insert(it->second);
}
