/*
 * Polls the two ratings every frame and, once both are above 0, shows the button and moves it in
 * two stages. OnEnable resets ratings, timer and stage, so each time the panel opens it starts
 * over. The stage is not stored separately: Slide reads it from whether _targetX is still at
 * _targetXX.
 */
#include "Game/Classroom/FeedbackContinueButtonSc.h"

#include <algorithm>

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

void FeedbackContinueButtonSc::OnEnable()
{
    _difficulty = 0;
    _fun = 0;
    if (Ref<DivivUvozev::Renderer> shown = renderer(); shown != nullptr)
        shown->set_enabled(false);
    t = 0;
    // Selects the slide-in stage for the next run.
    _targetX = _targetXX;
    _doneOnce = false;
}

void FeedbackContinueButtonSc::Update()
{
    if (_fun <= 0 || _difficulty <= 0)
        return;
    Ref<DivivUvozev::Renderer> shown = renderer();
    if (!_doneOnce)
    {
        if (shown != nullptr)
            shown->set_enabled(true);
        // Limits the reveal and the log line to one time per enabling, while Slide goes on every
        // frame.
        _doneOnce = true;
        DivivUvozev::Debug::Log(KitText::Join(" difficulty:", _difficulty, ", fun:", _fun));
    }
    if (shown != nullptr && shown->enabled())
        Slide();
}

void FeedbackContinueButtonSc::Slide()
{
    t += DivivUvozev::Time::deltaTime() / duration;
    Ref<DivivUvozev::Transform> moved = transform();
    const DivivUvozev::Vector3 at = moved->position();
    if (_targetX >= _targetXX)
    {
        // Interpolates from the fixed start: with a target of 1000 and t at 0.5, x is -1200 + 2200
        // * 0.5 = -100.
        const float x = kSlideStartX + (_targetX - kSlideStartX) * std::min(t, 1.0f);
        moved->set_position({x, at.y, at.z});
        if (t >= 1)
        {
            t = kEaseStart;
            // Resting at 768, below _targetXX, is what switches the next call to the ease back.
            _targetX = kRestX;
        }
        return;
    }
    // Here the step is a share of the distance still left, not of the whole way: from 1000, a step
    // of 0.5 moves to 884. As t grows to 1 the step covers all that remains, so the button ends
    // exactly at kRestX.
    const float step = std::min(t, 1.0f);
    moved->set_position({at.x + (_targetX - at.x) * step, at.y, at.z});
}

void FeedbackContinueButtonSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<FeedbackContinueButtonSc>& b)
{
    using F = FeedbackContinueButtonSc;
    const auto kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "FeedbackContinueButtonSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_difficulty", &F::_difficulty, kept)
        .Field("_fun", &F::_fun, kept)
        .Field("_doneOnce", &F::_doneOnce, kept)
        .Field("duration", &F::duration, ScriptRuntime::kFieldPublic)
        .Field("t", &F::t, ScriptRuntime::kFieldPublic)
        .Field("_targetX", &F::_targetX, kept)
        .Field("_targetXX", &F::_targetXX, kept)
        .Method<&F::SetDifficulty>("SetDifficulty")
        .Method<&F::SetFun>("SetFun")
        .Method<&F::Start>("Start")
        .Method<&F::OnEnable>("OnEnable")
        .Method<&F::Update>("Update");
}
