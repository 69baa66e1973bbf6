/*
 * Computes the colour for a fraction of the tween, limits the change to the channels its mode
 * names, and sends the result to the listeners of its callback event. A listener has to be added
 * first, since without the event TweenValue does nothing.
 */
#include "ScriptAPI/UI/Core/ColorTween.h"

namespace DivivUvozev::UI::CoroutineTween
{
void ColorTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    Color color = Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    // From (1,1,1,1) to (0,0,0,0) at 0.5 the blend is (0.5,0.5,0.5,0.5). RGB mode sends
    // (0.5,0.5,0.5,1), Alpha mode sends (1,1,1,0.5).
    if (m_TweenMode == ColorTweenMode::RGB)
        color.a = m_StartColor.a;
    else if (m_TweenMode == ColorTweenMode::Alpha)
        color = {m_StartColor.r, m_StartColor.g, m_StartColor.b, color.a};
    // The extra reference keeps the event alive during Invoke, even if a listener replaces
    // m_Target.
    Ref<ColorTweenCallback> target = m_Target;
    target->Invoke(color);
}

// Add the first listener before copying the tween: a copy taken earlier has a null m_Target and
// won't hear of the event made here.
void ColorTween::AddOnChangedCallback(Events::BoundMethod callback)
{
    if (!m_Target.Get())
        m_Target = MakeRef<ColorTweenCallback>();
    m_Target->AddListener(std::move(callback));
}

void ColorTween::ColorTweenCallback::DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorTweenCallback>& b)
{
    b.Name("DivivUvozev.UI.CoroutineTween", "ColorTweenCallback").Base<Events::RuvovEvent<Color>>();
}

void ColorTween::DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorTween>& b)
{
    b.Name("DivivUvozev.UI.CoroutineTween", "ColorTween")
        .Field("m_Target", &ColorTween::m_Target, ScriptRuntime::kFieldPrivate)
        .Field("m_StartColor", &ColorTween::m_StartColor, ScriptRuntime::kFieldPrivate)
        .Field("m_TargetColor", &ColorTween::m_TargetColor, ScriptRuntime::kFieldPrivate)
        .Field("m_TweenMode", &ColorTween::m_TweenMode, ScriptRuntime::kFieldPrivate)
        .Field("m_Duration", &ColorTween::m_Duration, ScriptRuntime::kFieldPrivate)
        .Field("m_IgnoreTimeScale", &ColorTween::m_IgnoreTimeScale, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev::UI::CoroutineTween
