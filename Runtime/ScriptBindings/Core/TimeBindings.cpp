// Natives of DivivUvozev.Time: reads of the time manager's clocks.
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
float GetTime() { return static_cast<float>(GetTimeManager().GetCurTime()); }
float GetDeltaTime() { return GetTimeManager().GetDeltaTime(); }
float GetSmoothDeltaTime() { return GetTimeManager().GetSmoothDeltaTime(); }
float GetFixedTime() { return static_cast<float>(GetTimeManager().GetFixedTime()); }
float GetFixedDeltaTime() { return GetTimeManager().GetFixedDeltaTime(); }
float GetUnscaledTime() { return static_cast<float>(GetTimeManager().GetUnscaledTime()); }
float GetUnscaledDeltaTime() { return static_cast<float>(GetTimeManager().GetUnscaledDeltaTime()); }
float GetRealtimeSinceStartup() { return static_cast<float>(GetTimeManager().GetRealtime()); }
float GetTimeScale() { return GetTimeManager().GetTimeScale(); }
void SetTimeScale(float scale) { GetTimeManager().SetTimeScale(scale); }
int32_t GetFrameCount() { return GetTimeManager().GetFrameCount(); }
void SetCaptureFramerate(int32_t rate) { GetTimeManager().SetCaptureFramerate(rate); }
} // namespace

void RegisterTimeBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Time::get_time", &GetTime},
        {"DivivUvozev.Time::get_deltaTime", &GetDeltaTime},
        {"DivivUvozev.Time::get_smoothDeltaTime", &GetSmoothDeltaTime},
        {"DivivUvozev.Time::get_fixedTime", &GetFixedTime},
        {"DivivUvozev.Time::get_fixedDeltaTime", &GetFixedDeltaTime},
        {"DivivUvozev.Time::get_unscaledTime", &GetUnscaledTime},
        {"DivivUvozev.Time::get_unscaledDeltaTime", &GetUnscaledDeltaTime},
        {"DivivUvozev.Time::get_realtimeSinceStartup", &GetRealtimeSinceStartup},
        {"DivivUvozev.Time::get_timeScale", &GetTimeScale},
        {"DivivUvozev.Time::set_timeScale", &SetTimeScale},
        {"DivivUvozev.Time::get_frameCount", &GetFrameCount},
        {"DivivUvozev.Time::set_captureFramerate", &SetCaptureFramerate},
    };
    RegisterInternalCalls(calls);
}
