// The persistent manager's object operations: main-thread loads, reloads,
// detaching objects from their files, lookups by path and the translation
// of persistent pointers relative to the active file.
#include "Runtime/PersistentManager/PersistentManager.h"

#include "Runtime/Base/Assert.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/SerializedFile/SerializedFile.h"

// Needs the mutex held and the slot already opened by GetFileSlot, since the file is used without
// a null test. The object is passed in and out: ReadObject hands in null to receive a new one,
// ReloadFromDisk hands in the live object to be read over.
void PersistentManager::ReadAndWake(int fileIndex, const SerializedObjectIdentifier& identity, int instanceID, Object*& object)
{
    SerializedFile* file = m_Slots[fileIndex].file;
    // Pointers in the data are numbered relative to this file, so it has to be on top of the stack
    // during the read. It is popped before waking, so that nothing translated there is taken as
    // relative to it.
    PushActiveFile(fileIndex);
    file->ReadObject(identity.localIdentifierInFile, instanceID, kCreateObjectDefault, true, nullptr, object);
    PopActiveFile();
    if (object != nullptr)
        object->AwakeFromLoad(kDidLoadFromDisk);
}

Object* PersistentManager::ReadObject(int instanceID)
{
    // Only the main thread wakes objects. A reference followed while the
    // loading thread reads (a corrupt one may name an object of the very
    // file being read) gets the object read but not woken.
    if (!Thread::CurrentThreadIsMainThread())
        return ReadObjectThreaded(instanceID);
    MutexLock lock(m_Mutex);
    // Tried before the file: the loading thread may already have read this object, and a second
    // read would produce another one for the same ID.
    if (Object* queued = ActivateQueuedObject(instanceID))
        return queued;

    SerializedObjectIdentifier identity;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identity) || identity.serializedFileIndex == -1)
        return nullptr;
    // Called for its effect of opening the file; ReadAndWake then takes it straight from the slot.
    if (GetFileSlot(identity.serializedFileIndex) == nullptr)
        return nullptr;
    Object* object = nullptr;
    ReadAndWake(identity.serializedFileIndex, identity, instanceID, object);
    return object;
}

// The identity comes from the remapper, so an object never stored in a file, or already detached
// from it, is refused with an error. Otherwise the instance keeps its address and ID.
bool PersistentManager::ReloadFromDisk(Object& object)
{
    MutexLock lock(m_Mutex);
    SerializedObjectIdentifier identity;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), identity))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    if (identity.serializedFileIndex == -1 || GetFileSlot(identity.serializedFileIndex) == nullptr)
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    Object* target = &object;
    ReadAndWake(identity.serializedFileIndex, identity, object.GetInstanceID(), target);
    return true;
}

// A loaded object that is not persistent is left alone. An ID with no object in memory still loses
// its mapping and, if asked, its file entry.
void PersistentManager::MakeObjectUnpersistent(int instanceID, bool destroyFileEntry)
{
    Object* object = Object::IDToPointer(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    MutexLock lock(m_Mutex);
    // Has to come before the mapping is removed, because DestroyFromFile finds the file and local
    // identifier through it.
    if (destroyFileEntry)
        DestroyFromFile(instanceID);
    m_Remapper->RemoveInstanceID(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

void PersistentManager::DestroyFromFile(int instanceID)
{
    RUVOV_ASSERT(m_Mutex.IsHeldByCurrentThread());
    SerializedObjectIdentifier identity;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identity))
        return;
    if (SerializedFile* file = GetFileSlot(identity.serializedFileIndex))
        file->DestroyObject(identity.localIdentifierInFile);
}

// Answers without creating the object, asking the queue and on-demand loads first. The last resort
// may open the file to look up the entry and its class.
bool PersistentManager::IsObjectAvailable(int instanceID)
{
    MutexLock lock(m_Mutex);
    if (IsQueuedOrLoadedOnDemand(instanceID))
        return true;
    SerializedObjectIdentifier identity;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identity))
        return false;
    SerializedFile* file = GetFileSlot(identity.serializedFileIndex);
    if (file == nullptr || !file->IsAvailable(identity.localIdentifierInFile))
        return false;
    // An entry whose class is unknown or abstract counts as unavailable, as no instance of it
    // could be made.
    const Object::RTTI* rtti = Object::ClassIDToRTTI(file->GetClassID(identity.localIdentifierInFile));
    return rtti != nullptr && !rtti->isAbstract;
}

