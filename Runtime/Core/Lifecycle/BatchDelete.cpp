#include "Runtime/Core/Lifecycle/BatchDelete.h"

#include <unordered_set>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentObjectSource.h"

void CreateBatchDelete(BatchDelete& batch, int count)
{
    batch.entries.clear();
    batch.entries.reserve(count > 0 ? size_t(count) : 0);
}

void AddToBatchDelete(Object* object, BatchDelete& batch)
{
    if (object != nullptr && object->IsPersistent())
        if (PersistentObjectSource* source = GetPersistentObjectSource())
            source->MakeObjectUnpersistent(object->GetInstanceID(), true);
    // Script code run between counting and collecting may have added
    // components; the array grows rather than lose them.
    if (!batch.entries.push_back(object))
        ErrorString("Could not collect an object for deletion: out of memory", object ? object->GetInstanceID() : 0);
}

void CommitBatchDelete(BatchDelete& batch)
{
    {
        ObjectCreationLock lock;
        // Objects of a batch lie anywhere: each is asked for a few entries
        // before its turn, so its cache misses overlap the work before it.
        constexpr size_t kPrefetchDistance = 16;
        const size_t count = batch.entries.size();
        for (size_t i = 0; i < count; ++i)
        {
            if (i + kPrefetchDistance < count)
                __builtin_prefetch(batch.entries[i + kPrefetchDistance]);
            Object* object = batch.entries[i];
            if (object == nullptr)
                continue;
            Object::PrepareDelete(object);
            Object::DestroyAndFree(object);
        }
    }
    batch.entries.clear_dealloc();
}

void DestroyObjectsByInstanceIDs(const int* instanceIDs, int count)
{
    BatchDelete batch;
    CreateBatchDelete(batch, count);
    // An ID listed twice is deleted once.
    std::unordered_set<int> seen;
    for (int i = 0; i < count; ++i)
        batch.entries.push_back(seen.insert(instanceIDs[i]).second ? Object::IDToPointer(instanceIDs[i]) : nullptr);
    CommitBatchDelete(batch);
}
