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

    bool Add(const float* from, void* to, ClipValueCopyKind kind)
    {
        if (count == capacity)
            return false;
        copies[count++] = ClipValueCopy{from, to, kind};
        return true;
    }

    // One type's values: from the samples at their curve, else the defaults.
    template<class T>
    bool AddType(std::uint32_t n, const std::int16_t* indices, const float* curves, const T* defaults, T* to,
                 ClipValueCopyKind sampledKind, ClipValueCopyKind defaultKind)
    {
        for (std::uint32_t i = 0; i < n; ++i)
        {
            const std::int32_t curve = indices != nullptr ? indices[i] : -1;
            const bool added = curve == -1 ? Add(reinterpret_cast<const float*>(&defaults[i]), &to[i], defaultKind)
                                           : Add(curves + curve, &to[i], sampledKind);
            if (!added)
                return false;
        }
        return true;
    }
};
} // namespace

bool BuildClipValueCopies(const ValueArray& defaults, const ClipBinding& binding, const ClipOutput& samples,
                          ValueArray& destination, ClipValueCopy* copies, std::uint32_t capacity,
                          std::uint32_t& count)
{
    count = 0;
    if (destination.m_IntCount != 0)
        return false;
    const float* curves = samples.m_Values.Get();
    CopyListBuilder list{copies, capacity};
    const bool built =
        list.AddType(destination.m_PositionCount, binding.m_PositionIndices, curves, defaults.m_PositionValues.Get(),
                     destination.m_PositionValues.Get(), ClipValueCopyKind::ThreeZero, ClipValueCopyKind::Four) &&
        list.AddType(destination.m_QuaternionCount, binding.m_QuaternionIndices, curves,
                     defaults.m_QuaternionValues.Get(), destination.m_QuaternionValues.Get(), ClipValueCopyKind::Four,
                     ClipValueCopyKind::Four) &&
        list.AddType(destination.m_ScaleCount, binding.m_ScaleIndices, curves, defaults.m_ScaleValues.Get(),
                     destination.m_ScaleValues.Get(), ClipValueCopyKind::ThreeOne, ClipValueCopyKind::Four) &&
        list.AddType(destination.m_FloatCount, binding.m_FloatIndices, curves, defaults.m_FloatValues.Get(),
                     destination.m_FloatValues.Get(), ClipValueCopyKind::Float, ClipValueCopyKind::Float);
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
