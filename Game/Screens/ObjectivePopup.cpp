/*
 * Fills the popup once in Start and then waits for a release. The grade goal, the mode goal and
 * the level badge are chosen from the GameController's state and put on renderers and captions
 * linked from outside. In the First mode a coroutine goes on blinking the second picture while the
 * popup is shown. OnMouseUp hands over to RemovePopUp, which tells the controller to go and
 * collapses the popup.
 */
#include "Game/Screens/ObjectivePopup.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Screens/BustedPopUp.h"
#include "Game/Screens/TouchUtils.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// Adds to the present position rather than setting one, so a second call would move the goal
// again; one run of Start makes at most one such move.
void MoveGoalLocally(const Ref<DivivUvozev::Transform>& moved, float dy)
{
    if (!moved.Get())
        ScriptRuntime::ThrowNullReference();
    moved->set_localPosition(moved->localPosition() + DivivUvozev::Vector3{0, dy, 0});
}

// A null sprite is accepted and empties the renderer, which the normal mode relies on; a null
// renderer throws.
void ShowGoalSprite(const Ref<DivivUvozev::SpriteRenderer>& renderer, const Ref<DivivUvozev::Sprite>& sprite)
{
    if (!renderer.Get())
        ScriptRuntime::ThrowNullReference();
    renderer->set_sprite(sprite);
}

// A long goal breaks at the space nearest its middle, so that it fits its plate.
std::string FitCaption(std::string goal)
{
    if (goal.size() <= ObjectivePopup::kCaptionLineLength)
        return goal;
    // Example: 20 characters with spaces at 8 and 13 have their middle at 10; 8 is 2 away and 13
    // is 3 away, so the space at 8 becomes the break.
    const size_t middle = goal.size() / 2;
    const size_t before = goal.rfind(' ', middle), after = goal.find(' ', middle);
    size_t at = before;
    // At equal distance the earlier space wins. With no space up to the middle the later one is
    // taken, which may itself be npos.
    if (before == std::string::npos || (after != std::string::npos && after - middle < middle - before))
        at = after;
    // A goal without a space stays on one line, however long it is.
    if (at != std::string::npos)
        goal[at] = '\n';
    return goal;
}

void WriteGoal(const Ref<DivivUvozev::TextMesh>& caption, const char* goal)
{
    if (caption.Get())
        caption->set_text(System::String::New(FitCaption(goal)));
}
} // namespace

void ObjectivePopup::Start()
{
    // Fetched first, because the grade and mode goals use the controller without a check of their
    // own.
    _gameController = GameController::GetInstance();
    if (!_gameController.Get())
        ScriptRuntime::ThrowNullReference();
    ShowGradeGoal();
    ShowModeGoal();
    ShowMarker();
}

void ObjectivePopup::ShowGradeGoal()
{
    // One flag picks the picture, the plate and the written text, so the three agree; whatever
    // isn't a minimum of C is shown as B.
    const bool gradeC = _gameController->IsMinimumGradeC();
    ShowGoalSprite(firstObjectiveRenderer, gradeC ? cSprite : bSprite);
    ShowGoalSprite(firstTextRenderer, gradeC ? cTextSprite : bTextSprite);
    WriteGoal(firstCaption, gradeC ? BustedPopUp::C_GRADE : BustedPopUp::B_GRADE);
}

void ObjectivePopup::ShowModePicture(const Sprite& picture, const Sprite& caption, const char* goal)
{
    ShowGoalSprite(secondObjectiveRenderer, picture);
    ShowGoalSprite(secondTextRenderer, caption);
    WriteGoal(secondCaption, goal);
}

void ObjectivePopup::ShowModeGoal()
{
    using Mode = GameController::GameModes;
    switch (_gameController->currentGameMode)
    {
    case Mode::Normal:
        // The null sprites and the empty text clear the second goal; the parent of the first plate
        // then moves down by 85 local units.
        ShowModePicture(nullptr, nullptr, "");
        MoveGoalLocally(firstTextRenderer->transform()->parent(), kNormalCentring);
        break;
    case Mode::Anger: ShowModePicture(angerSprite, angerTextSprite, BustedPopUp::OBJ_ANGER); break;
    case Mode::Chair: ShowModePicture(chairSprite, chairTextSprite, kChairGoal); break;
    case Mode::First:
        ShowModePicture(firstSprite, firstTextSprite, BustedPopUp::OBJ_FIRST);
        // Both are checked before either is shown, so a missing link doesn't leave just one of the
        // pair switched on.
        if (!xGo.Get() || !circleGo.Get())
            ScriptRuntime::ThrowNullReference();
        xGo->SetActive(true);
        circleGo->SetActive(true);
        MoveGoalLocally(secondObjectiveRenderer->transform(), kFirstModeShift);
        StartCoroutine(FlickerStudentSprite());
        break;
    case Mode::Angel: ShowModePicture(angelSprite, angelTextSprite, BustedPopUp::OBJ_ANGEL); break;
    }
}

