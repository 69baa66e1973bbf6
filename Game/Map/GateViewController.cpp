/*
 * Runs the popup as a chain of delayed calls and callbacks. Start takes the gate number and credit
 * totals and queues AnimateCreditBar; the end of the player's bar calls
 * OnCreditBarAnimationComplete, which queues FadeObjectsAfterAnim. The credit fields filled by
 * UpdateCreditAmounts feed both the bars and the gate-pass decision, so they must be set before
 * the bars start. The interface block taken in Start is released in OnDestroy.
 */
#include "Game/Map/GateViewController.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Screens/UGUIController.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

using BrenvikRuvov::Map::Map;
using BrenvikRuvov::Map::MapExtensions;

namespace
{
// Turns a literal into the script string that Invoke and the log take.
Ref<System::String> GateText(const char* text) { return System::String::New(text); }
} // namespace

// Read afresh on each call, so the bar scale follows the stored level while _gateNum keeps what
// Start computed.
int32_t GateViewController::OpenLevel() { return PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(); }

void GateViewController::Start()
{
    // Integer division groups levels by ten: open levels 20 to 29 give gate 2, and level 9 gives
    // gate 0. UpdateCreditAmounts below depends on this value, so it has to be set first.
    _gateNum = OpenLevel() / 10;
    UGUIController::BlockUGUI();
    UpdateCreditAmounts();
    PlayClip(ScalingAudio);
    // Shrunk to nothing here so that FadeObjectsAfterAnim can grow them back; empty array slots
    // are skipped in both places.
    for (const Ref<GameObject>& target : ObjectsToFade)
        if (target.Get())
            target->transform()->set_localScale(DivivUvozev::Vector3{0, 0, 0});
    Invoke(GateText("AnimateCreditBar"), kBarsDelay);
}

// Pairs with the block in Start; without it the interface canvas would stay blocked after the
// popup is gone.
void GateViewController::OnDestroy() { UGUIController::UnBlockUGUI(); }

// Destroys the whole game object, not just this component, which leads to OnDestroy and so lifts
// the interface block.
void GateViewController::OnBackButtonPressed() { Destroy(gameObject()); }

void GateViewController::UpdateCreditAmounts()
{
    Map* map = Map::Instance().Get();
    // -1 is the field's initial value and stands for no gate chosen, in which case the next gate's
    // requirement is used. For an open level of 0 or more, Start's division never yields it.
    _neededCredits = float(_gateNum == -1 ? MapExtensions::GetCreditsRequiredForNextGate(map)
                                          : MapExtensions::GetCreditsRequiredForGate(map, _gateNum));
    _currentCredits = float(MapExtensions::GetTotalCredits(map->LevelService()));
}

// Start already queues this same step, so a call here asks for a further run of the bars.
void GateViewController::StartAnimationSequence() { Invoke(GateText("AnimateCreditBar"), kBarsDelay); }

void GateViewController::OnFailedSignAnimComplete() { Invoke(GateText("AnimateCreditBar"), kBarsDelay); }

void GateViewController::AnimateCreditBar()
{
    // A popup made without its bars shows nothing move, rather than failing its frame.
    if (!joryCreditBarManager.Get() || !ruzCreditBarManager.Get())
    {
        DivivUvozev::Debug::LogError(GateText("GateViewController: a credit bar is not set"));
        return;
    }
    // Both bars share this scale so their lengths can be compared: at open level 20 it is 20 * 35
    // = 700 credits.
    const float fullScale = float(OpenLevel() * kCreditsPerLevel);
    // The completion callback hangs on the player's bar alone; the requirement bar gets none, so
    // the closing steps run once per animation.
    joryCreditBarManager->StartCreditsBarAnimation(
        _currentCredits, fullScale,
        CreditBarManager::Action::New<&GateViewController::OnCreditBarAnimationComplete>(Ref(this)));
    ruzCreditBarManager->StartCreditsBarAnimation(_neededCredits, fullScale, nullptr);
}

void GateViewController::OnCreditBarAnimationComplete()
{
    // The delay counts from the end of the bar and equals the note's fade time, so the objects
    // begin to grow about when the note is fully visible.
    Invoke(GateText("FadeObjectsAfterAnim"), kFadeDelay);
    ShowGatePassMessage();
    PlayClip(FinalAudio);
}

void GateViewController::ShowGatePassMessage()
{
    const Ref<UserWrapper> user = PersistenceManager::Instance()->User;
    // The note needs a user with a gate pass, too few credits, and both its icon and its text.
    // With 350 needed, 300 credits show it and 350 do not.
    if (!user.Get() || !user->GatePass() || _currentCredits >= _neededCredits || !gatePassIcon.Get() || !gatePassText.Get())
        return;
    // The icon's alpha is tweened directly, while the text mesh gets its alpha through a 0 to 1
    // value tween that calls SetGatePassTextAlpha.
    Tween::Alpha(gatePassIcon, 1, kFadeSeconds);
    Tween::Value(gameObject(), 0, 1, kFadeSeconds,
                 TweenRecord::UpdateCall::New<&GateViewController::SetGatePassTextAlpha>(Ref(this)));
}

