#pragma once
// One animation: keyframe curves by object path, events, and, for clips of
// the muscle-space kinds (2 and 3), a stored muscle constant with its
// binding constant. Legacy clips (kind 1) play through animation states;
// the animator samples a muscle clip's constant and asks the clip to fire
// its events. Rotation curves may be stored compressed.
#include "Runtime/Animation/AnimationClipBindingConstant.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/ClipCurves.h"
#include "Runtime/Animation/CurveKeyStorage.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

struct ClipTransferContext;

// The legacy states that play a clip link their node here.
struct AnimationClipStateLink
{
    AnimationClipStateLink* previous = this;
    AnimationClipStateLink* next = this;
    AnimationState* state = nullptr;
};

class AnimationClip : public Motion
{
public:
    using Super = Motion;
    static constexpr int kClassID = 74;

    enum AnimationType
    {
        kLegacy = 1,
        kGeneric = 2,
        kHumanoid = 3,
    };

    using QuaternionCurves = std::vector<QuaternionCurve>;
    using Vector3Curves = std::vector<Vector3Curve>;
    using FloatCurves = std::vector<FloatCurve>;
    using PPtrCurves = std::vector<PPtrCurve>;
    using Events = std::vector<AnimationEvent>;

    // Told of a clip's change (clip) or destruction (null) with its states.
    using ClipModifiedHook = void (*)(AnimationClip* clip, AnimationClipStateLink& states);

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    virtual bool IsMuscleSpaceKind() const { return m_AnimationType == kGeneric || m_AnimationType == kHumanoid; }

    // (start, stop), computed once between awakenings; (0, 1) for a clip
    // that has neither keys nor events.
    std::pair<float, float> GetTimeRange();
    bool HasEvents() const { return !m_Events.empty(); }
    // Fires the events passed going from `from` to `to` at the receiver's
    // behaviours; from > to means playback wrapped to the start. False when a
    // receiver destroyed this clip, the receiver or its game object.
    bool FireEventsBetween(float from, float to, Ruvov::Component& receiver);
    // Null unless a constant is held and its stored size is not 0.
    const dozivar::ClipMuscleConstant* GetMuscleConstant() const
    {
        return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
    }

    static void SetClipModifiedHook(ClipModifiedHook hook);
    static ClipModifiedHook GetClipModifiedHook();

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    const AABB& GetBounds() const { return m_Bounds; }
    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves()
    {
        BuildDeferredRecords();
        return m_FloatCurves;
    }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    // A caller that may change the events: their order is checked again
    // before the next walk.
    Events& GetEvents()
    {
        m_EventOrder = kEventOrderUnknown;
        return m_Events;
    }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }
    AnimationClipStateLink& GetLegacyStateList() { return m_LegacyStateList; }
    dozivar::memory::ChainedAllocator& GetMuscleClipAllocator() { return m_MuscleClipAllocator; }
    std::uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    // Builders hand over a constant already laid out in the clip's allocator.
    void SetMuscleConstant(dozivar::ClipMuscleConstant* constant, std::uint32_t size)
    {
        m_MuscleClip = constant;
        m_MuscleClipSize = size;
    }

    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out);
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);

    template<class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "AnimationClip"; }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();

private:
    template<class TransferFunction> void TransferStreamFields(TransferFunction& transfer);
    template<class TransferFunction> void TransferRotationCurves(TransferFunction& transfer);
    template<class TransferFunction> void TransferMuscleConstant(TransferFunction& transfer);
    void RemapReferences(PPtrRemapTransfer& transfer);
    // A missing constant is made in a block of the stored size, taken from
    // keys when they have room for it; null when the memory manager has none.
    dozivar::ClipMuscleConstant* EnsureMuscleConstant(CurveKeyStorage* keys);
    void ReleaseMuscleConstant();
    // After a refused read: no curves, events or constant.
    void ClearAfterRefusedRead();
    // A loaded constant the sampler cannot trust is dropped.
    void ValidateLoadedMuscleConstant();
    // Before a read replaces the curve storage: a constant in it is
    // released; every curve copies its keys and names, and the bindings
    // themselves, out of it into storage of their own.
    void DetachCurveKeys();
    // A loaded clip's float curve records are built at the list's first use.
    void BuildDeferredRecords()
    {
        if (m_DeferredFloatCurves.count != 0)
            BuildDeferredCurves(m_DeferredFloatCurves, m_FloatCurves);
    }

    dozivar::memory::ChainedAllocator m_MuscleClipAllocator;
    AnimationClipStateLink m_LegacyStateList;
    float m_SampleRate = 60;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int m_WrapMode = 0;
    // Before the curves, so that it outlives their key arrays and names.
    CurveKeyStorage m_CurveKeys;
    // Records of m_FloatCurves not built yet, in m_CurveKeys.
    DeferredFloatCurves m_DeferredFloatCurves;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int m_AnimationType = kLegacy;
    dozivar::ClipMuscleConstant* m_MuscleClip = nullptr;
    std::uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_RangeCache{0.0f, 0.0f};
    enum EventOrder : std::uint8_t
    {
        kEventOrderUnknown,
        kEventsSorted,
        kEventsUnsorted,
    };
    EventOrder m_EventOrder = kEventOrderUnknown;
    AABB m_Bounds{};
};

// Whether no event's time is below the one before it (NaN times count as
// unsorted).
bool EventsAreSorted(const std::vector<AnimationEvent>& events);

// The events of a time-ordered list passed going from `from` to `to`, in
// firing order (see FireEventsBetween). By index over the current list, so
// a receiver that changes the list cannot send the walk out of it. A list
// known to be sorted finds its spans by binary search; the events visited
// are the same. A visit that answers a bool tells whether the walk goes on;
// false (the list may be gone) ends it at once, and the walk answers false.
template<class Visit>
bool ForEachEventBetween(std::vector<AnimationEvent>& events, float from, float to, Visit visitEvent, bool sorted = false)
{
    const auto visit = [&visitEvent](AnimationEvent& event) {
        if constexpr (std::is_same_v<decltype(visitEvent(event)), bool>)
            return visitEvent(event);
        else
        {
            visitEvent(event);
            return true;
        }
    };
    if (from == to)
        return true;
    const auto firstAfter = [&events, sorted](float time) -> std::size_t {
        if (!sorted)
            return 0;
        return std::size_t(std::upper_bound(events.begin(), events.end(), time,
                                            [](float t, const AnimationEvent& e) { return t < e.time; }) -
                           events.begin());
    };
    if (from < to)
    {
        if (from == 0.0f && !events.empty() && events.front().time == 0.0f && !visit(events.front()))
            return false;
        for (std::size_t i = firstAfter(from); i < events.size(); ++i)
        {
            if (from < events[i].time && events[i].time <= to)
            {
                if (!visit(events[i]))
                    return false;
            }
            else if (sorted && events[i].time > to)
                break;
        }
        return true;
    }
    for (std::size_t i = firstAfter(from); i < events.size(); ++i)
        if (events[i].time > from && !visit(events[i]))
            return false;
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        if (events[i].time < to)
        {
            if (!visit(events[i]))
                return false;
        }
        else if (sorted)
            break;
    }
    return true;
}
