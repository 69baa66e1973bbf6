#include "ScriptAPI/Core/TransformChildList.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
TransformChildList TransformChildList::s_Kept[1u << kSlotBits];
const char TransformChildList::s_NoOwner = 0;

const TransformChildList& TransformChildList::Read(Transform* transform)
{
    TransformChildList& kept = SlotOf(transform);
    kept.m_Owner = &s_NoOwner;  // nothing kept if the call raises
    // Read at the epoch before the call: making the children's wrappers
    // moves nothing, and a list read across a move is read again next time.
    const uint32_t epoch = Transform::GetHierarchyEpoch();
    kept.m_Children.resize(kept.m_Children.capacity());
    for (;;)
    {
        const int32_t count = TransformCalls::getChildren(transform, kept.m_Children.data(), int32_t(kept.m_Children.size()));
        if (size_t(count) <= kept.m_Children.size())
        {
            kept.m_Children.resize(size_t(count));
            break;
        }
        kept.m_Children.resize(size_t(count));
    }
    kept.m_Owner = transform;
    kept.m_OwnerID = transform->GetInstanceID();
    kept.m_Epoch = epoch;
    return kept;
}
} // namespace DivivUvozev
