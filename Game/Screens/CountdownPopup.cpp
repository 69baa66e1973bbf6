/*
 * Plays a popup's countdown step by step and then tells the game controller to go. StartCounting
 * rearms the go, gathers the steps from the children into slots by id, and starts the coroutine,
 * which animates one slot at a time with its sound. The count can run out or be aborted; both ways
 * clear the animations and then meet in PressGo, where _goPressed lets only the first through.
 */
#include "Game/Screens/CountdownPopup.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
void LogCountProblem(const std::string& text) { DivivUvozev::Debug::LogError(System::String::New(text)); }
} // namespace

void CountdownPopup::Start() { _gameController = GameController::GetInstance(); }

void CountdownPopup::StartCounting()
{
    DivivUvozev::Debug::Log(System::String::New("Start Counting"));
    // Rearms PressGo; without this a second count would end without its go.
    _goPressed = false;
    InitializeTextMeshCounting();
    // Started by name because AbortCounting stops it by the same name, so the two strings must
    // stay equal.
    StartCoroutine(System::String::New("CountDownCoro"));
}

// One slot per direct child; a step whose id has no slot is left out of
// the count, so a faulty popup still ends with its go.
void CountdownPopup::InitializeTextMeshCounting()
{
    // Built on the first count and reused, so children added later get no slot.
    if (!_countingTextMeshSc.IsNull())
        return;
    const int32_t children = transform()->childCount();
    _countingTextMeshSc = System::ArrayOf<Ref<PopUpTextMextMeshSc>>::New(size_t(children));
    for (int32_t i = 0; i < children; ++i)
    {
        Ref<PopUpTextMextMeshSc> step = transform()->GetChild(i)->GetComponent<PopUpTextMextMeshSc>();
        if (!step.Get())
            continue;
        // Ids index the array directly: with 4 children only 0 to 3 fit, and an id of 4 would
        // write past the end.
        if (step->id < 0 || step->id >= children)
        {
            LogCountProblem("CountdownPopup: step id " + std::to_string(step->id) + " is outside the " +
                            std::to_string(children) + " steps; left out");
            continue;
        }
        // When two steps share an id, the later child takes the slot.
        _countingTextMeshSc[size_t(step->id)] = step;
    }
}

Ref<System::Collections::IEnumerator> CountdownPopup::CountDownCoro()
{
    co_yield DivivUvozev::WaitForSeconds::New(kEdgeSeconds);
    const int32_t count = StepCount();
    for (int32_t i = 0; i < count; ++i)
    {
        // The previous step stops only as the next one starts, so each stays animated through its
        // whole wait.
        if (i > 0 && _countingTextMeshSc[size_t(i - 1)].Get())
            _countingTextMeshSc[size_t(i - 1)]->StopAnimate();
        if (Ref<PopUpTextMextMeshSc> step = _countingTextMeshSc[size_t(i)]; step.Get())
            step->StartAnimate();
        else
            LogCountProblem("CountdownPopup: no step " + std::to_string(i) + "; its second passes empty");
        // Played even for an empty slot, which keeps the rhythm of the count.
        PlayStepSound(i);
        co_yield DivivUvozev::WaitForSeconds::New(kStepSeconds);
    }
    // The loop stops a step only when a following one begins, so the last is stopped here.
    if (count > 0 && _countingTextMeshSc[size_t(count - 1)].Get())
        _countingTextMeshSc[size_t(count - 1)]->StopAnimate();
    ResetAnimation();
    PressGo();
    co_yield DivivUvozev::WaitForSeconds::New(kEdgeSeconds);
}

void CountdownPopup::AbortCounting()
{
    // Stopped first, so the coroutine cannot start another step after the reset. If the count had
    // already pressed go and was in its closing wait, PressGo does nothing.
    StopCoroutine(System::String::New("CountDownCoro"));
    ResetAnimation();
    PressGo();
}

void CountdownPopup::ResetAnimation()
{
    for (int32_t i = StepCount() - 1; i >= 0; --i)
        if (Ref<PopUpTextMextMeshSc> step = _countingTextMeshSc[size_t(i)]; step.Get())
            step->StopAnimate();
}

Ref<DivivUvozev::AudioClip> CountdownPopup::StepSound(int32_t step) const
{
    // A count of four steps plays readyAC, setAC, goAC and then pingAC, which serves every index
    // past 2.
    switch (step)
    {
    case 0: return readyAC;
    case 1: return setAC;
    case 2: return goAC;
    default: return pingAC;
    }
}

void CountdownPopup::PlayStepSound(int32_t step)
{
    Ref<DivivUvozev::AudioClip> clip = StepSound(step);
    // A missing clip or audio source makes the step silent, and the count goes on.
    if (!clip.Get())
        return;
    if (Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>(); source.Get())
        source->PlayOneShot(clip);
}

// Go once per count, whether the count ran out or was cut short.
void CountdownPopup::PressGo()
{
    if (_goPressed)
        return;
    // Set before the controller is called, so a call that leads back here cannot press go twice.
    _goPressed = true;
    // Start may not have run, or may have found no controller yet, so the instance is looked up
    // again.
    Ref<GameController> controller = _gameController.Get() ? _gameController : GameController::GetInstance();
    if (!controller.Get())
        ScriptRuntime::ThrowNullReference();
    controller->PopUpGoButtonPressed();
}

void CountdownPopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<CountdownPopup>& b)
{
    using C = CountdownPopup;
    b.Name("", "CountdownPopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("pingAC", &C::pingAC, ScriptRuntime::kFieldPublic)
        .Field("readyAC", &C::readyAC, ScriptRuntime::kFieldPublic)
        .Field("setAC", &C::setAC, ScriptRuntime::kFieldPublic)
        .Field("goAC", &C::goAC, ScriptRuntime::kFieldPublic)
        .Field("_gameController", &C::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_countingTextMeshSc", &C::_countingTextMeshSc, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Start>("Start")
        .Method<&C::OnMouseDown>("OnMouseDown")
        .Method<&C::StartCounting>("StartCounting")
        .Method<&C::AbortCounting>("AbortCounting")
        .Method<&C::InitializeTextMeshCounting>("InitializeTextMeshCounting")
        .Method<&C::ResetAnimation>("ResetAnimation")
        .Method<&C::CountDownCoro>("CountDownCoro");
}
