#include "ScriptAPI/Core/TransformChildList.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
TransformChildList TransformChildList::s_Kept[1u << kSlotBits];
const char TransformChildList::s_NoOwner = 0;

void TransformChildList::ResetStatics()
{
    for (TransformChildList& kept : s_Kept)
        kept = TransformChildList();
}

const TransformChildList& TransformChildList::Read(Transform* transform)
{
    TransformChildList& kept = SlotOf(transform);
    kept.m_Owner = &s_NoOwner;  // nothing kept if the call raises
    // Filled apart from the slot: making a child's wrapper may, in principle,
    // run code that reads another list into the same slot meanwhile.
    std::vector<Transform*> children = std::move(kept.m_Children);
    // Read at the epoch before the call: making the children's wrappers
    // moves nothing, and a list read across a move is read again next time.
    const uint32_t epoch = Transform::GetHierarchyEpoch();
    children.resize(children.capacity());
    for (;;)
    {
        const int32_t count = TransformCalls::getChildren(transform, children.data(), int32_t(children.size()));
        const bool fitted = size_t(count) <= children.size();
        children.resize(size_t(count));
        if (fitted)
            break;
    }
    kept.m_Children = std::move(children);
    kept.m_Owner = transform;
    kept.m_OwnerID = transform->GetInstanceID();
    kept.m_Epoch = epoch;
    return kept;
}
} // namespace DivivUvozev
