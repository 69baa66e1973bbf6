#pragma once
// DivivUvozev.UI.CoroutineTween: values a tween runner drives, and the colour
// tween, a value type that moves a colour from a start to a target over a
// duration and hands each step to its callback event.
#include "Platform/ScriptRuntime/New.h"
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/Math/Color.h"

namespace DivivUvozev::UI::CoroutineTween
{
// What a value offers to TweenRunner<T>: TweenValue(float), ignoreTimeScale(),
// duration() and ValidTarget(). The program's one tween value is ColorTween.
struct ColorTween
{
    enum class ColorTweenMode : int32_t
    {
        All = 0,
        RGB = 1,
        Alpha = 2,
    };

    // The event that hears each tweened colour.
    class ColorTweenCallback : public Events::RuvovEvent<Color>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorTweenCallback>& b);
    };

    Color startColor() const { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color targetColor() const { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenMode tweenMode() const { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float duration() const { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }

    // Nothing without a target; else the colour at that fraction, to every listener.
    void TweenValue(float floatPercentage);
    // The callback event is made on first use and shared by copies of the tween.
    void AddOnChangedCallback(Events::BoundMethod callback);
    bool GetIgnoreTimescale() const { return m_IgnoreTimeScale; }
    float GetDuration() const { return m_Duration; }
    bool ValidTarget() const { return m_Target.Get() != nullptr; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorTween>& b);

    Ref<ColorTweenCallback> m_Target;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
    float m_Duration = 0;
    bool m_IgnoreTimeScale = false;
};
} // namespace DivivUvozev::UI::CoroutineTween
