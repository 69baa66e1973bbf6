#pragma once
// Many objects deleted in one go under the object mutex, so the instance-ID
// table sees all removals of one hierarchy at once. Entries may be null.
#include "Runtime/Core/Memory/DynamicArray.h"

class Object;

struct BatchDelete
{
    DynamicArray<Object*> entries{kMemGarbageCollector};
};

// Room for `count` entries is reserved; more may be added.
void CreateBatchDelete(BatchDelete& batch, int count);
// A persistent object first leaves the persistent manager.
void AddToBatchDelete(Object* object, BatchDelete& batch);
// Prepares and frees every entry in order, then releases the entries.
void CommitBatchDelete(BatchDelete& batch);
// One batch of the objects loaded under the IDs (nothing is loaded).
void DestroyObjectsByInstanceIDs(const int* instanceIDs, int count);
