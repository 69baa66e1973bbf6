/*
 * Brings an object in by one shared path, whether the trigger is a tap or the countdown begun in
 * Start. The countdown ends by calling the tap handler itself, which starts the tween; the tween's
 * completion then calls Disable.
 */
#include "Game/Map/SwipeOnClick.h"

#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void SwipeOnClick::Start() { StartCoroutine(TimeoutCountdown()); }

Ref<System::Collections::IEnumerator> SwipeOnClick::TimeoutCountdown()
{
    co_yield DivivUvozev::WaitForSeconds::New(timeout);
    OnMouseUpAsButton();
}

void SwipeOnClick::OnMouseUpAsButton()
{
    // Without a target nothing is tweened, so Disable is not reached and this object stays active.
    if (swipee == nullptr)
        return;
    swipee->SetActive(true);
    Tween::MoveX(swipee, 0, animationTime)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&SwipeOnClick::Disable>(Ref(this)), nullptr);
}

// The parameter only fits the tween's completion signature; the handler above passes null for it.
void SwipeOnClick::Disable(Ref<System::Object>) { gameObject()->SetActive(false); }

void SwipeOnClick::DescribeScriptClass(ScriptRuntime::ClassBuilder<SwipeOnClick>& b)
{
    using S = SwipeOnClick;
    b.Name("", "SwipeOnClick")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("swipee", &S::swipee, ScriptRuntime::kFieldPublic)
        .Field("animationTime", &S::animationTime, ScriptRuntime::kFieldPublic)
        .Field("timeout", &S::timeout, ScriptRuntime::kFieldPublic)
        .Method<&S::Start>("Start")
        .Method<&S::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&S::Disable>("Disable")
        .Method<&S::TimeoutCountdown>("TimeoutCountdown");
}
