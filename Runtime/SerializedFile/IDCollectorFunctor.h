#pragma once
// Gathers every object reachable from a root through strong references
// (meta flag 0x40) into a set of instance IDs; objects not loaded yet are
// loaded from their files on the way.
#include "Runtime/Core/Objects/ReferenceWalk.h"

class IDCollectorFunctor final : public ReferenceWalk
{
public:
    static constexpr TransferMetaFlags kStrongPPtrMetaFlag = 0x40;

    explicit IDCollectorFunctor(std::set<int>& collected) : ReferenceWalk(collected) {}

private:
    Object* Follow(int instanceID, TransferMetaFlags metaFlags) override;
};

// Adds the object and everything it keeps alive through strong references.
void CollectPPtrs(Object& object, std::set<int>& collected);
