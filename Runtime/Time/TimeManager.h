#pragma once
// The engine's clocks (global manager, slot 7). The frame clock moves once
// per frame by the real time times the time scale, cut at "Maximum Allowed
// Timestep"; the fixed clock moves in steps of exactly "Fixed Timestep"; the
// active clock is a copy of whichever of the two is current and is what
// every reader of the time and delta time sees. Main thread only, except
// GetRealtime.
//
// Stored steps that would keep the fixed-step loop from ending (zero,
// negative, infinite or NaN) are clamped when read, as CheckConsistency
// clamps out-of-range steps; a stored time scale obeys SetTimeScale's 0..100
// rule (an illegal one is refused with its error and the scale stays).
#include "Runtime/Core/Objects/GameManager.h"

struct TimeClock
{
    double frameTime = 0.0;
    double previousFrameTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float smoothingWeight = 0.0f; // 0 after a reset
    float invDeltaTime = 0.0f;
};

// 1 / delta when delta > 0.00001, else 1.
float CalcInvDeltaTime(float delta);

class TimeManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 5;
    static constexpr float kMinFixedTimestep = 0.0001f;
    static constexpr float kMaxFixedTimestep = 10.0f;
    static constexpr float kMaxTimeScale = 100.0f;

    TimeManager(MemoryLabel label, ObjectCreationMode mode);
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "TimeManager"; }
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void ResetTime();
    // The frame update; the player loop calls it once per frame.
    virtual void Update();
    // The fixed-step test: true grants one fixed step (the active clock is
    // then the fixed clock); the first false ends the frame's steps.
    bool StepFixedTime();
    void SetTime(double time);
    // The next frame adds no time, the one after it a nominal 0.02 x scale.
    void DidFinishLoadingLevel();
    void NotifyPause() { m_PauseStepPending = true; }
    // Refuses (with an error) a scale outside 0..100 or NaN.
    void SetTimeScale(float scale);
    void SetCaptureFramerate(int framerate) { m_CaptureFramerate = framerate; }

    double GetCurTime() const { return m_ActiveClock.frameTime; }
    float GetDeltaTime() const { return m_ActiveClock.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveClock.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveClock.invDeltaTime; }
    double GetFixedTime() const { return m_FixedClock.frameTime; }
    float GetFixedDeltaTime() const { return m_FixedClock.deltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumAllowedTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderedFrameCount; }
    double GetUnscaledTime() const { return m_RealtimeAtFrame; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    // Platform clock minus the start-up reading; any thread.
    double GetRealtime() const;
    double GetTimeSinceLevelLoad() const { return m_ActiveClock.frameTime + m_LevelLoadTimeOffset; }
    bool IsInsideFixedStep() const { return m_InsideFixedStep; }

    const TimeClock& GetFrameClock() const { return m_FrameClock; }
    const TimeClock& GetFixedClock() const { return m_FixedClock; }
    const TimeClock& GetActiveClock() const { return m_ActiveClock; }
    double GetClockBase() const { return m_ClockBase; }

private:
    void ApplyDelta(float delta);
    void ClampSteps();

    TimeClock m_FixedClock;
    TimeClock m_FrameClock;
    TimeClock m_ActiveClock;
    bool m_SkipNextUpdate = true;
    bool m_PauseStepPending = true;
    bool m_FirstFixedStepPending = true;
    int m_FrameCount = 0;
    int m_RenderedFrameCount = 0;
    int m_CaptureFramerate = 0;
    double m_ClockBase = 0.0;
    double m_StartupTime = 0.0;
    double m_LevelLoadTimeOffset = 0.0;
    double m_RealtimeAtFrame = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    bool m_InsideFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumAllowedTimestep = 1.0f / 3.0f;
};

// The manager in slot 7 of the manager context.
TimeManager& GetTimeManager();
