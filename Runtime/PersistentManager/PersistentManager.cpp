/*
 * Opens serialized files on demand, closes them again and keeps the tables that tie their
 * reference numbering to global file indices. A path becomes an index through the subclass, and
 * GetFileSlot turns the index into an open file after applying any path remap. Opening a file ends
 * with building its two translation tables; unloading it clears them but leaves the index valid.
 * The main mutex guards the slots and is taken again by nested calls, so it has to be re-entrant.
 * A separate mutex guards the set of paths loaded from memory.
 */
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Base/Assert.h"

#include "Runtime/Base/File.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Files/ResourceImageLoading.h"
#include "Runtime/PersistentManager/PersistentManagerHooks.h"
#include "Runtime/SerializedFile/SerializedFile.h"

#include <algorithm>
#include <new>

namespace
{
PersistentManager* gPersistentManager = nullptr;

constexpr std::uint32_t kFromMemoryOption = 0x100;
constexpr std::uint32_t kBuiltinOption = 0x1000000;

// Must order entries exactly as m_PathRemaps is sorted, ignoring case, or the binary searches miss
// entries.
bool RemapLess(const std::pair<std::string, std::string>& entry, const std::string& path)
{
    return StrICmp(entry.first, path) < 0;
}
} // namespace

PersistentManager* GetPersistentManager() { return gPersistentManager; }
void SetPersistentManager(PersistentManager* manager) { gPersistentManager = manager; }

// The whole path has to match apart from case; a longer path that ends in one of these names is
// not built in.
bool IsBuiltinResourceFilePath(const std::string& path)
{
    return StrICmp(path, "library/ruvov default resources") == 0 || StrICmp(path, "library/ruvov_web_old") == 0 ||
           StrICmp(path, "library/ruvov editor resources") == 0;
}

// The hooks receive *this before the subclass part exists, so their constructor may store the
// reference but must not call the virtual path functions.
PersistentManager::PersistentManager(int cacheBlockCount)
    : m_Remapper(std::make_unique<Remapper>()), m_CacheBlockCount(cacheBlockCount),
      m_Hooks(std::make_unique<PersistentManagerHooks>(*this))
{
}

PersistentManager::~PersistentManager()
{
    // Uninstalls the hooks before anything is torn down, so a pointer miss can no longer start a
    // load through this manager.
    m_Hooks.reset();
    MutexLock lock(m_Mutex);
    DestroyQueuedObjects();
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
        CloseFileSlot(int(i));
    m_Remapper.reset();
}

void PersistentManager::DestroyQueuedObjects()
{
    // Read but never integrated: nothing else knows these objects.
    MutexLock integrationLock(m_IntegrationMutex);
    for (ActivationEntry& entry : m_Queue.entries)
        if (entry.object != nullptr)
        {
            {
                // The creation lock covers just the preparation and is released before the object
                // is destroyed.
                ObjectCreationLock lock;
                Object::PrepareDelete(entry.object);
            }
            Object::DestroyAndFree(entry.object);
        }
    m_Queue.entries.clear();
    m_Queue.map.clear();
}