void GateViewController::FadeObjectsAfterAnim()
{
    for (const Ref<GameObject>& target : ObjectsToFade)
        AnimateGameObject(target);
}

void GateViewController::AnimateGameObject(Ref<GameObject> target)
{
    // Width and height grow from the zero set in Start to 1; the depth scale stays 0.
    if (target.Get())
        Tween::Scale(target, DivivUvozev::Vector3{1, 1, 0}, kFadeSeconds);
}

void GateViewController::PlayClip(Ref<DivivUvozev::AudioClip> clip)
{
    // Uses the assigned source, else one already on the object, else adds one. The result is kept
    // in the field, so later clips reuse it. A null clip plays nothing but still sets up the
    // source.
    if (!audioSource.Get())
        audioSource = GetComponent<DivivUvozev::AudioSource>();
    if (!audioSource.Get())
        audioSource = gameObject()->AddComponent<DivivUvozev::AudioSource>();
    if (clip.Get())
        audioSource->PlayOneShot(clip);
}

// Works on a copy, so callers must write the returned colour back to the renderer or text.
DivivUvozev::Color GateViewController::SetAlpha(DivivUvozev::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

void GateViewController::SetGameObjectAlpha(Ref<GameObject> target, float alpha)
{
    if (!target.Get())
        return;
    if (const Ref<DivivUvozev::SpriteRenderer> sprite = target->GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        sprite->set_color(SetAlpha(sprite->color(), alpha));
    else if (const Ref<DivivUvozev::TextMesh> text = target->GetComponent<DivivUvozev::TextMesh>(); text.Get())
        text->set_color(SetAlpha(text->color(), alpha));
}

void GateViewController::SetGatePassTextAlpha(float alpha)
{
    // Looked up on each tween step; a missing object or text mesh makes the step do nothing.
    const Ref<DivivUvozev::TextMesh> text = gatePassText.Get() ? gatePassText->GetComponent<DivivUvozev::TextMesh>() : nullptr;
    if (text.Get())
        text->set_color(SetAlpha(text->color(), alpha));
}

void GateViewController::DescribeScriptClass(ScriptRuntime::ClassBuilder<GateViewController>& b)
{
    using G = GateViewController;
    using ScriptRuntime::kFieldPrivate;
    using ScriptRuntime::kFieldPublic;
    // The strings passed to Invoke match method names registered here, so a renamed method needs
    // both places changed together.
    b.Name("", "GateViewController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("joryCreditBarManager", &G::joryCreditBarManager, kFieldPublic)
        .Field("ruzCreditBarManager", &G::ruzCreditBarManager, kFieldPublic)
        .Field("mainText", &G::mainText, kFieldPublic)
        .Field("gateType", &G::gateType, kFieldPublic)
        .Field("ObjectsToFade", &G::ObjectsToFade, kFieldPublic)
        .Field("ScalingAudio", &G::ScalingAudio, kFieldPublic)
        .Field("FinalAudio", &G::FinalAudio, kFieldPublic)
        .Field("gatePassIcon", &G::gatePassIcon, kFieldPublic)
        .Field("gatePassText", &G::gatePassText, kFieldPublic)
        .Field("_neededCredits", &G::_neededCredits, kFieldPrivate)
        .Field("_currentCredits", &G::_currentCredits, kFieldPrivate)
        .Field("failedSignOriginalScale", &G::failedSignOriginalScale, kFieldPrivate)
        .Field("_gateNum", &G::_gateNum, kFieldPrivate)
        .Field("audioSource", &G::audioSource, kFieldPrivate)
        .Method<&G::set_GateNum>("set_GateNum")
        .Method<&G::Start>("Start")
        .Method<&G::OnDestroy>("OnDestroy")
        .Method<&G::OnBackButtonPressed>("OnBackButtonPressed")
        .Method<&G::UpdateCreditAmounts>("UpdateCreditAmounts")
        .Method<&G::StartAnimationSequence>("StartAnimationSequence")
        .Method<&G::OnFailedSignAnimComplete>("OnFailedSignAnimComplete")
        .Method<&G::AnimateFailSign>("AnimateFailSign")
        .Method<&G::AnimateCreditBar>("AnimateCreditBar")
        .Method<&G::OnCreditBarAnimationComplete>("OnCreditBarAnimationComplete")
        .Method<&G::ShowGatePassMessage>("ShowGatePassMessage")
        .Method<&G::FadeObjectsAfterAnim>("FadeObjectsAfterAnim")
        .Method<&G::AnimateGameObject>("AnimateGameObject")
        .Method<&G::PlayClip>("PlayClip")
        .Method<&G::SetGameObjectAlpha>("SetGameObjectAlpha")
        .Method<&G::SetAlpha>("SetAlpha")
        .Method<&G::SetGatePassIconAlpha>("SetGatePassIconAlpha")
        .Method<&G::SetGatePassTextAlpha>("SetGatePassTextAlpha")
        .Method<&G::SetTextUpdateAlpha>("SetTextUpdateAlpha");
}
