#include "Runtime/UI/DrawOrderMemo.h"

#include "Runtime/UI/CanvasDrawOrder.h"
#include "Runtime/UI/SameBits.h"

namespace UI
{
DrawOrderMemo::Inputs DrawOrderMemo::InputsOf(const BatchElement& e)
{
    return {e.material, e.texture, e.ownerIndex, e.rect, e.vertexCount == 0, e.isNestedCanvas};
}

bool DrawOrderMemo::Same(const Inputs& a, const Inputs& b)
{
    // The rect bit for bit: the overlap tests see exactly these values.
    return a.material == b.material && a.texture == b.texture && a.ownerIndex == b.ownerIndex &&
           a.noVertices == b.noVertices && a.nested == b.nested && SameBits(a.rect, b.rect);
}

bool DrawOrderMemo::Repeats(const BatchElement* elements, int count) const
{
    if (!m_Has || m_Inputs.size() != size_t(count > 0 ? count : 0))
        return false;
    for (int i = 0; i < count; ++i)
        if (!Same(m_Inputs[size_t(i)], InputsOf(elements[i])))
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
