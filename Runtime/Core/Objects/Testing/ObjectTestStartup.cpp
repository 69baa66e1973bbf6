/*
 * Brings the class system up for a test process, finds and destroys leftover objects, and takes
 * the system down again. Start and stop are paired by one flag, and start also picks the destroy
 * function that the later clean-ups use. Snapshots are sorted ID lists, and one taken earlier can
 * be handed back as the set to keep.
 */
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

#include <algorithm>

#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"

namespace
{
bool gStarted = false;
void (*gDestroyObject)(Object*) = &DestroySingleObject;
} // namespace

void StartObjectTestEnvironment(const ObjectTestStartup& startup)
{
    if (gStarted)
        return;
    gStarted = true;
    gDestroyObject = startup.destroyObject ? startup.destroyObject : &DestroySingleObject;
    Thread::SetMainThreadID();
    Object::StaticInitialize();
    // Must precede RegisterAllClasses: once the registry is built, further implementations are
    // refused.
    for (const ClassImplementation& implementation : startup.classes)
        RegisterClassImplementation(implementation);
    RegisterAllClasses();
    Object::InitializeAllClasses();
    if (startup.afterInitializeAllClasses)
        startup.afterInitializeAllClasses();
    ManagerContextInitializeClasses();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    if (startup.afterCallInitializeClass)
        startup.afterCallInitializeClass();
}

std::vector<int> SnapshotLoadedObjects()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(Object::kClassID, &ids, true);
    // Objects of classes outside the matrix are not found by the query.
    if (InstanceIDToObjectMap* table = GetInstanceIDToObjectMap())
        if (ids.size() != table->size())
        {
            // A size mismatch means the query missed some objects, so its result is dropped and
            // the whole table is listed instead.
            ids.clear();
            for (const auto& entry : *table)
                ids.push_back(entry.first);
            // DestroyObjectsNotIn does a binary search in such a list, which needs ascending
            // order.
            std::sort(ids.begin(), ids.end());
        }
    return ids;
}

void DestroyObjectsNotIn(const std::vector<int>& keep)
{
    // Newest first; each ID is looked up again since a destruction may take
    // other objects with it.
    for (int id : SnapshotLoadedObjects())
        if (!std::binary_search(keep.begin(), keep.end(), id))
            if (Object* object = Object::IDToPointer(id))
                gDestroyObject(object);
}

void StopObjectTestEnvironment()
{
    if (!gStarted)
        return;
    // An empty keep list destroys everything, while the classes those objects belong to are still
    // registered.
    DestroyObjectsNotIn({});
    Object::CleanupAllClasses();
    ClearClassImplementations();
    Object::StaticDestroy();
    gStarted = false;
}
