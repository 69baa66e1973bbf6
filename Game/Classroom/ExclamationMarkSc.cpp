/*
 * Blinks a renderer from a coroutine that flips it, waits half a period and flips it again.
 * StartRotate stores the timing in fields, which HalfPeriod reads at every wait. Start hides the
 * mark and fetches the game controller, whose play state can end the blinking early.
 */
#include "Game/Classroom/ExclamationMarkSc.h"

#include <limits>

#include "Game/Classroom/GameController.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void ExclamationMarkSc::Start()
{
    Show(false);
    _gameController = GameController::GetInstance();
}

void ExclamationMarkSc::Show(bool shown)
{
    if (Ref<DivivUvozev::Renderer> markRenderer = renderer(); markRenderer != nullptr)
        markRenderer->set_enabled(shown);
}

void ExclamationMarkSc::StartRotate(float secs, int32_t blinks)
{
    seconds = secs;
    times = blinks;
    // Started by name, so the coroutine has to stay registered under this name in
    // DescribeScriptClass.
    StartCoroutine(System::String::New("RotateMarkCoro"));
}

float ExclamationMarkSc::HalfPeriod() const
{
    // Avoids a division by zero: without blinks the coroutine hides the mark and then waits
    // endlessly.
    if (times <= 0)
        return std::numeric_limits<float>::infinity();
    return seconds / static_cast<float>(times) * 0.5f;
}

Ref<System::Collections::IEnumerator> ExclamationMarkSc::RotateMarkCoro()
{
    // Shown first so that the opening pass flips it off. With 3 blinks over 3 seconds, passes 0,
    // 2, 4 and 6 hide it, passes 1, 3 and 5 show it with the sound, each wait is 0.5 seconds, and
    // pass 7 ends.
    Show(true);
    for (int32_t i = 0;; ++i)
    {
        if (i > 2 * times)
        {
            Show(false);
            co_return;
        }
        Ref<DivivUvozev::Renderer> markRenderer = renderer();
        if (markRenderer != nullptr && markRenderer->enabled())
            Show(false);
        else
        {
            if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr)
                source->Play();
            Show(true);
        }
        // Checked once per pass, so leaving play hides the mark at the next half period at the
        // latest.
        if (_gameController != nullptr && !_gameController->IsPlaying())
        {
            Show(false);
            co_return;
        }
        co_yield DivivUvozev::WaitForSeconds::New(HalfPeriod());
    }
}

void ExclamationMarkSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ExclamationMarkSc>& b)
{
    using T = ExclamationMarkSc;
    b.Name("", "ExclamationMarkSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("seconds", &T::seconds)
        .Field("times", &T::times)
        .Field("_gameController", &T::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&T::Start>("Start")
        .Method<&T::StartRotate>("StartRotate")
        .Method<&T::RotateMarkCoro>("RotateMarkCoro")
        .Method<&T::Update>("Update");
}
