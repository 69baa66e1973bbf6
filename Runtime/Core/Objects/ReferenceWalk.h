#pragma once
// A walk over the object graph through serialized references. Each visited
// object is transferred with a functor that sees its references; the policy
// (Follow) decides which of them lead to an object to visit next. The walk
// keeps its own work list instead of recursing, so long reference chains
// cannot exhaust the stack, and visits each object once, which ends cycles.
// References are never rewritten.
#include "Runtime/Core/Objects/InstanceIDSet.h"
#include "Runtime/Core/Serialize/GenerateIDFunctor.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"

#include <optional>
#include <set>
#include <vector>

class Object;

class ReferenceWalk : public GenerateIDFunctor
{
public:
    // `visited` holds the instance IDs seen so far; objects already in it are
    // not visited again, and every object the walk visits is added.
    explicit ReferenceWalk(std::set<int>& visited) : m_SharedVisited(&visited) {}
    // Keeps its own set: each object once per walker.
    ReferenceWalk() { m_OwnVisited.emplace(); }
    ReferenceWalk(const ReferenceWalk&) = delete;
    ReferenceWalk& operator=(const ReferenceWalk&) = delete;

    // Room for that many visited objects in the walker's own set.
    void ReserveVisited(size_t count)
    {
        if (m_OwnVisited)
            m_OwnVisited->Reserve(count);
    }
    // Visits the object, unless seen before, and everything it leads to.
    void Walk(Object& object);

    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) final;

protected:
    // The object a nonzero reference of Referrer() leads to, to be visited;
    // null to leave it. Called only for IDs not visited yet.
    virtual Object* Follow(int instanceID, TransferMetaFlags metaFlags) = 0;
    // The object whose references are being read.
    Object* Referrer() const { return m_Referrer; }

private:
    bool MarkVisited(int instanceID)
    {
        return m_SharedVisited != nullptr ? m_SharedVisited->insert(instanceID).second : m_OwnVisited->Insert(instanceID);
    }
    bool WasVisited(int instanceID) const
    {
        return m_SharedVisited != nullptr ? m_SharedVisited->contains(instanceID) : m_OwnVisited->Contains(instanceID);
    }

    // Made only by a walker without the caller's set: a walk per object
    // with a shared set should not pay for an empty table.
    std::optional<InstanceIDSet> m_OwnVisited;
    std::set<int>* m_SharedVisited = nullptr; // the caller's, when given
    std::vector<Object*> m_Pending;
    Object* m_Referrer = nullptr;
    // One transfer for every object the walker visits: making one allocates
    // its meta-flag stack, which cost more than reading a small object.
    PPtrRemapTransfer m_Transfer{kNoTransferInstructionFlags, false};
};
