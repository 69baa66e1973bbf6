/*
 * Decides once, in Start, how the button looks, and leaves the later change to the countdown's
 * notice. Awake fetches the components first, because Start may already need them. The enabled and
 * the faded look both go through ShowAs, which switches the countdown object, the collider and the
 * sprite's alpha together so that they cannot disagree.
 */
#include "Game/Screens/VideoExcusesButton.h"

#include "Game/Classroom/GameController.h"
#include "Game/Screens/VideoTimer.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"

void VideoExcusesButton::Awake()
{
    // Either result may be null here; ShowAs checks them when it needs them.
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    _collider = GetComponent<DivivUvozev::BoxCollider2D>();
}

void VideoExcusesButton::Start()
{
    if (!countDownTimer.Get())
        ScriptRuntime::ThrowNullReference();
    // Subscribed before the early return below, so the button also fades at the countdown's end
    // when it has kept the prefab's look.
    countDownTimer->add_onTimerDone(VideoTimer::Notice::New<&VideoExcusesButton::OnTimerDone>(Ref(this)));
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        ScriptRuntime::ThrowNullReference();
    // Without a continue the button keeps the prefab's look.
    if (!controller->CanUseContinue())
        return;
    // The answer is asked for once and stored, so the flag and the look chosen from it agree even
    // if the video's readiness changes later.
    GameController::rvButtonShown = IsVideoAvailable();
    if (GameController::rvButtonShown)
        OnVideoAvailable();
    else
        FlurryWrapper::VideoDisabled();
}

bool VideoExcusesButton::IsVideoAvailable() { return ZOLTWrapper::Instance()->IsRewardedAdReady(); }

// All three references are checked before anything is changed, so a missing one throws without
// leaving the button half switched.
void VideoExcusesButton::ShowAs(bool enabled, float alpha)
{
    if (!countDownTimer.Get() || !_collider.Get() || !_spriteRenderer.Get())
        ScriptRuntime::ThrowNullReference();
    // An inactive object gets no Update, so hiding the countdown also keeps it from running, and
    // showing it lets it run.
    countDownTimer->gameObject()->SetActive(enabled);
    _collider->set_enabled(enabled);
    // Only the alpha is replaced; the sprite keeps its red, green and blue.
    DivivUvozev::Color colour = _spriteRenderer->color();
    colour.a = alpha;
    _spriteRenderer->set_color(colour);
}

void VideoExcusesButton::SetButtonEnabled() { ShowAs(true, 1); }

void VideoExcusesButton::SetButtonDisabled() { ShowAs(false, DISABLED_BUTTON_ALPHA); }

void VideoExcusesButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<VideoExcusesButton>& b)
{
    using V = VideoExcusesButton;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    // Awake fills these two fields at run time, so they are marked as not serialized.
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "VideoExcusesButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("ABTestingArrow", &V::ABTestingArrow, pub)
        .Field("ABTestingContinue", &V::ABTestingContinue, pub)
        .Field("ABTestingContinueAndGet", &V::ABTestingContinueAndGet, pub)
        .Field("ABTestingTitle", &V::ABTestingTitle, pub)
        .Field("ABTestingBusted", &V::ABTestingBusted, pub)
        .Field("containingPopup", &V::containingPopup, pub)
        .Field("countDownTimer", &V::countDownTimer, pub)
        .Field("_spriteRenderer", &V::_spriteRenderer, kept)
        .Field("_collider", &V::_collider, kept)
        .Method<&V::Awake>("Awake")
        .Method<&V::Start>("Start")
        .Method<&V::OnDestroy>("OnDestroy")
        .Method<&V::IsVideoAvailable>("IsVideoAvailable")
        .Method<&V::OnVideoAvailable>("OnVideoAvailable")
        .Method<&V::SetButtonEnabled>("SetButtonEnabled")
        .Method<&V::SetButtonDisabled>("SetButtonDisabled")
        .Method<&V::OnTimerDone>("OnTimerDone");
}