void PersistentManager::AddFileSlot()
{
    m_Slots.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// The file goes before its resource images because it was opened with their group. A null file
// marks the slot closed, while highestLocalIdentifier survives for the next opening.
void PersistentManager::CloseFileSlot(int fileIndex)
{
    FileSlot& slot = m_Slots[fileIndex];
    DeleteWithLabel(slot.file, kMemSerialization);
    delete slot.resourceImages;
    slot.file = nullptr;
    slot.resourceImages = nullptr;
}

// The index and path stay, so the file can be reopened under the same number. The tables are
// dropped because opening rebuilds them from the external references found then.
void PersistentManager::CloseFileAndRemaps(int fileIndex)
{
    CloseFileSlot(fileIndex);
    m_GlobalToLocal[fileIndex].clear();
    m_LocalToGlobal[fileIndex].clear();
}

// Returns null for an index out of range, a path without a file or a file that fails to
// initialize. No failure is remembered, so a later call tries again.
SerializedFile* PersistentManager::GetFileSlot(int fileIndex)
{
    RUVOV_ASSERT(m_Mutex.IsHeldByCurrentThread());
    if (fileIndex < 0 || std::size_t(fileIndex) >= m_Slots.size())
        return nullptr;
    if (m_Slots[fileIndex].file != nullptr)
        return m_Slots[fileIndex].file;

    const std::string path = PathIndexToPathName(fileIndex);
    if (path.empty())
        return nullptr;
    const std::string real = RemapToAbsolutePath(path);
    if (!IsFileCreated(real))
        return nullptr; // missing files are silent and tried again next time

    SerializedFile* file = new (kMemSerialization, true, kDefaultMemoryAlignment, __FILE__, __LINE__) SerializedFile();
    if (file == nullptr)
        return nullptr;
    FileSlot& slot = m_Slots[fileIndex];
    slot.file = file;
    slot.resourceImages = new ResourceImageSet();
    LoadResourceImagesForFile(real, *slot.resourceImages);

    // Decided by the path before remapping, so a built-in file redirected elsewhere keeps its
    // option.
    const std::uint32_t options = IsBuiltinResourceFilePath(path) ? kBuiltinOption : 0;
    if (!file->InitializeRead(RemapToAbsolutePath(path), slot.resourceImages->GetGroup(), kFileCacheBlockSize,
                              m_CacheBlockCount, options, 0))
    {
        // Closing the slot is enough here, since the translation tables are filled after a
        // successful open.
        CloseFileSlot(fileIndex);
        return nullptr;
    }
    BuildFileIndexRemaps(fileIndex);
    return m_Slots[fileIndex].file; // the slots may have grown meanwhile
}

// Local numbers are the position in the external list plus one, because 0 means the file itself.
// If file 4 lists two externals with global indices 7 and 9, local 1 pairs with 7, 2 with 9 and 0
// with 4.
void PersistentManager::BuildFileIndexRemaps(int fileIndex)
{
    SerializedFile& file = *m_Slots[fileIndex].file;
    m_Slots[fileIndex].highestLocalIdentifier = std::max(m_Slots[fileIndex].highestLocalIdentifier, file.GetHighestID());
    const ExternalReferenceList& externals = file.GetExternalRefs();
    for (std::size_t i = 0; i < externals.size(); ++i)
    {
        // May add slots and so move m_Slots and both table vectors, which is why the tables are
        // indexed afresh after it.
        const int global = InsertPathName(EngineString(externals[i].path.c_str()), true);
        const int local = int(i) + 1;
        m_GlobalToLocal[fileIndex].Set(global, local);
        m_LocalToGlobal[fileIndex].Set(local, global);
    }
    m_GlobalToLocal[fileIndex].Set(fileIndex, 0);
    m_LocalToGlobal[fileIndex].Set(0, fileIndex);
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    RUVOV_ASSERT(m_Mutex.IsHeldByCurrentThread());
    return GetFileSlot(InsertPathName(path, true));
}

// Neither registers the path nor opens the file. An unknown path leaves fileIndex at -1, which the
// test must catch before indexing the slots.
bool PersistentManager::IsKnownOpenFile(const std::string& path, int& fileIndex)
{
    fileIndex = InsertPathName(path, false);
    return fileIndex != -1 && m_Slots[fileIndex].file != nullptr;
}

bool PersistentManager::IsFileLoaded(const std::string& path)
{
    MutexLock lock(m_Mutex);
    int fileIndex;
    return IsKnownOpenFile(path, fileIndex);
}

bool PersistentManager::LoadFileFromMemory(const std::string& path, unsigned char* const* blocks, std::size_t blockCount,
                                           std::size_t offset, std::size_t length)
{
    MutexLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, true);
    if (fileIndex == -1)
        return false;
    // A file left open here would leak; the new bytes replace it.
    if (m_Slots[fileIndex].file != nullptr)
        CloseFileAndRemaps(fileIndex);

    SerializedFile* file = new (kMemSerialization, true, kDefaultMemoryAlignment, __FILE__, __LINE__) SerializedFile();
    if (file == nullptr)
        return false;
    m_Slots[fileIndex].file = file;
    const std::uint32_t options = kFromMemoryOption | (IsBuiltinResourceFilePath(path) ? kBuiltinOption : 0);
    if (!file->InitializeMemoryBlocks(RemapToAbsolutePath(path), blocks, blockCount, length, offset, options))
    {
        CloseFileSlot(fileIndex);
        return false;
    }
    BuildFileIndexRemaps(fileIndex);
    // Taken inside the main mutex, never the other way round. IsFileLoadedFromMemory needs just
    // this one, so it does not wait for a batch holding the main mutex.
    MutexLock memoryLock(m_MemorySetMutex);
    m_MemoryLoadedPaths.insert(path);
    return true;
}

void PersistentManager::UnloadFile(const std::string& path)
{
    MutexLock lock(m_Mutex);
    int fileIndex;
    if (!IsKnownOpenFile(path, fileIndex))
        return;
    CloseFileAndRemaps(fileIndex);
    MutexLock memoryLock(m_MemorySetMutex);
    m_MemoryLoadedPaths.erase(path);
}

void PersistentManager::UnloadUnusedSerializedFiles()
{
    MutexLock lock(m_Mutex);
    int unloaded = 0;
    int kept = 0;
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        SerializedFile* file = m_Slots[i].file;
        if (file == nullptr)
            continue;
        // Files from memory stay open because GetFileSlot can reopen a file from its path but not
        // from the blocks once given. With five files open, two of them from memory, the log
        // reports 3 unloaded and 2 loaded.
        if (file->IsFromMemory())
        {
            ++kept;
            continue;
        }
        CloseFileAndRemaps(int(i));
        ++unloaded;
    }
    LogPrintf("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n", unloaded,
              kept, 0);
}

bool PersistentManager::IsFileLoadedFromMemory(const std::string& path)
{
    MutexLock lock(m_MemorySetMutex);
    return m_MemoryLoadedPaths.count(path) != 0;
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& target)
{
    // Gives either the matching entry or the place where a new one keeps the list sorted. An empty
    // target removes the entry.
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path, RemapLess);
    const bool found = it != m_PathRemaps.end() && StrICmp(it->first, path) == 0;
    if (target.empty())
    {
        if (found)
            m_PathRemaps.erase(it);
    }
    else if (!found)
        m_PathRemaps.insert(it, {path, target});
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& path) const
{
    auto it = std::lower_bound(m_PathRemaps.begin(), m_PathRemaps.end(), path, RemapLess);
    // A remap target is returned as it was given, without being made absolute.
    if (it != m_PathRemaps.end() && StrICmp(it->first, path) == 0)
        return it->second;
    return PathToAbsolutePath(path);
}

void PersistentManager::SkipReservedInstanceIDs()
{
    MutexLock lock(m_Mutex);
    // Raises the mark but never lowers it: 300 becomes 10000, while 25000 stays.
    m_Remapper->SetHighestInstanceID(std::max(m_Remapper->GetHighestInstanceID(), 10000));
    Object::ReserveLowRuntimeInstanceIDs();
}
