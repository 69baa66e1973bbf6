/*
 * Turns a request for a tooltip kind at a point into one live prefab instance, and reports to
 * TooltipManager once it is gone or could not be made. A request passes from ShowTooltip to
 * CreateTooltip, which picks and instantiates the prefab, then to PlaceTooltip, which positions it
 * and may set a timer. _isVisible is the gate between requests. _position has to be stored before
 * the rest runs, because the later steps read it, one of them seconds afterwards. The way out is
 * RemoveTooltip, called from outside or by the timer.
 */
#include "Game/Classroom/TooltipNewController.h"

#include <string>

#include "Game/Classroom/AngryTooltipController.h"
#include "Game/Classroom/GameController.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using Type = TooltipManager::TooltipType;

Ref<System::String> TooltipText(const std::string& text) { return System::String::New(text); }

// The world x of a screen point on the main camera; without a camera the
// screen and the world are taken as one.
float WorldXOfScreen(float screenX)
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    return camera != nullptr ? camera->ScreenToWorldPoint({screenX, 0, 0}).x : screenX;
}
} // namespace

void TooltipNewController::ShowTooltip(TooltipType type, Vector3 position)
{
    // A dropped request must leave _position alone too: the delayed hold-to-cheat swap still reads
    // it for the tooltip now showing.
    if (_isVisible)
        return;
    _position = position;
    CreateTooltip(type);
}

bool TooltipNewController::IsTooltipOnScreenLeft(Vector3 position)
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    const float screenX = camera != nullptr ? camera->WorldToScreenPoint(position).x : position.x;
    // On a screen 1200 wide the border is 800, so a point at 700 is left and one at 900 is not.
    // Without a camera the world x itself is held against the border.
    return screenX < static_cast<float>(DivivUvozev::Screen::width()) / 1.5f;
}

const char* TooltipNewController::PrefabName(TooltipType type, int32_t levelNumber, bool onScreenLeft)
{
    switch (type)
    {
    case Type::HoldToCheat:
        return "YouTooltip";
    case Type::AngryStudents:
        return "AngryTooltip";
    case Type::TapBeforeHeLeaves:
        // CreateTooltip passes the current level plus 1, so the constant compared here must count
        // levels the same way.
        return levelNumber == TooltipManager::TAP_BEFORE_MATE_LEAVES_LEVEL2 ? "TapBeforeHeLeavesTooltip"
                                                                            : "TapAboutToLeave";
    case Type::PowerUp:
        return onScreenLeft ? "PowerupTooltipL" : "PowerupTooltipR";
    case Type::TimeLimit:
        return "TimedTestTooltip";
    case Type::Principal:
        return "PrincipalTooltip";
    default:
        return "";
    }
}

void TooltipNewController::CreateTooltip(TooltipType type)
{
    _isVisible = true;
    // Played before the prefab is loaded, so a tooltip that fails to load is heard as well.
    if (Ref<DivivUvozev::AudioSource> sound = GetComponent<DivivUvozev::AudioSource>(); sound != nullptr)
        sound->Play();
    // Only the power-up has a left and a right prefab; the other kinds skip the camera lookup.
    const bool left = type == Type::PowerUp && IsTooltipOnScreenLeft(_position);
    _currentTooltip = InstantiateTooltip(PrefabName(type, GameController::GetCurrentLevel() + 1, left));
    if (_currentTooltip == nullptr)
    {
        // A tooltip that cannot be made counts as shown, so the level's
        // lesson moves on and play is not held up by it.
        _isVisible = false;
        // Called with _isVisible already false, so a ShowTooltip made from inside this call is not
        // dropped.
        TooltipManager::Instance()->OnTooltipShown();
        return;
    }
    PlaceTooltip(type);
}

Ref<GameObject> TooltipNewController::InstantiateTooltip(const char* name)
{
    const std::string path = std::string(TOOLTIPS_PREFAP_PATH) + name;
    // An empty name, from a kind without a prefab, skips the load and ends in the same logged
    // error and null as a missing prefab.
    Ref<DivivUvozev::Object> prefab = *name ? DivivUvozev::Resources::Load(TooltipText(path)) : nullptr;
    if (prefab == nullptr)
    {
        DivivUvozev::Debug::LogError(TooltipText("Tooltip prefab not found: " + path));
        return nullptr;
    }
    return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(prefab));
}

