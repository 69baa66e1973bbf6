/*
 * Frees loaded objects that nothing live refers to, by mark and sweep on the main thread.
 * UnloadUnusedAssetsImmediate runs four phases in a fixed order over one GarbageCollectorState:
 * record the objects and mark the roots, map instance IDs to records, follow references, delete
 * what stayed unmarked. The map and the mark stack hold record indices, so the records must not
 * move once the first phase is over. Native references arrive at Mark as instance IDs, and script
 * references come back through MarkWrappers. Scene game objects and transforms have no record, so
 * they are neither followed nor deleted.
 */
#include "Runtime/Loading/GarbageCollector.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Lifecycle/BatchDelete.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ScriptWrapperLink.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Scripting/ScriptingCycleCollection.h"
#include "Runtime/Scripting/ScriptingThreads.h"

#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <vector>

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// A record packs its class ID into the low 29 bits and two flags above them. A marked, persistent
// object of class 43 has the bits 0x6000002B: 0x2B for the class, 0x20000000 for the mark and
// 0x40000000 for persistence.
constexpr uint32_t kClassMask = 0x1FFFFFFF;
constexpr uint32_t kMarkedBit = 1u << 29;
constexpr uint32_t kPersistentBit = 1u << 30;
// Bounds the direct table: with the highest ID below 64,000 it takes at most 256,000 bytes of
// 4-byte indices. Beyond that, all IDs go to the hash table.
constexpr int kDirectTableLimit = 64000;
constexpr int kAssetBundleClassID = 142;

// The instance ID fills what would be padding after the word, so the
// mapping and the sweep need not touch the objects again.
struct ObjectRecord
{
    Object* object;
    uint32_t bits;
    int instanceID;
    int ClassID() const { return int(bits & kClassMask); }
    bool Marked() const { return (bits & kMarkedBit) != 0; }
};

// Classes that refer to no other object: marked, never followed. By exact
// class ID, not derivation.
bool IsLeafClass(int classID)
{
    // Asset bundles, class 142, are in this list and are roots too: a bundle survives, but does
    // not keep alive what it refers to.
    switch (classID)
    {
        case 27: case 28: case 43: case 78: case 84: case 89: case 94: case 115:
        case 117: case 142: case 147: case 149: case 150: case 158: case 171:
            return true;
        default:
            return false;
    }
}

struct GarbageCollectorState
{
    std::vector<ObjectRecord> records;
    std::vector<int> directTable; // instance ID -> record, -1 for none
    google::dense_hash_map<int, int, InstanceIDHash> hashTable;
    std::vector<int> markStack;

    // Zero and negative IDs answer false, and so does every ID while the table is empty, which is
    // how the hash table takes over without a separate switch.
    bool InDirectTable(int instanceID) const { return instanceID > 0 && size_t(instanceID) < directTable.size(); }

    int FindRecord(int instanceID) const
    {
        if (InDirectTable(instanceID))
            return directTable[instanceID];
        // -1 from either table means there is nothing to mark: the ID has no loaded object,
        // belongs to a scene game object or transform, or is a root that was marked before the
        // mapping was made.
        auto found = hashTable.find(instanceID);
        return found == hashTable.end() ? -1 : found->second;
    }

    // Accepts any ID, zero and unknown ones included. A record already marked is not pushed again,
    // so reference cycles end and each record enters the stack at most once.
    void Mark(int instanceID)
    {
        if (instanceID == 0)
            return;
        int index = FindRecord(instanceID);
        if (index < 0 || records[index].Marked())
            return;
        MarkRecord(index);
    }

    void MarkRecord(int index)
    {
        // The bit is set when the record is pushed, not when it is followed; otherwise a second
        // reference met in between would push it twice.
        records[index].bits |= kMarkedBit;
        if (!IsLeafClass(records[index].ClassID()))
            markStack.push_back(index);
    }
};

// Marks each instance ID a serialized-field walk reports.
class GenericSlowGarbageCollector final : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(GarbageCollectorState& state) : m_State(state) {}
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override
    {
        m_State.Mark(instanceID);
        // The functor's answer is the ID to use in place of the one found; handing back the same
        // ID asks for no change, so the walk only reports.
        return instanceID;
    }

