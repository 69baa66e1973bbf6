#pragma once
// DivivUvozev.UI.CoroutineTween.TweenRunner<T>: runs one tween at a time on
// a coroutine of a host behaviour, one step per frame. Starting a tween stops
// the runner's previous one where it is.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::UI::CoroutineTween
{
template <class T>
class TweenRunner
{
public:
    // May be called again to change the host.
    void Init(Ref<MonoBehaviour> coroutineContainer) { m_CoroutineContainer = std::move(coroutineContainer); }

    void StartTween(T info)
    {
        if (m_CoroutineContainer == nullptr)
        {
            Debug::LogWarning(System::String::New("Coroutine container not configured... did you forget to call Init?"));
            return;
        }
        if (m_Tween.Get())
        {
            m_CoroutineContainer->StopCoroutine(m_Tween);
            m_Tween.Reset();
        }
        // Coroutines cannot run on an inactive object: the end state at once.
        if (!m_CoroutineContainer->gameObject()->activeInHierarchy())
        {
            info.TweenValue(1.0f);
            return;
        }
        m_Tween = Start(info);
        m_CoroutineContainer->StartCoroutine(m_Tween);
    }

protected:
    Ref<MonoBehaviour> m_CoroutineContainer;
    Ref<System::Collections::IEnumerator> m_Tween;

private:
    // The coroutine keeps its own copy of the value.
    static Ref<System::Collections::IEnumerator> Start(T tweenInfo)
    {
        if (!tweenInfo.ValidTarget())
            co_return;
        float elapsedTime = 0;
        while (elapsedTime < tweenInfo.duration())
        {
            elapsedTime += tweenInfo.ignoreTimeScale() ? Time::unscaledDeltaTime() : Time::deltaTime();
            tweenInfo.TweenValue(Mathf::Clamp01(elapsedTime / tweenInfo.duration()));
            co_yield nullptr;
        }
        tweenInfo.TweenValue(1.0f);
    }
};
} // namespace DivivUvozev::UI::CoroutineTween
