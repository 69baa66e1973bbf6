/*
 * Drives a popup's life from hidden to shown to destroyed. Start waits for the intro and calls
 * Expand, and Collapse starts the way out; each runs a scale tween whose completion call leads to
 * a virtual hook, OnShowComplete or OnHideComplete, where subclasses add their behaviour. The
 * _collapsing flag is shared by both directions and is never cleared, so a popup that has begun to
 * leave cannot be shown again.
 */
#include "Game/Screens/PopUpInOutSc.h"

#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/IntroController.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

void PopUpInOutSc::Awake()
{
    _audioSource = GetComponent<DivivUvozev::AudioSource>();
    // An authored audio source is kept with its settings; one is added only if the object has
    // none, so subclasses can use _audioSource after this Awake.
    if (!_audioSource.Get())
        _audioSource = gameObject()->AddComponent<DivivUvozev::AudioSource>();
    const DivivUvozev::Vector3 at = transform()->position();
    // Only x and y are replaced; the authored z stays, which keeps the popup's depth.
    transform()->set_position({kCentreX, kCentreY, at.z});
    transform()->set_localScale({0, 0, 0});
}

Ref<System::Collections::IEnumerator> PopUpInOutSc::Start() { return WaitThenExpand(); }

// Online, the intro may still hold the start; the popup grows after it.
Ref<System::Collections::IEnumerator> PopUpInOutSc::WaitThenExpand()
{
    // Both conditions are read again on each pass, so losing the connection ends the wait just as
    // the intro's release does.
    while (InternetVerifier::HasInternetConnection() && IntroController::WaitingOnStart)
        co_yield nullptr;
    Expand();
}

void PopUpInOutSc::Expand()
{
    // Collapse may have been called while WaitThenExpand was still waiting; growing now would work
    // against the shrink.
    if (_collapsing)
        return;
    if (DivivUvozev::Time::timeScale() == 0)
    {
        OnShowComplete();
        return;
    }
    Tween::Scale(gameObject(), {1, 1, 1}, kAnimationSeconds)
        ->SetEase(TweenEase::SineInOut)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&PopUpInOutSc::ShowTweenDone>(Ref(this)), nullptr);
}

void PopUpInOutSc::Collapse()
{
    // Set before anything else, so that a grow tween finishing later is ignored by ShowTweenDone.
    _collapsing = true;
    PlayShrinkSound();
    // At time scale 0 no tween is made and the hide hook runs at once, so a popup can still be
    // removed while time stands still.
    if (DivivUvozev::Time::timeScale() == 0)
    {
        OnHideComplete();
        return;
    }
    Tween::Scale(gameObject(), {0, 0, 0}, kAnimationSeconds)
        ->SetEase(TweenEase::SineInOut)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&PopUpInOutSc::HideTweenDone>(Ref(this)), nullptr);
}

void PopUpInOutSc::OnHideComplete() { DivivUvozev::Object::Destroy(gameObject()); }

void PopUpInOutSc::PlayShrinkSound()
{
    // The shrink stays silent without an assigned clip or with sound effects muted; the popup
    // closes either way.
    if (_popUpShrinkAC.Get() && !ZQUSfxMng::Instance()->Mute() && _audioSource.Get())
        _audioSource->PlayOneShot(_popUpShrinkAC);
}

void PopUpInOutSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpInOutSc>& b)
{
    using P = PopUpInOutSc;
    b.Name("", "PopUpInOutSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_audioSource", &P::_audioSource, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_popUpShrinkAC", &P::_popUpShrinkAC, ScriptRuntime::kFieldPublic)
        .Method<&P::Awake>("Awake")
        .Method<&P::OnShowComplete>("OnShowComplete")
        .Method<&P::OnHideComplete>("OnHideComplete")
        .Method<&P::Start>("Start")
        .Method<&P::PlayShrinkSound>("PlayShrinkSound")
        .Method<&P::Collapse>("Collapse")
        .Method<&P::Expand>("Expand")
        .Method<&P::ShowTweenDone>("ShowTweenDone")
        .Method<&P::HideTweenDone>("HideTweenDone");
}

void PopUpInOutAndDestroy::OnHideComplete() { DivivUvozev::Object::Destroy(gameObject()); }

void PopUpInOutAndDestroy::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpInOutAndDestroy>& b)
{
    b.Name("", "PopUpInOutAndDestroy")
        .Base<PopUpInOutSc>()
        .Method<&PopUpInOutAndDestroy::OnHideComplete>("OnHideComplete");
}