private:
    GarbageCollectorState& m_State;
};

float MillisecondsSince(double start)
{
    return float((GetTimeSinceStartup() - start) * 1000.0);
}

// Whether the record is a root: scene components, asset bundles and what
// DontSave protects.
bool IsRoot(const Object& object, int classID, bool persistent)
{
    if (classID == kAssetBundleClassID)
        return true;
    // A component counts only when it is outside any file and attached to a game object. A
    // MonoBehaviour without a game object is no root here and has to be reached through a
    // reference, and so is a prefab's component.
    if (!persistent && object.IsDerivedFrom(Component::kClassID) &&
        static_cast<const Component&>(object).GetGameObjectInstanceID() != 0)
        return true;
    return (object.GetHideFlags() & kHideFlagsDontSave) != 0;
}

// How many records ahead the passes over objects ask for an object's memory:
// the table runs in hash order, so each object is a cache miss of its own.
constexpr size_t kPrefetchDistance = 16;

void PrefetchObject(const std::vector<ObjectRecord>& records, size_t index)
{
    // Near the end of the records the look-ahead runs past the last one; the check keeps it inside
    // the vector.
    if (index < records.size())
        __builtin_prefetch(records[index].object);
}

// One pass over the instance-ID table, then one over its objects: scene game
// objects and transforms are left out (never deleted here, references to
// them ignored), roots are marked as their records are made. The table
// pass reads no object, so the object pass can fetch ahead; it keeps the
// records in place, writing each kept one at or before the one it reads.
void FindLiveObjects(GarbageCollectorState& state)
{
    InstanceIDToObjectMap& table = *GetInstanceIDToObjectMap();
    std::vector<ObjectRecord>& records = state.records;
    records.reserve(table.size());
    // The table also holds entries for IDs whose object is not loaded; those get no record.
    for (const auto& [id, entry] : table)
        if (entry.object != nullptr)
            records.push_back({entry.object, 0, id});
    // A record is pushed at most once, so this capacity is enough for the entire marking and the
    // stack never reallocates.
    state.markStack.reserve(records.size());
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        PrefetchObject(records, i + kPrefetchDistance);
        Object* object = records[i].object;
        const int instanceID = records[i].instanceID;
        const int classID = object->GetClassID();
        const bool persistent = object->IsPersistent();
        // Skipping without advancing kept closes the gap: if record 1 of four is a scene
        // transform, record 2 moves to slot 1, record 3 to slot 2, and the final resize leaves
        // three.
        if (!persistent && (classID == GameObject::kClassID || classID == Transform::kClassID))
            continue;
        uint32_t bits = uint32_t(classID) & kClassMask;
        if (persistent)
            bits |= kPersistentBit;
        // Must come before MarkRecord, which reads the class ID from this slot and may push its
        // index. The index is final, since later records go to higher slots.
        records[kept] = {object, bits, instanceID};
        if (IsRoot(*object, classID, persistent))
            state.MarkRecord(int(kept));
        ++kept;
    }
    records.resize(kept);
}

void CreateObjectMapping(GarbageCollectorState& state)
{
    // Only unmarked records count. With IDs 12, 500 and -8 the direct table gets 501 entries and
    // the hash table room for 3 - 2 = 1. Were 500 instead 70,000, there would be no direct table
    // and all three would be hashed.
    int highest = 0;
    size_t unmarked = 0, positive = 0;
    for (const ObjectRecord& record : state.records)
    {
        if (record.Marked())
            continue;
        ++unmarked;
        if (record.instanceID > 0)
            ++positive;
        highest = std::max(highest, record.instanceID);
    }
    const bool direct = highest < kDirectTableLimit;
    if (direct)
        state.directTable.assign(size_t(highest) + 1, -1);
    // dense_hash_map needs its empty key before any other use, lookups included, so it is set even
    // when every ID fits the direct table.
    state.hashTable.set_empty_key(kInstanceIDEmptyKey);
    state.hashTable.set_deleted_key(kInstanceIDDeletedKey);
    // Sized once, so the inserts never rehash.
    state.hashTable.resize(direct ? unmarked - positive : unmarked);
    for (size_t i = 0; i < state.records.size(); ++i)
    {
        const ObjectRecord& record = state.records[i];
        // Roots are already marked and, unless leaves, on the stack, so a lookup that misses them
        // loses nothing.
        if (record.Marked())
            continue;
        if (state.InDirectTable(record.instanceID))
            state.directTable[record.instanceID] = int(i);
        else
            state.hashTable[record.instanceID] = int(i);
    }
}

