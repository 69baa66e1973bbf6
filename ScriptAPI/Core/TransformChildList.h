#pragma once
// The children of recently asked transforms, each list read from the engine
// in one call. A group walking its children asks childCount and GetChild once
// per step, every pass; each answer is then a look-up here instead of a call
// into the engine. Lists are kept in a small table hashed by the wrapper's
// address, one transform a slot, as wrapper pointers: every child holds its
// wrapper while it lives, and no child can leave, move or die without moving
// the hierarchy epoch, so the pointers hold while the epoch stays.
// Main thread only, like the rest of the script API.
#include <cstdint>
#include <vector>

namespace DivivUvozev
{
class Transform;

class TransformChildList
{
public:
    // The kept list of transform when the hierarchy has not moved since it
    // was read; else read again. Raises as childCount does for a null or
    // destroyed transform: transform is not read before it matches a slot.
    static const TransformChildList& Of(Transform* transform);

    int32_t Count() const { return int32_t(m_Children.size()); }
    // index is within 0 to Count() - 1.
    Transform* operator[](int32_t index) const { return m_Children[size_t(index)]; }

    // Every slot empty, as a fresh image has them: a new run's wrappers and
    // epochs may take the numbers of the last run's.
    static void ResetStatics();

private:
    static constexpr int kSlotBits = 8;
    // Fibonacci hashing of the wrapper's address: the product's top bits
    // spread neighbouring objects over the slots.
    static TransformChildList& SlotOf(const Transform* transform)
    {
        return s_Kept[(uint64_t(reinterpret_cast<uintptr_t>(transform)) * 11400714819323198485ull) >> (64 - kSlotBits)];
    }
    [[gnu::noinline]] static const TransformChildList& Read(Transform* transform);

    static TransformChildList s_Kept[1u << kSlotBits];
    static const char s_NoOwner;

    // Never null, so a null transform never matches: an empty slot names s_NoOwner.
    const void* m_Owner = &s_NoOwner;
    int32_t m_OwnerID = 0;  // with the address: a new wrapper may reuse it
    uint32_t m_Epoch = 0;
    std::vector<Transform*> m_Children;
};
} // namespace DivivUvozev
