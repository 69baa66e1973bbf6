#pragma once
// The muscle clip: every curve of an animation clip in three encodings (a
// key stream, evenly spaced samples, constants), the table of which curve
// drives each of the 134 muscle-space slots, the time range and loop
// settings, and poses and transforms taken at the clip's start and stop.
// One blob, read-only once loaded.
//
// Curves are numbered in one sequence: streamed 0..S-1, dense S..S+D-1,
// constant S+D..S+D+C-1.
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/math/Xform.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstdint>

namespace dozivar
{
// Frames of 32-bit words in ascending time: time, key count n, then n keys
// of (curve index, a, b, c, d). The last frame has time +infinity.
struct StreamedClip
{
    std::uint32_t dataSize = 0;
    OffsetPtr<std::uint32_t> data;
    std::uint32_t curveCount = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, dataSize, data, "data");
        transfer.Transfer(curveCount, "curveCount");
    }
    static const char* GetTypeString() { return "StreamedClip"; }
};

// m_FrameCount frames of m_CurveCount samples, frame-major.
struct DenseClip
{
    std::int32_t m_FrameCount = 0;
    std::uint32_t m_CurveCount = 0;
    float m_SampleRate = 0;
    float m_BeginTime = 0;
    std::uint32_t m_SampleArraySize = 0;
    OffsetPtr<float> m_SampleArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FrameCount, "m_FrameCount");
        transfer.Transfer(m_CurveCount, "m_CurveCount");
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_BeginTime, "m_BeginTime");
        TransferBlobArray(transfer, m_SampleArraySize, m_SampleArray, "m_SampleArray");
    }
    static const char* GetTypeString() { return "DenseClip"; }
};

struct ConstantClip
{
    std::uint32_t dataSize = 0;
    OffsetPtr<float> data;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, dataSize, data, "data");
    }
    static const char* GetTypeString() { return "ConstantClip"; }
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StreamedClip, "m_StreamedClip");
        transfer.Transfer(m_DenseClip, "m_DenseClip");
        transfer.Transfer(m_ConstantClip, "m_ConstantClip");
        TransferOffsetPtr(transfer, m_Binding, "m_Binding");
    }
    static const char* GetTypeString() { return "Clip"; }
};

// A curve's value at the clip's start and stop.
struct ValueDelta
{
    float m_Start = 0;
    float m_Stop = 0;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Start, "m_Start");
        transfer.Transfer(m_Stop, "m_Stop");
    }
    static const char* GetTypeString() { return "ValueDelta"; }
    // Stored as its two floats, as in memory.
    static constexpr bool kStoredAsItsBytes = true;
};

// The muscle-space slots of m_IndexArray.
constexpr std::uint32_t kMotionSlot = 0;      // root motion: t.xyz, q.xyzw
constexpr std::uint32_t kRootSlot = 7;        // body root: t.xyz, q.xyzw
constexpr std::uint32_t kGoalSlot = 14;       // four goals of 7 slots each
constexpr std::uint32_t kSlotsPerXform = 7;
constexpr std::uint32_t kMuscleSlot = 42;     // 52 body muscles
constexpr std::uint32_t kLeftHandSlot = 94;   // 20 left finger muscles
constexpr std::uint32_t kRightHandSlot = 114; // 20 right finger muscles
constexpr std::uint32_t kClipSlotCount = 134;

struct ClipMuscleConstant
{
    HumanPose m_DeltaPose;
    xform m_StartX;
    xform m_LeftFootStartX;
    xform m_RightFootStartX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    float4 m_AverageSpeed;
    OffsetPtr<Clip> m_Clip;
    float m_StartTime = 0;
    float m_StopTime = 1;
    float m_OrientationOffsetY = 0;
    float m_Level = 0;
    float m_CycleOffset = 0;
    float m_AverageAngularSpeed = 0;
    staticvector<std::int32_t, kClipSlotCount> m_IndexArray;
    std::uint32_t m_ValueArrayDeltaCount = 0;
    OffsetPtr<ValueDelta> m_ValueArrayDelta;
    bool m_Mirror = false;
    bool m_LoopTime = false;
    bool m_LoopBlend = false;
    bool m_LoopBlendOrientation = false;
    bool m_LoopBlendPositionY = false;
    bool m_LoopBlendPositionXZ = false;
    bool m_KeepOriginalOrientation = false;
    bool m_KeepOriginalPositionY = true;
    bool m_KeepOriginalPositionXZ = false;
    bool m_HeightFromFeet = false;

