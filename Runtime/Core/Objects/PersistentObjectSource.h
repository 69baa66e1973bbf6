#pragma once
// What the object model asks of the persistent manager. Until one is
// installed, nothing is loaded: unknown IDs answer null and are unavailable.
// File-relative pointer conversion is the serializer's PPtrFileRemapper.
class Object;

class PersistentObjectSource
{
public:
    virtual ~PersistentObjectSource() = default;
    // Main thread: loads and wakes the object of a positive ID, or null.
    virtual Object* ReadObject(int instanceID) = 0;
    // Other threads: loads without waking.
    virtual Object* ReadObjectThreaded(int instanceID) = 0;
    // Queued, loaded on demand, or in a file that can be opened.
    virtual bool IsObjectAvailable(int instanceID) = 0;
    virtual void MakeObjectUnpersistent(int instanceID, bool destroyFileEntry) = 0;
};

// Installs the persistent manager (null uninstalls). Not owned.
void SetPersistentObjectSource(PersistentObjectSource* source);
PersistentObjectSource* GetPersistentObjectSource();

// None for ID 0 or a negative ID, else the persistent manager's load.
Object* ReadObjectFromPersistentManager(int instanceID);
// Loaded, or loadable: main thread as a PPtr, other threads under the mutex.
Object* InstanceIDToObjectThreadSafe(int instanceID);
bool IsObjectAvailable(int instanceID);
