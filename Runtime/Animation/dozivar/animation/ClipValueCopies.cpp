#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"

namespace dozivar
{
namespace
{
struct CopyListBuilder
{
    ClipValueCopy* copies;
    std::uint32_t capacity;
    std::uint32_t count = 0;

    // One type's values that have a curve, from the samples at that curve.
    template<class T>
    bool AddType(std::uint32_t n, const std::int16_t* indices, const float* curves, T* to, ClipValueCopyKind kind)
    {
        for (std::uint32_t i = 0; indices != nullptr && i < n; ++i)
        {
            if (indices[i] == -1)
                continue;
            if (count == capacity)
                return false;
            copies[count++] = ClipValueCopy{curves + indices[i], &to[i], kind};
        }
        return true;
    }
};
} // namespace

bool BuildClipValueCopies(const ClipBinding& binding, const ClipOutput& samples, ValueArray& destination,
                          ClipValueCopy* copies, std::uint32_t capacity, std::uint32_t& count)
{
    count = 0;
    if (destination.m_IntCount != 0)
        return false;
    const float* curves = samples.m_Values.Get();
    CopyListBuilder list{copies, capacity};
    const bool built =
        list.AddType(destination.m_PositionCount, binding.m_PositionIndices, curves, destination.m_PositionValues.Get(),
                     ClipValueCopyKind::ThreeZero) &&
        list.AddType(destination.m_QuaternionCount, binding.m_QuaternionIndices, curves,
                     destination.m_QuaternionValues.Get(), ClipValueCopyKind::Four) &&
        list.AddType(destination.m_ScaleCount, binding.m_ScaleIndices, curves, destination.m_ScaleValues.Get(),
                     ClipValueCopyKind::ThreeOne) &&
        list.AddType(destination.m_FloatCount, binding.m_FloatIndices, curves, destination.m_FloatValues.Get(),
                     ClipValueCopyKind::Float);
    if (built)
        count = list.count;
    return built;
}

void RunClipValueCopies(const ClipValueCopy* copies, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const ClipValueCopy& copy = copies[i];
        const float* from = copy.m_From;
        switch (copy.m_Kind)
        {
        case ClipValueCopyKind::Float:
            *static_cast<float*>(copy.m_To) = from[0];
            break;
        case ClipValueCopyKind::ThreeZero:
            *static_cast<float4*>(copy.m_To) = float4(from[0], from[1], from[2], 0);
            break;
        case ClipValueCopyKind::ThreeOne:
            *static_cast<float4*>(copy.m_To) = float4(from[0], from[1], from[2], 1.0f);
            break;
        case ClipValueCopyKind::Four:
            *static_cast<float4*>(copy.m_To) = float4(from[0], from[1], from[2], from[3]);
            break;
        }
    }
}
} // namespace dozivar