// Callback for the script liveness walk. It turns script wrappers back into native objects and
// marks those, so they join the same stack as native references; a wrapper without a native object
// is passed over.
void MarkWrappers(System::Object** wrappers, int count, void* userData)
{
    auto& state = *static_cast<GarbageCollectorState*>(userData);
    auto getCachedPtr = GetScriptWrapperHooks().getCachedPtr;
    for (int i = 0; i < count; ++i)
        if (Object* object = getCachedPtr != nullptr ? getCachedPtr(wrappers[i]) : nullptr)
            state.Mark(object->GetInstanceID());
}

void FollowReferences(GarbageCollectorState& state, Object& object, int classID, ScriptRuntime::LivenessState* liveness,
                      PPtrRemapTransfer& transfer)
{
    // Game objects and transforms that get this far are persistent ones, such as a prefab's, since
    // scene ones have no record. Classes without a branch of their own report their references
    // through VirtualTransfer, unless they opt out of dependency tracking.
    if (classID == GameObject::kClassID)
    {
        for (auto& entry : static_cast<GameObject&>(object).GetComponentContainerInternal())
            state.Mark(entry.component.GetInstanceID());
    }
    else if (classID == Transform::kClassID)
    {
        Transform& transform = static_cast<Transform&>(object);
        // Links are followed both up and down, so reaching one transform of a prefab keeps its
        // entire hierarchy and the game objects on it.
        state.Mark(transform.GetGameObjectInstanceID());
        for (auto& child : transform.GetChildrenInternal())
            state.Mark(child.GetInstanceID());
        if (Transform* parent = transform.GetParent())
            state.Mark(parent->GetInstanceID());
    }
    else if (classID == MonoBehaviour::kClassID)
    {
        // A behaviour's serialized fields are not walked. Its game object and script are marked
        // directly, and what its fields refer to is found from the live script instance, which
        // covers fields that are not serialized as well.
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(object);
        state.Mark(behaviour.GetGameObjectInstanceID());
        state.Mark(behaviour.GetScript().GetInstanceID());
        if (liveness == nullptr)
            return;
        if (behaviour.GetInstance() != nullptr)
            ScriptingLivenessFromRoot(behaviour.GetInstance(), liveness);
        // A running coroutine's enumerator holds the objects its locals refer to.
        for (Coroutine* coroutine = FirstCoroutine(behaviour); coroutine != nullptr; coroutine = coroutine->next)
            if (coroutine->enumerator != nullptr)
                ScriptingLivenessFromRoot(coroutine->enumerator, liveness);
    }
    else if (!object.IgnoreInGarbageDependencyTracking())
        object.VirtualTransfer(transfer);
}

void MarkObjects(GarbageCollectorState& state)
{
    // Managers are marked here and not in IsRoot, so they need the ID mapping to be in place;
    // empty slots are skipped.
    const ManagerContext& context = GetManagerContext();
    for (Object* manager : context.m_Managers)
        if (manager != nullptr)
            state.Mark(manager->GetInstanceID());

    // Stays null when there is no MonoManager or no engine object class; marking then goes on
    // without following script instances.
    ScriptRuntime::LivenessState* liveness = nullptr;
    if (auto* mono = static_cast<MonoManager*>(GetManagerPtrFromContext(ManagerContext::kMonoManager)))
    {
        if (ScriptingClassPtr wrapperClass = mono->GetCommonClasses().engineObject)
        {
            liveness = ScriptingLivenessBegin(wrapperClass, int(state.records.size() * 2), MarkWrappers, &state);
            // Static script fields are roots as well. Walking them before the loop puts what they
            // refer to on the stack in time to be followed.
            ScriptingLivenessFromStatics(liveness);
        }
    }

    GenericSlowGarbageCollector functor(state);
    PPtrRemapTransfer transfer(0x2002000, false);
    // One transfer serves every object in the loop and calls back into the functor, which
    // therefore has to live as long as the loop runs.
    transfer.SetGenerateIDFunctor(&functor);
    while (!state.markStack.empty())
    {
        // Taken off before it is followed, because following pushes new indices onto the same
        // stack.
        int index = state.markStack.back();
        state.markStack.pop_back();
        // With 20 indices left this fetches the object of entry 4, which is 16 pops away if
        // nothing is pushed meanwhile. A wrong guess costs only a wasted fetch.
        if (state.markStack.size() >= kPrefetchDistance)
            PrefetchObject(state.records, size_t(state.markStack[state.markStack.size() - kPrefetchDistance]));
        FollowReferences(state, *state.records[index].object, state.records[index].ClassID(), liveness, transfer);
    }
    // Ended only after the stack is empty, since each MonoBehaviour followed in the loop uses this
    // state.
    if (liveness != nullptr)
        ScriptingLivenessEnd(liveness);
}

