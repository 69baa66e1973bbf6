/*
 * Holds small independent behaviours that set up their object's look or sound in Start, mostly
 * through a component found on the same object. CoinCounter is the one with a longer life: it
 * subscribes to the player record in Start, redraws in UpdateData and unsubscribes in OnDestroy.
 * FireworksSc also goes on after Start, through a repeating timer.
 */
#include "Game/Screens/SceneLooks.h"

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/UI/Core/Image.h"

void BreathingAnim::Start()
{
    // With the defaults the target is 0.9 on each axis, and a whole cycle, there and back, takes 2
    // seconds. A scale above 1 makes the object swell instead of shrink.
    Tween::Scale(gameObject(), DivivUvozev::Vector3(1, 1, 1) * scale, time)->SetPingPongForever();
}

void ChangeSpriteByPlatform::Start()
{
    // An object without an Image is left as it is.
    if (Ref<DivivUvozev::UI::Image> image = GetComponent<DivivUvozev::UI::Image>())
        image->set_sprite(iosSprtie);
}

void CoinCounter::Start()
{
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    // Both are required here, and the error comes before the subscription, so a failed start
    // leaves no handler behind.
    if (!pm->User || !coinsText)
        ScriptRuntime::ThrowNullReference();
    // The first count is drawn directly, since the event only brings later updates.
    coinsText->set_text(KitText::Join(pm->User->Coins()));
    // Kept in a field so that OnDestroy can remove the very handler that was added.
    _handler = PersistenceManager::UserHandler::New<&CoinCounter::UpdateData>(Ref(this));
    pm->add_OnUserUpdated(_handler);
}

void CoinCounter::OnDestroy()
{
    // Moving the handler out leaves the field empty, so it is removed once at most; if Start never
    // got as far as subscribing, nothing is removed.
    if (Ref<PersistenceManager::UserHandler> handler = std::move(_handler))
        PersistenceManager::Instance()->remove_OnUserUpdated(handler);
}

void CoinCounter::UpdateData(Ref<UserWrapper> user)
{
    // Unlike Start, an update with no user or no text is ignored, and the last count stays on
    // screen.
    if (user && coinsText)
        coinsText->set_text(KitText::Join(user->Coins()));
}

void FailurePopupLevelText::Start()
{
    Ref<DivivUvozev::TextMesh> text = GetComponent<DivivUvozev::TextMesh>();
    if (!text)
    {
        DivivUvozev::Debug::Log(System::String::New("*** no text! "));
        return;
    }
    // The controller's level 11 is shown as "LEVEL 12".
    text->set_text(KitText::Join("LEVEL ", GameController::GetCurrentLevel() + 1));
    DivivUvozev::Debug::Log(KitText::Join("*** text should be: ", text->text()));
}

void FireworksSc::Start()
{
    // The sound first plays after 2 seconds, then at 4, 6 and so on. The method is called by its
    // name, so this string must match the one registered in DescribeScriptClass.
    InvokeRepeating(System::String::New("PlayFireworksSound"), kFireworksSeconds, kFireworksSeconds);
}

void FireworksSc::PlayFireworksSound()
{
    if (Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>())
        source->Play();
}

void BreathingAnim::DescribeScriptClass(ScriptRuntime::ClassBuilder<BreathingAnim>& b)
{
    b.Name("", "BreathingAnim")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("scale", &BreathingAnim::scale, ScriptRuntime::kFieldPublic)
        .Field("time", &BreathingAnim::time, ScriptRuntime::kFieldPublic)
        .Method<&BreathingAnim::Start>("Start");
}

void ChangeSpriteByPlatform::DescribeScriptClass(ScriptRuntime::ClassBuilder<ChangeSpriteByPlatform>& b)
{
    b.Name("", "ChangeSpriteByPlatform")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("iosSprtie", &ChangeSpriteByPlatform::iosSprtie, ScriptRuntime::kFieldPublic)
        .Field("AndroidSprite", &ChangeSpriteByPlatform::AndroidSprite, ScriptRuntime::kFieldPublic)
        .Method<&ChangeSpriteByPlatform::Start>("Start");
}

void CoinCounter::DescribeScriptClass(ScriptRuntime::ClassBuilder<CoinCounter>& b)
{
    b.Name("", "CoinCounter")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("coinsText", &CoinCounter::coinsText, ScriptRuntime::kFieldPublic)
        .Field("_handler", &CoinCounter::_handler, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&CoinCounter::Start>("Start")
        .Method<&CoinCounter::OnDestroy>("OnDestroy")
        .Method<&CoinCounter::UpdateData>("UpdateData");
}

void FailurePopupLevelText::DescribeScriptClass(ScriptRuntime::ClassBuilder<FailurePopupLevelText>& b)
{
    b.Name("", "FailurePopupLevelText").Base<DivivUvozev::MonoBehaviour>().Method<&FailurePopupLevelText::Start>("Start");
}

void FireworksSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<FireworksSc>& b)
{
    b.Name("", "FireworksSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&FireworksSc::Start>("Start")
        .Method<&FireworksSc::PlayFireworksSound>("PlayFireworksSound");
}

void FlurryAnalyticsAgentUpdateKey::DescribeScriptClass(ScriptRuntime::ClassBuilder<FlurryAnalyticsAgentUpdateKey>& b)
{
    b.Name("", "FlurryAnalyticsAgentUpdateKey").Base<DivivUvozev::MonoBehaviour>();
}
