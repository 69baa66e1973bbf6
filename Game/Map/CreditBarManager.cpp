/*
 * Animates one credits bar through three tweens of equal length: the bar's x scale, the picture's
 * local x and the counted number. StartCreditsBarAnimation stores the values and the callback,
 * then SetFillAnimation starts the tweens from them. The end of the bar's tween leads to
 * OnFillAnimationComplete, which schedules ChangePlayerPics, and that swaps the sprite and calls
 * the owner back. A missing scene object drops its part of the display, but the chain still
 * reaches the callback.
 */
#include "Game/Map/CreditBarManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
// The stored hero, read from its preference as the sprite-swap behaviours do.
constexpr const char* kCharacterTypeKey = "PlayerModel.characterType";
constexpr int32_t kMaleHero = 0;

void ShowCreditText(const Ref<DivivUvozev::TextMesh>& text, const std::string& value)
{
    if (text.Get())
        text->set_text(System::String::New(value));
}
} // namespace

// Gives the bar zero width and the number 0. The picture is not moved, so its first slide starts
// from wherever the scene placed it.
void CreditBarManager::InitCreditsBar()
{
    if (creditBar.Get())
    {
        const Ref<DivivUvozev::Transform> bar = creditBar->transform();
        DivivUvozev::Vector3 scale = bar->localScale();
        scale.x = 0;
        bar->set_localScale(scale);
    }
    ShowCreditText(currentCreditsText, "0");
}

// The fields have to be set before SetFillAnimation, which reads both values from them. A new call
// replaces the earlier callback.
void CreditBarManager::StartCreditsBarAnimation(float current, float needed, Ref<Action> onComplete)
{
    _currentCredits = current;
    _neededCredits = needed;
    _OnCompleteCallback = std::move(onComplete);
    ShowCreditText(currentCreditsText, ScriptRuntime::FloatToText(current, ""));
    SetFillAnimation();
}

float CreditBarManager::FillRatio() const
{
    const float ratio = _currentCredits / _neededCredits;
    // Float division by zero gives infinity or NaN, and both become 0 here: 50 of 0 counts as an
    // empty bar, 50 of 200 as 0.25.
    return std::isfinite(ratio) ? ratio : 0.0f;
}

void CreditBarManager::SetFillAnimation()
{
    const float ratio = FillRatio();
    // A ratio of 0.25 slides the picture to 0.25 x 736 - 368 = -184, and 1.5 takes it to 736, past
    // the end at 368. The slide begins at the current x, so a second run goes on from where the
    // last one stopped.
    if (SlidingPic.Get())
        Tween::Value(SlidingPic, SlidingPic->transform()->localPosition().x, ratio * kSlideSpan + kSlideStart, FILL_ANIM_TIME,
                     TweenRecord::UpdateCall::New<&CreditBarManager::SetSlidingPicX>(Ref(this)));
    if (creditBar.Get())
    {
        DivivUvozev::Vector3 to = creditBar->transform()->localScale();
        // Here 1.5 becomes 1. The other axes keep their scale because the target starts as a copy
        // of the current one.
        to.x = std::min(ratio, 1.0f);
        // Only this tween carries the completion call, so the callback waits for it and comes
        // after 2.0 + 0.1 seconds by default. With no bar the else branch makes that call at once,
        // leaving just the 0.1.
        Tween::Scale(creditBar, to, FILL_ANIM_TIME)
            ->SetOnComplete(TweenRecord::CompleteCall::New<&CreditBarManager::OnFillAnimationComplete>(Ref(this)), nullptr);
    }
    else
        OnFillAnimationComplete(nullptr);
    Tween::Value(gameObject(), 0, _currentCredits, FILL_ANIM_TIME,
                 TweenRecord::UpdateCall::New<&CreditBarManager::UpdateCreditsText>(Ref(this)));
}

void CreditBarManager::SetSlidingPicX(float x)
{
    if (!SlidingPic.Get())
        return;
    const Ref<DivivUvozev::Transform> picture = SlidingPic->transform();
    DivivUvozev::Vector3 position = picture->localPosition();
    position.x = x;
    picture->set_localPosition(position);
}

void CreditBarManager::UpdateCreditsText(float value)
{
    ShowCreditText(currentCreditsText, std::to_string(static_cast<int64_t>(std::trunc(value))));
}

void CreditBarManager::OnFillAnimationComplete(Ref<System::Object>)
{
    // Invoke takes the method by name, so this string has to match the one registered in
    // DescribeScriptClass.
    Invoke(System::String::New("ChangePlayerPics"), PIC_CHANGE_DELAY);
}

void CreditBarManager::ChangePlayerPics()
{
    // -1 differs from kMaleHero, so it picks FinalDuvurPic, as any value but 0 does.
    const int32_t hero = ZQUPlayerPrefsWrapperSc::GetValue(System::String::New(kCharacterTypeKey), -1);
    const Ref<DivivUvozev::Sprite> picture = hero == kMaleHero ? FinalJoryPic : FinalDuvurPic;
    const Ref<DivivUvozev::SpriteRenderer> renderer =
        SlidingPic.Get() ? SlidingPic->GetComponent<DivivUvozev::SpriteRenderer>() : nullptr;
    if (picture.Get() && renderer.Get())
        renderer->set_sprite(picture);
    if (_OnCompleteCallback.Get())
        _OnCompleteCallback->Invoke();
}

void CreditBarManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<CreditBarManager>& b)
{
    using C = CreditBarManager;
    using ScriptRuntime::kFieldPrivate;
    using ScriptRuntime::kFieldPublic;
    b.Name("", "CreditBarManager")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("creditBar", &C::creditBar, kFieldPublic)
        .Field("SlidingPic", &C::SlidingPic, kFieldPublic)
        .Field("FinalJoryPic", &C::FinalJoryPic, kFieldPublic)
        .Field("FinalDuvurPic", &C::FinalDuvurPic, kFieldPublic)
        .Field("currentCreditsText", &C::currentCreditsText, kFieldPublic)
        .Field("FILL_ANIM_TIME", &C::FILL_ANIM_TIME, kFieldPublic)
        .Field("PIC_CHANGE_DELAY", &C::PIC_CHANGE_DELAY, kFieldPublic)
        .Field("_currentCredits", &C::_currentCredits, kFieldPrivate)
        .Field("_neededCredits", &C::_neededCredits, kFieldPrivate)
        .Field("_neededCreditsOriginalScale", &C::_neededCreditsOriginalScale, kFieldPrivate)
        .Field("_OnCompleteCallback", &C::_OnCompleteCallback,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Start>("Start")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::InitCreditsBar>("InitCreditsBar")
        .Method<&C::StartCreditsBarAnimation>("StartCreditsBarAnimation")
        .Method<&C::SetFillAnimation>("SetFillAnimation")
        .Method<&C::UpdateCreditsText>("UpdateCreditsText")
        .Method<&C::SetSlidingPicX>("SetSlidingPicX")
        .Method<&C::OnFillAnimationComplete>("OnFillAnimationComplete")
        .Method<&C::ChangePlayerPics>("ChangePlayerPics")
        .Method<&C::OnNeedCreditsScaleComplete>("OnNeedCreditsScaleComplete")
        .Method<&C::OnAllAnimationComplete>("OnAllAnimationComplete");
}
