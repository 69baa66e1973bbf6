/*
 * Holds the process-wide pointer to the installed source and routes instance-ID lookups to it. The
 * thread-safe lookup picks its path by thread: the main thread resolves through PPtr, while other
 * threads check the loaded objects under the object mutex and then ask the source to load.
 */
#include "Runtime/Core/Objects/PersistentObjectSource.h"

#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/PPtr.h"

namespace
{
PersistentObjectSource* gSource = nullptr;
}

void SetPersistentObjectSource(PersistentObjectSource* source) { gSource = source; }
PersistentObjectSource* GetPersistentObjectSource() { return gSource; }

Object* ReadObjectFromPersistentManager(int instanceID)
{
    if (instanceID <= 0 || gSource == nullptr)
        return nullptr;
    return gSource->ReadObject(instanceID);
}

Object* InstanceIDToObjectThreadSafe(int instanceID)
{
    if (Thread::CurrentThreadIsMainThread())
        return PPtr<Object>(instanceID);
    {
        MutexLock lock(GetObjectMutex());
        if (Object* object = Object::IDToPointer(instanceID))
            return object;
    }
    // Released first: loading takes the persistent manager's mutex, which
    // ranks above the object mutex.
    if (instanceID <= 0 || gSource == nullptr)
        return nullptr;
    return gSource->ReadObjectThreaded(instanceID);
}

bool IsObjectAvailable(int instanceID)
{
    // A loaded object is available whatever the sign of its ID. Otherwise only 0 is ruled out
    // here, so a negative ID still reaches the source.
    if (Object::IDToPointer(instanceID) != nullptr)
        return true;
    return instanceID != 0 && gSource != nullptr && gSource->IsObjectAvailable(instanceID);
}
