#pragma once
// Turns serialized files into live objects on demand and back into file
// identities. Keeps the files by path (each with a dense file index), the
// per-file translation between a file's reference numbering and global file
// indices, the instance-ID remapper and the objects read on the loading
// thread until the main thread integrates them. One instance, reached
// through GetPersistentManager; the path table comes from the subclass.
//
// Lock order: persistent manager mutex, integration mutex, object mutex.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Serialize/LocalSerializedObjectIdentifier.h"
#include "Runtime/PersistentManager/ActivationQueue.h"
#include "Runtime/PersistentManager/FileIndexRemap.h"
#include "Runtime/PersistentManager/LoadProgress.h"
#include "Runtime/PersistentManager/Remapper.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AwakeFromLoadQueue;
class Object;
class SerializedFile;
struct ResourceImageSet;
class PersistentManagerHooks;

class PersistentManager
{
public:
    static constexpr int kFileCacheBlockSize = 7168;

    struct FileSlot
    {
        SerializedFile* file = nullptr; // owned
        ResourceImageSet* resourceImages = nullptr; // owned, lives as long as the file
        std::int32_t highestLocalIdentifier = 0;
    };

    explicit PersistentManager(int cacheBlockCount);
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // The path table: file index of a path (-1 when absent and not created).
    virtual int InsertPathName(const EngineString& path, bool create) = 0;
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string PathIndexToPathName(int fileIndex) = 0;
    virtual EngineString PathIndexToEngineString(int fileIndex) = 0;

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }
    Mutex& GetMutex() { return m_Mutex; }

    // Files. GetSerializedFile and RemapToAbsolutePath need the mutex held.
    SerializedFile* GetSerializedFile(const std::string& path);
    bool IsFileLoaded(const std::string& path);
    bool LoadFileFromMemory(const std::string& path, unsigned char* const* blocks, std::size_t blockCount,
                            std::size_t offset, std::size_t length);
    void UnloadFile(const std::string& path);
    void UnloadUnusedSerializedFiles();
    bool IsFileLoadedFromMemory(const std::string& path);
    void SetPathRemap(const std::string& path, const std::string& target);
    std::string RemapToAbsolutePath(const std::string& path) const;

    // Objects by instance ID.
    Object* ReadObject(int instanceID);
    bool ReloadFromDisk(Object& object);
    void MakeObjectUnpersistent(int instanceID, bool destroyFileEntry);
    void DestroyFromFile(int instanceID); // caller holds the mutex
    bool IsObjectAvailable(int instanceID);

    // Objects by path.
    int GetInstanceIDFromPathAndFileID(const std::string& path, std::int32_t localIdentifier);
    int GetClassIDFromPathAndFileID(const std::string& path, std::int32_t localIdentifier);
    bool RemoveInstanceIDsOfPath(const std::string& path);
    void GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int>& instanceIDs);

    // Reference translation relative to the active file (caller holds the mutex).
    int LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier);
    LocalSerializedObjectIdentifier InstanceIDToLocalSerializedObjectIdentifier(int instanceID);
    void PushActiveFile(int fileIndex) { m_ActiveFiles.push_back(fileIndex); }
    void PopActiveFile() { m_ActiveFiles.pop_back(); }

    // Objects loaded or created after this get IDs beyond +-10000.
    void SkipReservedInstanceIDs();
    Remapper& GetRemapper() { return *m_Remapper; }
    // The slot's file, opened on demand (null when it cannot be); caller holds the mutex.
    SerializedFile* GetFileSlot(int fileIndex);
    std::size_t GetFileSlotCount() const { return m_Slots.size(); }
    const FileIndexRemap& GetLocalToGlobal(int fileIndex) const { return m_LocalToGlobal[fileIndex]; }

    // Loading thread (ThreadedLoading.cpp). The batches hold the mutex throughout.
    void LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress);
    int LoadWholeFileThreaded(const std::string& path, const std::int32_t* localIdentifiers, int* instanceIDs, int count,
                              bool preallocate, LoadProgress* progress);
    Object* ReadObjectThreaded(int instanceID);
    void MoveQueuedObjectsToAwakeQueue(AwakeFromLoadQueue& queue);
    void AllowIntegrationAndWait();

    // Main thread.
    void IntegrateQueuedObjects(float budgetSeconds);
    void IntegrateAllQueuedObjects();
    Object* ActivateQueuedObject(int instanceID); // caller holds the mutex
    static void WakeAwakeFromLoadQueue(AwakeFromLoadQueue& queue);

    // Any thread.
    Object* FindQueuedObject(int instanceID);
    bool IsQueuedOrLoadedOnDemand(int instanceID);
    bool HasQueuedObjects();

protected:
    void AddFileSlot();

private:
    void CloseFileSlot(int fileIndex);
    void DestroyQueuedObjects();
    void CloseFileAndRemaps(int fileIndex);
    void BuildFileIndexRemaps(int fileIndex);
    bool IsKnownOpenFile(const std::string& path, int& fileIndex);
    void ReadAndWake(int fileIndex, const SerializedObjectIdentifier& identity, int instanceID, Object*& object);

    // Threaded loading internals.
    ActivationQueue::Entries::iterator AddToActivationQueue(int instanceID);
    void ZeroLoadedInstanceIDs(int* instanceIDs, int count);
    bool FitsPreallocatedRange(const std::vector<std::int32_t>& locals) const;
    void AssignWholeFileIDs(int fileIndex, const std::vector<std::int32_t>& locals, int* instanceIDs, bool preallocate);
    // Registers and wakes a read object; lets go of the integration lock first.
    void FinishActivation(int instanceID, Object* object, std::unique_lock<Mutex>& integration);
    // Reads into the entry and marks it completed; returns the object read.
    Object* ReadQueuedObject(ActivationQueue::Entries::iterator entry, std::int32_t localIdentifier, bool persistent,
                             LoadProgress* progress);
    bool IsLoadedOnDemand(int instanceID);
    void EndBatch();

    std::vector<FileSlot> m_Slots;
    std::vector<FileIndexRemap> m_GlobalToLocal;
    std::vector<FileIndexRemap> m_LocalToGlobal;
    std::unique_ptr<Remapper> m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemaps; // sorted case-insensitively
    int m_CacheBlockCount;
    std::deque<int> m_ActiveFiles;
    std::set<std::string> m_MemoryLoadedPaths;
    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_MemorySetMutex;
    ActivationQueue m_Queue;
    std::unique_ptr<PersistentManagerHooks> m_Hooks;
};

// The one instance (null before InitPathNamePersistentManager and after clean-up).
PersistentManager* GetPersistentManager();
void SetPersistentManager(PersistentManager* manager);

bool IsBuiltinResourceFilePath(const std::string& path);
