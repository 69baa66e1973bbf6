#pragma once
// Two-way table between the instance IDs of file objects and their global
// file identity. Hands out positive even IDs (2, 4, 6 ...) and supports one
// preallocated range whose IDs follow from local identifiers. No lock of its
// own: the persistent manager calls it under its mutex.
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/PersistentManager/PoolAllocator.h"
#include "Runtime/PersistentManager/SerializedObjectIdentifier.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

class Remapper
{
public:
    // Pool block: one map node of the host (links and a key-value pair).
    static constexpr int kNodeBlockSize = 48;
    static constexpr int kNodeBubbleSize = 0x4000;

    Remapper();
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // False with {-1, 0} when the ID has no file identity.
    bool InstanceIDToSerializedObjectIdentifier(int instanceID, SerializedObjectIdentifier& identifier) const;
    // Assigns an ID to an identity seen for the first time; 0 for file -1.
    int SerializedObjectIdentifierToInstanceID(const SerializedObjectIdentifier& identifier);
    // Removed IDs are appended in increasing order of local identifier.
    void RemoveFileIndex(int fileIndex, std::vector<int>& removedInstanceIDs);
    void RemoveInstanceID(int instanceID);
    // Adds the IDs of that file whose objects are in the instance-ID table.
    void GetLoadedInstanceIDsOfFile(int fileIndex, std::set<int>& instanceIDs) const;

    int GetHighestInstanceID() const { return m_HighestInstanceID; }
    void SetHighestInstanceID(int instanceID) { m_HighestInstanceID = instanceID; }

    // The preallocated range [first, last] of one file; fileIndex -1 is none.
    void SetPreallocatedRange(int firstInstanceID, int lastInstanceID, int fileIndex);
    void ResetPreallocatedRange() { SetPreallocatedRange(0, 0, -1); }
    bool HasPreallocatedRange() const { return m_RangeFileIndex != -1; }
    bool IsInPreallocatedRange(int instanceID) const;
    int GetRangeFirstInstanceID() const { return m_RangeFirst; }
    int GetRangeLastInstanceID() const { return m_RangeLast; }

    std::size_t size() const { return m_IDToIdentifier.size(); }

private:
    using IdentifierToID = std::map<SerializedObjectIdentifier, int, std::less<>,
                                    PoolAllocator<std::pair<const SerializedObjectIdentifier, int>>>;
    using IDToIdentifier = std::map<int, SerializedObjectIdentifier, std::less<>,
                                    PoolAllocator<std::pair<const int, SerializedObjectIdentifier>>>;

    std::pair<IdentifierToID::const_iterator, IdentifierToID::const_iterator> FileRun(int fileIndex) const;

    // Declared first so that it outlives both maps.
    MemoryPool m_NodePool;
    IdentifierToID m_IdentifierToID;
    IDToIdentifier m_IDToIdentifier;
    int m_HighestInstanceID = 0;
    int m_RangeFirst = 0;
    int m_RangeLast = 0;
    int m_RangeFileIndex = -1;
};
