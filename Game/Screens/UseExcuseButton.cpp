/*
 * Turns a tap into a continued level by one of two routes. With an excuse in hand, the tap starts
 * ContinueGame directly; without one, it halts the countdown and waits for the store's closing
 * notice, which either starts ContinueGame or lets the countdown run on. The countdown's own
 * notice, taken up in Start, ends the button's use.
 */
#include "Game/Screens/UseExcuseButton.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Screens/ContinueSpend.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/VideoTimer.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void UseExcuseButton::Start()
{
    // The flag is static and outlives the button, so a new button clears what an earlier one may
    // have left.
    currentlyInStore = false;
    RequiredObject(videoTimer).add_onTimerDone(VideoTimer::Notice::New<&UseExcuseButton::TimeUp>(Ref(this)));
    UpdateText();
}

void UseExcuseButton::UpdateText()
{
    RequiredObject(excusesLeftText).set_text(System::String::New(std::to_string(ContinueSpend::Excuses()) + " Left"));
}

void UseExcuseButton::TimeUp()
{
    // Without its collider the button gets no more mouse events, so OnMouseUpAsButton is no longer
    // reached.
    RequiredObject(GetComponent<DivivUvozev::Collider2D>()).set_enabled(false);
    DivivUvozev::SpriteRenderer& sprite = RequiredObject(GetComponent<DivivUvozev::SpriteRenderer>());
    // The colour is a copy: changing its alpha shows only once it is set back on the sprite.
    DivivUvozev::Color colour = sprite.color();
    colour.a = kSpentAlpha;
    sprite.set_color(colour);
}

void UseExcuseButton::OnMouseUpAsButton()
{
    if (_continuing)
        return;
    if (ContinueSpend::Excuses() > 0)
    {
        // A coroutine runs up to its first yield as it is started, so _continuing is already set
        // when the next tap comes.
        StartCoroutine(ContinueGame(kContinueWait));
        return;
    }
    // Halted first, so the time spent in the store does not use up the countdown.
    RequiredObject(videoTimer).StopTimer();
    // Subscribed before the tab opens, so that its closing cannot be missed.
    StoreController::OnStoreClosed +=
        StoreController::ClosedHandler::New<&UseExcuseButton::ContinueAfterStoreClose>(Ref(this));
    currentlyInStore = true;
    StoreController::OpenExcusesTab();
}

Ref<System::Collections::IEnumerator> UseExcuseButton::ContinueGame(float waitTime)
{
    _continuing = true;
    // Spent before the wait, so the text shows the lower count during it: with 3 excuses it reads
    // "2 Left" before the level goes on.
    ContinueSpend::SpendExcuse();
    UpdateText();
    co_yield DivivUvozev::WaitForSeconds::New(waitTime);
    ContinueSpend::ContinueLevel();
}

void UseExcuseButton::ContinueAfterStoreClose(bool purchased)
{
    // The store tells its closing twice; only the first reaches this button.
    StoreController::OnStoreClosed -=
        StoreController::ClosedHandler::New<&UseExcuseButton::ContinueAfterStoreClose>(Ref(this));
    currentlyInStore = false;
    // A purchase alone is not enough, as it may have brought no excuse. With none in hand the
    // countdown goes on from where it stopped, as it does when nothing was bought.
    if (purchased && ContinueSpend::Excuses() > 0)
        StartCoroutine(ContinueGame(0));
    else
        RequiredObject(videoTimer).ContinueTimer();
}

void UseExcuseButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<UseExcuseButton>& b)
{
    using U = UseExcuseButton;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    b.Name("", "UseExcuseButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("excusesLeftText", &U::excusesLeftText, pub)
        .Field("videoTimer", &U::videoTimer, pub)
        .Field("_continuing", &U::_continuing, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&U::Start>("Start")
        .Method<&U::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&U::UpdateText>("UpdateText")
        .Method<&U::TimeUp>("TimeUp")
        .Method<&U::ContinueGame>("ContinueGame")
        .Method<&U::ContinueAfterStoreClose>("ContinueAfterStoreClose");
}
