#pragma once
// DivivUvozev.Time: the engine's frame and fixed-step clocks and the time
// scale. Read in nearly every behaviour, so the members call their slots
// inline. Inside FixedUpdate, time and deltaTime are the fixed clock's.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace TimeCalls
{
inline InternalCall<float()> getTime{"DivivUvozev.Time::get_time()"};
inline InternalCall<float()> getDeltaTime{"DivivUvozev.Time::get_deltaTime()"};
inline InternalCall<float()> getSmoothDeltaTime{"DivivUvozev.Time::get_smoothDeltaTime()"};
inline InternalCall<float()> getFixedTime{"DivivUvozev.Time::get_fixedTime()"};
inline InternalCall<float()> getFixedDeltaTime{"DivivUvozev.Time::get_fixedDeltaTime()"};
inline InternalCall<float()> getUnscaledTime{"DivivUvozev.Time::get_unscaledTime()"};
inline InternalCall<float()> getUnscaledDeltaTime{"DivivUvozev.Time::get_unscaledDeltaTime()"};
inline InternalCall<float()> getRealtimeSinceStartup{"DivivUvozev.Time::get_realtimeSinceStartup()"};
inline InternalCall<float()> getTimeScale{"DivivUvozev.Time::get_timeScale()"};
inline InternalCall<void(float)> setTimeScale{"DivivUvozev.Time::set_timeScale(System.Single)"};
inline InternalCall<int32_t()> getFrameCount{"DivivUvozev.Time::get_frameCount()"};
inline InternalCall<void(int32_t)> setCaptureFramerate{"DivivUvozev.Time::set_captureFramerate(System.Int32)"};
} // namespace TimeCalls

class Time : public System::Object
{
public:
    static float time() { return TimeCalls::getTime(); }
    static float deltaTime() { return TimeCalls::getDeltaTime(); }
    static float smoothDeltaTime() { return TimeCalls::getSmoothDeltaTime(); }
    static float fixedTime() { return TimeCalls::getFixedTime(); }
    static float fixedDeltaTime() { return TimeCalls::getFixedDeltaTime(); }
    static float unscaledTime() { return TimeCalls::getUnscaledTime(); }
    static float unscaledDeltaTime() { return TimeCalls::getUnscaledDeltaTime(); }
    // Read from the clock at each call.
    static float realtimeSinceStartup() { return TimeCalls::getRealtimeSinceStartup(); }
    static float timeScale() { return TimeCalls::getTimeScale(); }
    // 0 to 100; any other value (NaN too) is logged as an error and ignored.
    static void set_timeScale(float value) { TimeCalls::setTimeScale(value); }
    static int32_t frameCount() { return TimeCalls::getFrameCount(); }
    // From 1 up, every frame advances time by exactly 1 / rate (times the scale).
    static void set_captureFramerate(int32_t value) { TimeCalls::setCaptureFramerate(value); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Time>& b);
};
} // namespace DivivUvozev
