#pragma once
// Serialized form of a float curve: version 2; "m_Curve", a vector of
// "Keyframe" {time, value, inSlope, outSlope}; then the two wrap modes. A
// read replaces the keys and invalidates the evaluation caches. Curves hold
// no persistent pointers.
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstdint>
#include <vector>

template<>
struct SerializeTraits<Keyframe>
{
    static const char* GetTypeString() { return "Keyframe"; }
    template<class TransferFunction> static void Transfer(Keyframe& key, TransferFunction& transfer)
    {
        transfer.Transfer(key.time, "time");
        transfer.Transfer(key.value, "value");
        transfer.Transfer(key.inSlope, "inSlope");
        transfer.Transfer(key.outSlope, "outSlope");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 16;
};

template<>
struct SerializeTraits<AnimationCurve>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    template<class TransferFunction> static void Transfer(AnimationCurve& curve, TransferFunction& transfer);
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    // An empty key vector and the two wrap modes.
    static constexpr std::size_t kMinimumSize = 12;
};

template<class TransferFunction>
void SerializeTraits<AnimationCurve>::Transfer(AnimationCurve& curve, TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        std::vector<Keyframe> keys;
        if constexpr (TransferFunction::IsWriting())
            keys.assign(curve.GetKeys().begin(), curve.GetKeys().end());
        transfer.Transfer(keys, "m_Curve", 1);
        std::int32_t preInfinity = curve.GetPreInfinity();
        std::int32_t postInfinity = curve.GetPostInfinity();
        transfer.Transfer(preInfinity, "m_PreInfinity", 1);
        transfer.Transfer(postInfinity, "m_PostInfinity", 1);
        if constexpr (TransferFunction::IsReading())
        {
            curve.GetKeys().assign(keys.begin(), keys.end());
            curve.SetPreInfinity(preInfinity);
            curve.SetPostInfinity(postInfinity);
            curve.InvalidateCache();
        }
    }
}