void DeleteObjects(GarbageCollectorState& state)
{
    std::vector<const ObjectRecord*> unmarked;
    std::vector<int> behaviours;
    unmarked.reserve(state.records.size());
    for (const ObjectRecord& record : state.records)
    {
        if (record.Marked())
            continue;
        // Pointers into the records stay good because the vector no longer changes. Behaviours are
        // kept by ID, as their objects may go while scripts run.
        unmarked.push_back(&record);
        if (record.ClassID() == MonoBehaviour::kClassID)
            behaviours.push_back(record.instanceID);
    }
    // All these calls come before the batch is deleted, so a script being disabled still finds the
    // other unused objects in place. Each ID is looked up afresh because an earlier call may have
    // destroyed a later behaviour.
    for (int id : behaviours)
        if (Object* object = Object::IDToPointer(id))
            static_cast<MonoBehaviour*>(object)->CallOnDisableForUnload();
    // By ID again when scripts ran: their calls above may have destroyed
    // some. Every ID comes once (one record per table entry), so no
    // duplicate check.
    BatchDelete batch;
    CreateBatchDelete(batch, int(unmarked.size()));
    for (const ObjectRecord* record : unmarked)
        batch.entries.push_back(behaviours.empty() ? record->object : Object::IDToPointer(record->instanceID));
    CommitBatchDelete(batch);
    if (PersistentManager* persistent = GetPersistentManager())
        persistent->UnloadUnusedSerializedFiles();
}

} // namespace

void UnloadUnusedAssetsImmediate()
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    InstanceIDToObjectMap* table = GetInstanceIDToObjectMap();
    // Without a table no object is registered, so there is nothing to collect or report.
    if (table == nullptr)
        return;
    // Script garbage cycles go first, so that the walk below sees only live script objects.
    ScriptingCollectCycles();
    // Taken after the cycle collection, so objects that go away there are not part of the reported
    // number.
    const size_t loadedBefore = table->size();
    const double start = GetTimeSinceStartup();
    GarbageCollectorState state;

    double phase = GetTimeSinceStartup();
    FindLiveObjects(state);
    const float findTime = MillisecondsSince(phase);

    phase = GetTimeSinceStartup();
    CreateObjectMapping(state);
    const float mappingTime = MillisecondsSince(phase);

    phase = GetTimeSinceStartup();
    MarkObjects(state);
    // Marking may only look at objects. One loaded during the walk would have no record, as the
    // records were made before it.
    if (table->size() != loadedBefore)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.");
    const float markTime = MillisecondsSince(phase);

    phase = GetTimeSinceStartup();
    DeleteObjects(state);
    const float deleteTime = MillisecondsSince(phase);

    // With 100,000 objects before and 50,000 now, the log says 50000 unloaded and 50000 loaded.
    // The difference also includes objects that scripts destroyed while being disabled.
    const size_t loadedNow = table->size();
    LogPrintf("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
              int(loadedBefore) - int(loadedNow), int(loadedNow));
    LogPrintf("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: %f ms)\n\n",
              MillisecondsSince(start), findTime, mappingTime, markTime, deleteTime);
}
