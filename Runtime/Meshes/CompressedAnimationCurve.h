#pragma once
// A rotation curve in packed form, as animation clips keep it: key times in
// hundredths of a second as packed differences, values as packed unit
// quaternions, slopes at 6 bits each (in-slopes only when every key's
// in-slope equals its out-slope).
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Meshes/PackedBitVector.h"

#include <string>

struct CompressedAnimationCurve
{
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int m_PreInfinity = 0;
    int m_PostInfinity = 0;
    std::string m_Path;

    void CompressQuatCurve(const AnimationCurveQuaternion& curve);
    // A curve that started before 0 comes back starting at 0; packed data
    // that does not hold together gives an empty curve.
    void DecompressQuatCurve(AnimationCurveQuaternion& curve) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};

template<>
struct SerializeTraits<CompressedAnimationCurve>
{
    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template<class TransferFunction> static void Transfer(CompressedAnimationCurve& curve, TransferFunction& transfer)
    {
        curve.Transfer(transfer);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    // The path and the three packed vectors' counts, and the two wrap modes.
    static constexpr std::size_t kMinimumSize = 36;
};
