#pragma once
// The engine's class start-up for test processes, without the test framework
// (ObjectTestEnvironment.h adds the GoogleTest glue).
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"

struct ObjectTestStartup
{
    std::vector<ClassImplementation> classes; // the real classes under test
    void (*afterInitializeAllClasses)() = nullptr; // e.g. message numbering
    void (*afterCallInitializeClass)() = nullptr;  // e.g. the message matrix
    void (*destroyObject)(Object*) = nullptr;      // default DestroySingleObject
};

// Register, initialize (class maps, derivation matrix, manager context,
// class callbacks). Once per process; a second call does nothing.
void StartObjectTestEnvironment(const ObjectTestStartup& startup);
void StopObjectTestEnvironment();

// Instance IDs of every loaded object, ascending.
std::vector<int> SnapshotLoadedObjects();
// Destroys every loaded object whose ID is not in `keep` (sorted).
void DestroyObjectsNotIn(const std::vector<int>& keep);