    ClipMuscleConstant()
    {
        for (std::int32_t& index : m_IndexArray)
            index = -1;
    }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_DeltaPose, "m_DeltaPose");
        transfer.Transfer(m_StartX, "m_StartX");
        transfer.Transfer(m_LeftFootStartX, "m_LeftFootStartX");
        transfer.Transfer(m_RightFootStartX, "m_RightFootStartX");
        transfer.Transfer(m_MotionStartX, "m_MotionStartX");
        transfer.Transfer(m_MotionStopX, "m_MotionStopX");
        transfer.Transfer(m_AverageSpeed, "m_AverageSpeed");
        TransferOffsetPtr(transfer, m_Clip, "m_Clip");
        transfer.Transfer(m_StartTime, "m_StartTime");
        transfer.Transfer(m_StopTime, "m_StopTime");
        transfer.Transfer(m_OrientationOffsetY, "m_OrientationOffsetY");
        transfer.Transfer(m_Level, "m_Level");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_AverageAngularSpeed, "m_AverageAngularSpeed");
        TransferStaticVector(transfer, m_IndexArray, "m_IndexArray");
        TransferBlobArray(transfer, m_ValueArrayDeltaCount, m_ValueArrayDelta, "m_ValueArrayDelta");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Transfer(m_LoopTime, "m_LoopTime");
        transfer.Transfer(m_LoopBlend, "m_LoopBlend");
        transfer.Transfer(m_LoopBlendOrientation, "m_LoopBlendOrientation");
        transfer.Transfer(m_LoopBlendPositionY, "m_LoopBlendPositionY");
        transfer.Transfer(m_LoopBlendPositionXZ, "m_LoopBlendPositionXZ");
        transfer.Transfer(m_KeepOriginalOrientation, "m_KeepOriginalOrientation");
        transfer.Transfer(m_KeepOriginalPositionY, "m_KeepOriginalPositionY");
        transfer.Transfer(m_KeepOriginalPositionXZ, "m_KeepOriginalPositionXZ");
        transfer.Transfer(m_HeightFromFeet, "m_HeightFromFeet");
    }
    static const char* GetTypeString() { return "ClipMuscleConstant"; }
};

static_assert(sizeof(StreamedClip) == 16 && sizeof(DenseClip) == 28 && sizeof(ConstantClip) == 12);
static_assert(sizeof(Clip) == 64 && alignof(Clip) == 4);
static_assert(sizeof(ClipMuscleConstant) == 1680 && alignof(ClipMuscleConstant) == 16);

// The value of slot's curve through valueOf(curve index); 0 for a slot
// without a curve, or 1 when it is a rotation's w.
template<class ValueOf>
float ClipSlotValue(const ClipMuscleConstant& constant, std::uint32_t slot, ValueOf valueOf, bool isW = false)
{
    const std::int32_t curve = constant.m_IndexArray[slot];
    return curve == -1 ? (isW ? 1.0f : 0.0f) : valueOf(std::uint32_t(curve));
}

// Translation (x, y, z, 0) and normalised rotation of the seven slots from
// first; the scale is left as it was.
template<class ValueOf>
void ReadClipSlotXform(const ClipMuscleConstant& constant, std::uint32_t first, ValueOf valueOf, xform& x)
{
    x.t = float4(ClipSlotValue(constant, first, valueOf), ClipSlotValue(constant, first + 1, valueOf),
                 ClipSlotValue(constant, first + 2, valueOf), 0);
    x.q = QuaternionNormalize(float4(ClipSlotValue(constant, first + 3, valueOf), ClipSlotValue(constant, first + 4, valueOf),
                                     ClipSlotValue(constant, first + 5, valueOf),
                                     ClipSlotValue(constant, first + 6, valueOf, true)));
}

// S + D + C.
std::uint32_t GetClipCurveCount(const ClipMuscleConstant& constant);
// Whether any root-motion slot has a curve.
bool HasMotionCurves(const ClipMuscleConstant& constant);
// Fills the root, the goals' transforms and all muscles of pose from the
// sampled curve values (indexed by curve); look-at, goal weights, goal
// scales and the hands' other fields keep what they held.
void GetHumanPose(const ClipMuscleConstant& constant, const float* values, HumanPose& pose);
// The same from each curve's value at the clip's start.
void GetHumanPoseAtStart(const ClipMuscleConstant& constant, HumanPose& pose);
} // namespace dozivar
