#pragma once
// VideoTimer: the radial five-second countdown of a continue offer, drawn
// with two half-circle sprites and the seconds left. Time paused with
// StopTimer does not count; onTimerDone comes half a second after the end.
#include <cstdint>

#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class VideoTimer : public DivivUvozev::MonoBehaviour
{
public:
    using Notice = DivivUvozev::Events::RuvovAction;

    static constexpr float kDefaultTimeUntilDisabled = 5.0f;
    static constexpr float kTimeoutDelay = 0.5f;
    // Seconds the countdown runs.
    static inline float TIME_UNTIL_DISABLED = kDefaultTimeUntilDisabled;

    Ref<DivivUvozev::GameObject> bgRight;
    Ref<DivivUvozev::GameObject> fillRight;
    Ref<DivivUvozev::TextMesh> text;
    System::DateTime _startTime;
    float angle = 0;
    bool isActive = false;
    System::TimeSpan diff;

    void Start() { StartTimer(); }
    void Update();
    void OnDestroy();
    void StartTimer();
    void StopTimer() { isActive = false; }
    void ContinueTimer();
    void UpdateCircleRotations(double elapsed);
    void UpdateText(float elapsed);
    void OnTimeout();
    void add_onTimerDone(Ref<Notice> value) { onTimerDone += value; }
    void remove_onTimerDone(Ref<Notice> value) { onTimerDone -= value; }

    // The whole seconds shown after `elapsed` seconds: they change at the halves.
    static int32_t SecondsShown(float elapsed);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<VideoTimer>& b);

private:
    DivivUvozev::ScriptEvent<Notice> onTimerDone;
};