// Gives a pointer to a member rather than a sprite, so the choice needs no popup instance; the
// caller applies it with this->*. Index 4, the fifth level, gives the anger badge, while 5 gives
// null.
ObjectivePopup::Sprite ObjectivePopup::*ObjectivePopup::MarkerOf(int32_t levelIndex)
{
    switch (levelIndex)
    {
    case ANGER_MARKER_LEVEL: return &ObjectivePopup::angerMarkerSprite;
    case FIRST_MARKER_LEVEL: return &ObjectivePopup::firstMarkerSprite;
    case CHAIR_MARKER_LEVEL: return &ObjectivePopup::chairMarkerSprite;
    case ANGEL_MARKER_LEVEL: return &ObjectivePopup::angelMarkerSprite;
    default: return nullptr;
    }
}

// Other levels leave the badge as the prefab has it.
void ObjectivePopup::ShowMarker()
{
    Sprite ObjectivePopup::*badge = MarkerOf(GameController::GetCurrentLevel());
    if (!badge)
        return;
    if (!marker.Get())
        ScriptRuntime::ThrowNullReference();
    marker->SetActive(true);
    // The component is passed on unchecked, as ShowGoalSprite throws for a marker that has no
    // SpriteRenderer.
    ShowGoalSprite(marker->GetComponent<DivivUvozev::SpriteRenderer>(), this->*badge);
}

Ref<System::Collections::IEnumerator> ObjectivePopup::FlickerStudentSprite()
{
    for (;;)
    {
        if (!secondObjectiveRenderer.Get())
            ScriptRuntime::ThrowNullReference();
        // Each pass flips the visibility and holds it for kBlinkSeconds, so a full blink takes 0.5
        // s. The loop has no exit of its own.
        secondObjectiveRenderer->set_enabled(!secondObjectiveRenderer->enabled());
        co_yield DivivUvozev::WaitForSeconds::New(kBlinkSeconds);
    }
}

void ObjectivePopup::OnMouseUp()
{
    // A release that lands on canvas UI belongs to that UI and must not dismiss the popup.
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    StartCoroutine(RemovePopUp());
}

Ref<System::Collections::IEnumerator> ObjectivePopup::RemovePopUp()
{
    co_yield DivivUvozev::WaitForSeconds::New(kGoDelaySeconds);
    // Both are checked before either is used, so the controller isn't told to go when there is
    // nothing to collapse.
    if (!_gameController.Get() || !popUpInOut.Get())
        ScriptRuntime::ThrowNullReference();
    _gameController->PopUpGoButtonPressed();
    popUpInOut->Collapse();
}

// The _gameController field is kept out of serialization, as Start looks it up for each popup.
void ObjectivePopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<ObjectivePopup>& b)
{
    using P = ObjectivePopup;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    b.Name("", "ObjectivePopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("firstObjective", &P::firstObjective, pub)
        .Field("secondObjective", &P::secondObjective, pub)
        .Field("firstObjectiveRenderer", &P::firstObjectiveRenderer, pub)
        .Field("firstTextRenderer", &P::firstTextRenderer, pub)
        .Field("bSprite", &P::bSprite, pub)
        .Field("cSprite", &P::cSprite, pub)
        .Field("bTextSprite", &P::bTextSprite, pub)
        .Field("cTextSprite", &P::cTextSprite, pub)
        .Field("secondObjectiveRenderer", &P::secondObjectiveRenderer, pub)
        .Field("secondTextRenderer", &P::secondTextRenderer, pub)
        .Field("marker", &P::marker, pub)
        .Field("angerSprite", &P::angerSprite, pub)
        .Field("firstSprite", &P::firstSprite, pub)
        .Field("angelSprite", &P::angelSprite, pub)
        .Field("chairSprite", &P::chairSprite, pub)
        .Field("angerTextSprite", &P::angerTextSprite, pub)
        .Field("firstTextSprite", &P::firstTextSprite, pub)
        .Field("angelTextSprite", &P::angelTextSprite, pub)
        .Field("chairTextSprite", &P::chairTextSprite, pub)
        .Field("angerMarkerSprite", &P::angerMarkerSprite, pub)
        .Field("firstMarkerSprite", &P::firstMarkerSprite, pub)
        .Field("angelMarkerSprite", &P::angelMarkerSprite, pub)
        .Field("chairMarkerSprite", &P::chairMarkerSprite, pub)
        .Field("popUpInOut", &P::popUpInOut, pub)
        .Field("xGo", &P::xGo, pub)
        .Field("circleGo", &P::circleGo, pub)
        .Field("firstCaption", &P::firstCaption, pub)
        .Field("secondCaption", &P::secondCaption, pub)
        .Field("_gameController", &P::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&P::Start>("Start")
        .Method<&P::OnMouseUp>("OnMouseUp")
        .Method<&P::FlickerStudentSprite>("FlickerStudentSprite")
        .Method<&P::RemovePopUp>("RemovePopUp");
}
