#pragma once
// The table of engine classes and the start-up registration of all of them.
// Modules hand their real classes to RegisterClassImplementation before
// RegisterAllClasses runs; every row without a real class is registered as
// a placeholder (ID, name, base and abstract flag, no produce function), so
// IDs, names and derivation are complete while modules are still missing.
#include <span>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/EngineClassRows.h"

std::span<const ClassTableRow> GetEngineClassTable();
const ClassTableRow* FindEngineClassRow(int classID);

// A real class and its start-up callbacks.
struct ClassImplementation
{
    int classID = -1;
    ClassCallback registerClass = nullptr;
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
};

template<class T>
ClassImplementation MakeClassImplementation(ClassCallback initialize = nullptr, ClassCallback postInitialize = nullptr,
                                            ClassCallback cleanup = nullptr)
{
    return ClassImplementation{T::kClassID, &T::RegisterClass, initialize, postInitialize, cleanup};
}

// Declares a real class; must run before RegisterAllClasses. A second real
// class under one ID, or a late call, is an error and is ignored.
bool RegisterClassImplementation(const ClassImplementation& implementation);

// Records the callbacks of every class: real implementations where given,
// placeholder rows otherwise. Object::InitializeAllClasses then registers
// them and checks each real class against its row.
void RegisterAllClasses();

// Forgets the declared implementations (process shutdown and tests).
void ClearClassImplementations();
