#pragma once
// The draw order of a canvas's last batch rebuild and what it was worked out
// from: each element's kind, owner, rect and whether it is drawn at all. A
// rebuild whose elements repeat those (only vertices or colours changed)
// takes the order again instead of working it out; the order depends on
// nothing else, so it is the one working it out would give.
#include <cstdint>
#include <vector>

#include "Runtime/UI/CanvasBatch.h"

namespace UI
{
class DrawOrderMemo
{
public:
    // As DrawOrdered: the elements in draw order, `n` receiving how many.
    const BatchElement* Ordered(const BatchElement* elements, int count, std::vector<BatchElement>& scratch, int& n);

private:
    struct Inputs
    {
        int material, texture, ownerIndex;
        Rectf rect;
        std::uint32_t flags; // kNoVertices | kNested
    };
    static constexpr std::uint32_t kNoVertices = 1, kNested = 2;
    static Inputs InputsOf(const BatchElement& element);
    [[gnu::always_inline]] static inline bool Matches(const Inputs& kept, const BatchElement& element);
    bool Repeats(const BatchElement* elements, int count) const;

    std::vector<Inputs> m_Inputs;
    std::vector<int> m_Order;
    bool m_Own = true;
    bool m_Has = false;
};
} // namespace UI