void TooltipNewController::PlaceTooltip(TooltipType type)
{
    switch (type)
    {
    case Type::HoldToCheat:
        // The right screen edge gives x and the request only y. The full requested point is used
        // later, when the swap puts the second picture there.
        MoveTooltipTo(WorldXOfScreen(static_cast<float>(DivivUvozev::Screen::width())), _position.y);
        Invoke(TooltipText("ShowHoldToCheatTooltip"), kHoldToCheatSwapTime);
        return;
    case Type::AngryStudents:
        // For this kind the request's x and z are switches and only y is a place. A nonzero x
        // clears isLeft; a zero z moves the arrow to the middle-column spot. The tests are
        // independent: (0, 50, 0) moves the arrow but leaves isLeft as the prefab has it.
        if (_position.x != 0)
            if (Ref<AngryTooltipController> arrows = _currentTooltip->GetComponent<AngryTooltipController>();
                arrows != nullptr)
                arrows->isLeft = false;
        if (_position.z == 0)
            for (const Ref<DivivUvozev::Transform>& child :
                 _currentTooltip->GetComponentsInChildren<DivivUvozev::Transform>(true))
                if (child->name()->ToUTF8() == "arrowLeft")
                    child->set_localPosition(kMiddleColumnArrow);
        MoveTooltipTo(WorldXOfScreen(static_cast<float>(DivivUvozev::Screen::width()) / 2), _position.y);
        Invoke(TooltipText("RemoveTooltip"), kTimedTooltipTime);
        return;
    case Type::TimeLimit:
        MoveTooltipTo(_position.x, _position.y);
        Invoke(TooltipText("RemoveTooltip"), kTimedTooltipTime);
        return;
    case Type::Principal:
        // No move: the tooltip stays where its prefab puts it, and the requested point goes
        // unused.
        Invoke(TooltipText("RemoveTooltip"), kPrincipalTooltipTime);
        return;
    default:
        // No timer either: tap and power-up tooltips stay until RemoveTooltip is called.
        MoveTooltipTo(_position.x, _position.y);
        return;
    }
}

void TooltipNewController::MoveTooltipTo(float x, float y)
{
    Ref<DivivUvozev::Transform> placed = _currentTooltip->transform();
    placed->set_position({x, y, placed->position().z});
}

void TooltipNewController::ShowHoldToCheatTooltip()
{
    // _isVisible stays true through the swap, so no other tooltip can slip in between the two
    // pictures. The second picture gets no timer and waits for RemoveTooltip.
    if (_currentTooltip != nullptr)
        DivivUvozev::Object::Destroy(_currentTooltip);
    _currentTooltip = InstantiateTooltip("HoldToCheatTooltip");
    if (_currentTooltip != nullptr)
    {
        MoveTooltipTo(_position.x, _position.y);
        return;
    }
    _isVisible = false;
    TooltipManager::Instance()->OnTooltipShown();
}

void TooltipNewController::RemoveTooltip()
{
    // With nothing showing, the manager gets no report.
    if (_currentTooltip == nullptr)
        return;
    _isVisible = false;
    TooltipManager::Instance()->OnTooltipShown();
    DivivUvozev::Object::Destroy(_currentTooltip);
    _currentTooltip = nullptr;
    // Drops a timer still running when the removal came early. Otherwise a time-limit tooltip
    // removed after 1 second would leave a call due at 4 seconds, which would take down whatever
    // tooltip shows by then.
    CancelInvoke();
}

void TooltipNewController::DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipNewController>& b)
{
    const auto kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // PlaceTooltip hands RemoveTooltip and ShowHoldToCheatTooltip to Invoke as strings, so those
    // strings and the names registered here have to change together.
    b.Name("", "TooltipNewController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_currentTooltip", &TooltipNewController::_currentTooltip, kept)
        .Field("_isVisible", &TooltipNewController::_isVisible, kept)
        .Field("_position", &TooltipNewController::_position, kept)
        .Method<&TooltipNewController::ShowTooltip>("ShowTooltip")
        .Method<&TooltipNewController::RemoveTooltip>("RemoveTooltip")
        .Method<&TooltipNewController::IsTooltipOnScreenLeft>("IsTooltipOnScreenLeft")
        .Method<&TooltipNewController::ShowHoldToCheatTooltip>("ShowHoldToCheatTooltip");
}
