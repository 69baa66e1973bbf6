#pragma once
// Process-wide registry of renamed serialized fields: (class name, current
// field name) -> the field's old names. Names are the callers' constant
// strings and must outlive the registry. Reading goes by field order, so
// the registry is informational.
#include "Runtime/Core/Memory/StlAllocator.h"

#include <set>

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* newFieldName);

struct CStringLess
{
    bool operator()(const char* a, const char* b) const;
};
using FieldRenameSet = std::set<const char*, CStringLess, StlAllocator<const char*, kMemSerialization>>;

// The old names registered for (className, newFieldName), or null.
const FieldRenameSet* FindOldFieldNames(const char* className, const char* newFieldName);
