#pragma once
// Gathers every object reachable from a root through strong references
// (meta flag 0x40) into a set of instance IDs. The walk keeps its own work
// list instead of recursing, so long reference chains cannot exhaust the
// stack; each object is visited once, which also ends cycles.
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"

#include <set>
#include <vector>

class Object;

class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    static constexpr TransferMetaFlags kStrongPPtrMetaFlag = 0x40;

    explicit IDCollectorFunctor(std::set<int>& collected) : m_Collected(&collected) {}

    // Never rewrites a reference: answers the ID it was given.
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override;

private:
    void VisitPending();

    std::set<int>* m_Collected;
    std::vector<Object*> m_Pending;
    bool m_Visiting = false;
};

// Adds the object and everything it keeps alive through strong references.
void CollectPPtrs(Object& object, std::set<int>& collected);
