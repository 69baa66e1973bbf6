/*
 * Drives the reveal of a new dance with tweens: callers can place the spotlight, set the name,
 * slide the two buttons in and finally fade the parts out through KillSpotlight. The object hides
 * itself in Start and again when EventManager raises its removal event; the fade alone does not
 * deactivate it. Steps for parts the scene lacks are skipped.
 */
#include "Game/Screens/NewDanceSequence.h"

#include "Game/Data/EventManager.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// Returns null without a button, so a caller that adds a delay must test the handle.
Ref<TweenHandle> SlideY(const Ref<DivivUvozev::GameObject>& button, float y)
{
    return button.Get() ? Tween::MoveLocalY(button, y, NewDanceSequence::kButtonSlideTime)->SetEase(TweenEase::QuadInOut)
                        : nullptr;
}

void FadeOut(const Ref<DivivUvozev::GameObject>& shown)
{
    if (shown.Get())
        Tween::Alpha(shown, 0, NewDanceSequence::kFadeTime);
}
} // namespace

Ref<DivivUvozev::Events::RuvovAction> NewDanceSequence::RemoveHandler()
{
    // Adding and removing both build their delegate here, so the target and method match and the
    // removal finds the one added.
    return DivivUvozev::Events::RuvovAction::New<&NewDanceSequence::OnRemoveNewDanceSequence>(
        Ref<NewDanceSequence>(this));
}

void NewDanceSequence::Start()
{
    gameObject()->SetActive(false);
    // The subscription lasts until OnDestroy, so it holds while the object is inactive.
    EventManager::removeNewDanceSequence += RemoveHandler();
}

void NewDanceSequence::OnDestroy() { EventManager::removeNewDanceSequence -= RemoveHandler(); }

void NewDanceSequence::OnRemoveNewDanceSequence() { gameObject()->SetActive(false); }

void NewDanceSequence::SetSpotlightPosition(DivivUvozev::Vector3 position)
{
    if (spotlightPosition.Get())
        spotlightPosition->transform()->set_position(position);
}

void NewDanceSequence::SetStringToShow(Ref<System::String> text)
{
    if (!danceName.Get())
        return;
    danceName->set_text(text);
    Ref<DivivUvozev::GameObject> shown = danceName->gameObject();
    // The name starts at zero scale so that it stays unseen through the delay, then grows to full
    // size.
    shown->transform()->set_localScale(DivivUvozev::Vector3{0, 0, 0});
    Tween::Scale(shown, DivivUvozev::Vector3{1, 1, 1}, kNameGrowTime)->SetDelay(kNameGrowDelay);
}

void NewDanceSequence::ShowShare()
{
    for (auto [button, y] : {std::pair{ShareButton, kShareShownY}, std::pair{ContinueButton, kContinueShownY}})
        if (Ref<TweenHandle> slide = SlideY(button, y); slide.Get())
            slide->SetDelay(kButtonsDelay);
}

void NewDanceSequence::SetNameAlpha(float alpha)
{
    // Called by the tween in KillSpotlight with each step's alpha; red, green and blue keep their
    // values.
    DivivUvozev::Color colour = danceName->color();
    colour.a = alpha;
    danceName->set_color(colour);
}

void NewDanceSequence::KillSpotlight()
{
    FadeOut(backgroundToAlpha);
    FadeOut(lightToAlpha);
    if (lettersToScale.Get())
    {
        // Only the height is flattened: a scale of (2, 2, 1) shrinks to (2, 0, 1).
        DivivUvozev::Vector3 flat = lettersToScale->transform()->localScale();
        flat.y = 0;
        Tween::Scale(lettersToScale, flat, kFadeTime);
    }
    // A text mesh is faded through its own colour.
    if (danceName.Get())
        Tween::Value(danceName->gameObject(), danceName->color().a, 0, kFadeTime,
                     TweenRecord::UpdateCall::New<&NewDanceSequence::SetNameAlpha>(Ref<NewDanceSequence>(this)));
    // Unlike in ShowShare, the slides out start without a delay, alongside the fades.
    SlideY(ShareButton, kShareGoneY);
    SlideY(ContinueButton, kContinueGoneY);
}

void NewDanceSequence::DescribeScriptClass(ScriptRuntime::ClassBuilder<NewDanceSequence>& b)
{
    using N = NewDanceSequence;
    b.Name("", "NewDanceSequence")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("spotlightPosition", &N::spotlightPosition)
        .Field("backgroundToAlpha", &N::backgroundToAlpha)
        .Field("lightToAlpha", &N::lightToAlpha)
        .Field("lettersToScale", &N::lettersToScale)
        .Field("danceName", &N::danceName)
        .Field("ShareButton", &N::ShareButton)
        .Field("ContinueButton", &N::ContinueButton)
        .Method<&N::Start>("Start")
        .Method<&N::OnDestroy>("OnDestroy")
        .Method<&N::OnRemoveNewDanceSequence>("OnRemoveNewDanceSequence")
        .Method<&N::SetSpotlightPosition>("SetSpotlightPosition")
        .Method<&N::SetStringToShow>("SetStringToShow")
        .Method<&N::ShowShare>("ShowShare")
        .Method<&N::KillSpotlight>("KillSpotlight")
        .Method<&N::SetNameAlpha>("SetNameAlpha");
}
