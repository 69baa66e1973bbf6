#pragma once
// The playback record of one clip inside a legacy animation component: its
// own clock, the clock mapped into the clip's range by the wrap mode, the
// blend weight and its fade, the automatic stop, and the clip events the
// playing position passes.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>
#include <utility>

namespace Ruvov
{
class Component;
}

// The script enum WrapMode; the name itself belongs to the curve evaluator.
enum AnimationWrapMode : std::int32_t
{
    kWrapModeDefault = 0,
    kWrapModeOnce = 1,
    kWrapModeLoop = 2,
    kWrapModePingPong = 4,
    kWrapModeClampForever = 8,
};

class AnimationState
{
public:
    enum Flags : std::uint16_t
    {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFaded = 0x4,
        kQueueClone = 0x8,
        kOwnsCurves = 0x10,
        kAutoFadeBegun = 0x20,
        kDestroyPending = 0x40,
        kHasEvents = 0x80,
        kIsClone = 0x100,
        kCursorMask = 0x600,
    };
    enum CursorCondition : std::uint16_t
    {
        kCursorValid = 0,
        kCursorSearchNeeded = 0x200,
        kCursorNoneFound = 0x400,
        kCursorPaused = 0x600,
    };
    enum DirtyBits : std::uint32_t
    {
        kDirtyClip = 1,
        kDirtyLayer = 2,
    };
    // The weight a stopped state is sampled with once more.
    static constexpr float kStoppedPoseWeight = 0.0001001f;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const char* name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone);

    // The curve table: per bound slot, the clip curve this state drives there.
    void AllocateCurves(std::size_t count);
    // Drives the same slots as other, from a table of its own.
    void SetCurvesFrom(AnimationState& other);
    void CleanupCurves();
    const void* GetCurve(std::size_t slot) const { return slot < m_CurveCount ? m_Curves[slot] : nullptr; }
    void SetCurve(std::size_t slot, const void* curve) { m_Curves[slot] = curve; }
    std::size_t GetCurveCount() const { return m_CurveCount; }

    void SetTime(double time);
    void SetWrapMode(int mode);
    void SetSpeed(float speed);
    void SetEnabled(bool enabled);
    void SetFadeOutLength(float seconds) { m_FadeOutLength = seconds; }
    void SetWeightImmediate(float weight, bool stopWhenFaded);
    void SetWeightTarget(float target, float length, bool stopWhenFaded);
    // Moves the weight toward its target; true when the fade ended with a stop.
    bool UpdateFading(float deltaTime, bool finishNow);
    void Stop();

    // Advances to the global time, firing events at the component's game
    // object, then fades; true when the state stopped in this call. When
    // *componentDestroyed turns true during an event the call returns at
    // once without touching the state (it is gone with its component).
    bool UpdateAnimationState(double globalTime, Ruvov::Component& animation, const bool* componentDestroyed = nullptr);

    void SwapInStoppedPose();
    void SwapOutStoppedPose();

    // The clip-modified hook: the clip changed (clip) or is being destroyed (null).
    static void OnClipModified(AnimationClip* clip, AnimationClipStateLink& states);

    const EngineString& GetName() const { return m_Name; }
    AnimationClip* GetClip() const { return m_Clip; }
    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    bool HasFlag(std::uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(std::uint16_t flag) { m_Flags = std::uint16_t(m_Flags | flag); }
    float GetWeight() const { return m_Weight; }
    // Weights at or below this count as none when sampling and blending.
    static constexpr float kBlendWeightThreshold = 0.0001f;
    // Sampled and blended this frame: it has a clip, is enabled and weighs in.
    bool TakesPartInBlend() const { return m_Clip != nullptr && IsEnabled() && m_Weight > kBlendWeightThreshold; }
    void SetWeight(float weight) { m_Weight = weight; }
    float GetWeightTarget() const { return m_WeightTarget; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetTime() const { return m_Time; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kDirtyLayer;
    }
    float GetSpeed() const { return m_Speed; }
    int GetWrapMode() const { return m_WrapMode; }
    float GetStopTime() const { return m_StopTime; }
    std::pair<float, float> GetRange() const { return m_Range; }
    int GetEventCursor() const { return m_EventCursor; }
    std::uint16_t GetCursorCondition() const { return std::uint16_t(m_Flags & kCursorMask); }
    std::uint32_t GetDirtyMask() const { return m_DirtyMask; }
    void SetDirtyMask(std::uint32_t mask) { m_DirtyMask = mask; }
    // The word that holds the handle of the state's script object.
    ScriptingGCHandle& GetWrapperHandleWord() { return m_WrapperHandle; }

    // The clock mapped into the range by the wrap mode.
    float WrapTime(float time) const;

private:
    void SetCursorCondition(std::uint16_t condition) { m_Flags = std::uint16_t((m_Flags & ~kCursorMask) | condition); }
    void UpdateStopTime();
    int LapOf(double time) const;
    // Moves the clock by step and runs the event passes.
    void AdvanceClock(float step, Ruvov::Component& animation, const bool* componentDestroyed);
    bool UpdateStopAndFading(float deltaTime);
    bool FireEvents(float end, bool forward, Ruvov::Component& animation, double reference, double anchor, bool reversed,
                    const bool* componentDestroyed);
    void JoinClip(AnimationClip& clip);
    void LeaveClip();

    ScriptingGCHandle m_WrapperHandle = 0; // first word: the script object points here
    const void** m_Curves = nullptr;
    std::size_t m_CurveCount = 0;
    float m_Weight = 0;
    float m_WrappedTime = 0;
    double m_Time = 0;
    double m_LastGlobalTime = 0;
    int m_Layer = 0;
    float m_Speed = 1;
    float m_EffectiveSpeed = 1;
    float m_StopTime = 0;
    float m_FadeOutLength = 0;
    float m_WeightTarget = 0;
    std::uint16_t m_Flags = 0;
    int m_EventCursor = -1;
    std::uint32_t m_DirtyMask = 0;
    int m_WrapMode = kWrapModeDefault;
    float m_FadeSpeed = 0;
    float m_SavedTime = 0;
    float m_SavedWeight = 0;
    std::pair<float, float> m_Range{0.0f, 0.0f};
    AnimationClip* m_Clip = nullptr;
    AnimationClipStateLink m_ClipLink;
    EngineString m_Name;
};
