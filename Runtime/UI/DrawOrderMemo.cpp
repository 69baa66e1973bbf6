/*
 * Remembers the inputs of one draw order calculation with the index list it gave, and reuses that
 * list while the inputs repeat. Ordered asks Repeats, which checks each element against its kept
 * Inputs through Matches; one difference makes Ordered rebuild inputs and order together. The
 * result is still listed from the caller's current elements on each call, so changed vertices are
 * not served from the memo.
 */
#include "Runtime/UI/DrawOrderMemo.h"

#include <cstddef>

#include "Runtime/UI/CanvasDrawOrder.h"
#include "Runtime/UI/SameBits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UI
{
DrawOrderMemo::Inputs DrawOrderMemo::InputsOf(const BatchElement& e)
{
    // What counts is whether there are vertices, not how many: 4 becoming 8 keeps the flags, 4
    // becoming 0 sets kNoVertices and forces a new order.
    const std::uint32_t flags = (e.vertexCount == 0 ? kNoVertices : 0u) | (e.isNestedCanvas ? kNested : 0u);
    return {e.material, e.texture, e.ownerIndex, e.rect, flags};
}

bool DrawOrderMemo::Matches(const Inputs& kept, const BatchElement& e)
{
    // The three IDs side by side in both; the rect bit for bit: the overlap
    // tests see exactly these values.
    static_assert(offsetof(BatchElement, texture) == offsetof(BatchElement, material) + sizeof(int) &&
                  offsetof(BatchElement, ownerIndex) == offsetof(BatchElement, texture) + sizeof(int));
    static_assert(offsetof(Inputs, texture) == offsetof(Inputs, material) + sizeof(int) &&
                  offsetof(Inputs, ownerIndex) == offsetof(Inputs, texture) + sizeof(int));
    if (kept.flags != InputsOf(e).flags)
        return false;
#if defined(__SSE2__)
    // 16 bytes from each ID block (both are followed by more of their
    // struct), of which the first three lanes count.
    const auto load = [](const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); };
    const int ids = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(load(&kept.material), load(&e.material))));
    const int rect = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(load(&kept.rect), load(&e.rect))));
    // Mask 7 ignores the fourth lane, which on the kept side is already rect.x; the rect needs all
    // four lanes, hence 15.
    return (ids & 7) == 7 && rect == 15;
#else
    return kept.material == e.material && kept.texture == e.texture && kept.ownerIndex == e.ownerIndex &&
           SameBits(kept.rect, e.rect);
#endif
}

bool DrawOrderMemo::Repeats(const BatchElement* elements, int count) const
{
    // m_Has tells an empty list already worked out from no list at all; a negative count is taken
    // as 0.
    if (!m_Has || m_Inputs.size() != size_t(count > 0 ? count : 0))
        return false;
    for (int i = 0; i < count; ++i)
        if (!Matches(m_Inputs[size_t(i)], elements[i]))
            return false;
    return true;
}

const BatchElement* DrawOrderMemo::Ordered(const BatchElement* elements, int count, std::vector<BatchElement>& scratch,
                                           int& n)
{
    if (!Repeats(elements, count))
    {
        m_Inputs.clear();
        for (int i = 0; i < count; ++i)
            m_Inputs.push_back(InputsOf(elements[i]));
        m_Own = ComputeDrawOrderIndices(elements, count, m_Order);
        m_Has = true;
    }
    n = int(m_Order.size());
    return ListInOrder(elements, m_Order, m_Own, scratch);
}
} // namespace UI