// Registers an unknown path, but neither opens the file nor checks that the object exists in it.
int PersistentManager::GetInstanceIDFromPathAndFileID(const std::string& path, std::int32_t localIdentifier)
{
    MutexLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, true);
    return m_Remapper->SerializedObjectIdentifierToInstanceID({fileIndex, localIdentifier});
}

// Returns -1 both when the file cannot be opened and when it has no such object.
int PersistentManager::GetClassIDFromPathAndFileID(const std::string& path, std::int32_t localIdentifier)
{
    MutexLock lock(m_Mutex);
    SerializedFile* file = GetSerializedFile(path);
    if (file == nullptr || !file->IsAvailable(localIdentifier))
        return -1;
    return file->GetClassID(localIdentifier);
}

bool PersistentManager::RemoveInstanceIDsOfPath(const std::string& path)
{
    MutexLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, false);
    if (fileIndex == -1)
        return false;
    // Required by the remapper call; the removed IDs are not used here. True means that the path
    // was known, even if this list stays empty.
    std::vector<int> removed;
    m_Remapper->RemoveFileIndex(fileIndex, removed);
    return true;
}

void PersistentManager::GetLoadedInstanceIDsAtPath(const std::string& path, std::set<int>& instanceIDs)
{
    MutexLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, false);
    // An unknown path leaves the caller's set as it was.
    if (fileIndex != -1)
        m_Remapper->GetLoadedInstanceIDsOfFile(fileIndex, instanceIDs);
}

// Returns 0, the null reference, for local identifier 0, without an active file or for an unlisted
// file number. With file 4 active, file number 0 means file 4 itself, and number 2 means whichever
// global index its table pairs with 2.
int PersistentManager::LocalSerializedObjectIdentifierToInstanceID(const LocalSerializedObjectIdentifier& identifier)
{
    if (identifier.localIdentifierInFile == 0 || m_ActiveFiles.empty())
        return 0;
    const int active = m_ActiveFiles.back();
    int global = active;
    if (identifier.localSerializedFileIndex != 0)
    {
        const std::int32_t* found = m_LocalToGlobal[active].Find(identifier.localSerializedFileIndex);
        if (found == nullptr)
            return 0;
        global = *found;
    }
    return m_Remapper->SerializedObjectIdentifierToInstanceID({global, identifier.localIdentifierInFile});
}

// The reverse translation, which may extend the active file's external list. An empty identifier
// results when the ID is 0 or unmapped, or no file is active.
LocalSerializedObjectIdentifier PersistentManager::InstanceIDToLocalSerializedObjectIdentifier(int instanceID)
{
    SerializedObjectIdentifier identity;
    if (instanceID == 0 || m_ActiveFiles.empty() || !m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identity))
        return {};
    const int active = m_ActiveFiles.back();
    // Also covers references within the active file, whose own index was paired with 0 when it was
    // opened.
    if (const std::int32_t* local = m_GlobalToLocal[active].Find(identity.serializedFileIndex))
        return {*local, identity.localIdentifierInFile};

    SerializedFile* file = m_Slots[active].file;
    if (file == nullptr)
        return {}; // nothing to add the reference to
    ExternalReference reference;
    reference.path = PathIndexToPathName(identity.serializedFileIndex);
    // Comparing the size before and after is how a failed append is noticed; the tables must not
    // name an entry that is not in the list.
    const std::size_t before = file->GetExternalRefs().size();
    file->AddExternalRef(reference);
    if (file->GetExternalRefs().size() == before)
        return {}; // the list could not grow
    // Follows the numbering used on opening: with three externals present, the new one becomes
    // local 4. Recording both directions lets the next reference to that file reuse it instead of
    // adding a duplicate.
    const int local = int(before) + 1;
    m_GlobalToLocal[active].Set(identity.serializedFileIndex, local);
    m_LocalToGlobal[active].Set(local, identity.serializedFileIndex);
    return {local, identity.localIdentifierInFile};
}
