/*
 * Opens and closes a fan of three buttons around the menu button. Start records where they stand;
 * each accepted tap then either sends them to targets worked out from the menu button's position
 * and the renderer sizes, or back to the recorded places. All moves end in MoveTo, which starts
 * the tween.
 */
#include "Game/Map/levelMapMenuButton.h"

#include "Game/Kit/ZQUFlurrySc.h"
#include "Game/Screens/TouchUtils.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
DivivUvozev::Vector3 MenuButtonSize(const Ref<DivivUvozev::GameObject>& object)
{
    // Without an object or a renderer the size is zero, so a target can still be computed.
    Ref<DivivUvozev::Renderer> renderer = object ? object->GetComponent<DivivUvozev::Renderer>() : nullptr;
    return renderer ? renderer->bounds().size() : DivivUvozev::Vector3{};
}

DivivUvozev::Vector3 MenuButtonPosition(const Ref<DivivUvozev::GameObject>& object)
{
    return object ? object->transform()->position() : DivivUvozev::Vector3{};
}
} // namespace

void levelMapMenuButton::Start()
{
    _isOpen = false;
    // HideButtons returns the buttons to these places, so they must be taken before the first
    // move.
    settingsOrgPos = MenuButtonPosition(settingsButton);
    howToPlayOrgPos = MenuButtonPosition(howToPlayButton);
    goBackOrgPos = MenuButtonPosition(goBackButton);
}

void levelMapMenuButton::OnMouseUpAsButton()
{
    // Without this test a touch on UI lying over the button would toggle the menu as well.
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    if (_isOpen)
        HideButtons();
    else
        ShowButtons();
    // Flipped after the choice above, which needs the old state, and before the event, which
    // reports the new one.
    _isOpen = !_isOpen;
    Ref<ZQUFlurrySc::EventParameters> parameters = MakeRef<ZQUFlurrySc::EventParameters>();
    parameters->Add(System::String::New("General_Clicks"), System::String::New(_isOpen ? "Menu_Open" : "Menu_Closed"));
    ZQUFlurrySc::LogEvent(System::String::New("Map"), parameters, false);
}

float levelMapMenuButton::GetTargetButtonY(const Ref<DivivUvozev::GameObject>& button)
{
    // Adds the full heights of both buttons: menu button at y 10 and 4 high, button 2 high, gives
    // 10 + 4 + 2 = 16. The button's own position plays no part, so showing it again aims at the
    // same height.
    return transform()->position().y + MenuButtonSize(gameObject()).y + MenuButtonSize(button).y;
}

float levelMapMenuButton::GetTargetButtonX(const Ref<DivivUvozev::GameObject>& button)
{
    return transform()->position().x + MenuButtonSize(gameObject()).x + MenuButtonSize(button).x;
}

void levelMapMenuButton::MoveTo(const Ref<DivivUvozev::GameObject>& button, DivivUvozev::Vector3 to)
{
    // An unassigned button is skipped while the others still move.
    if (button)
        Tween::Move(button, to, ANIM_SPEED)->SetEase(TweenEase::SineInOut);
}

void levelMapMenuButton::MoveButtonUp(const Ref<DivivUvozev::GameObject>& button)
{
    DivivUvozev::Vector3 to = MenuButtonPosition(button);
    to.y = GetTargetButtonY(button);
    MoveTo(button, to);
}

void levelMapMenuButton::MoveButtonRight(const Ref<DivivUvozev::GameObject>& button)
{
    DivivUvozev::Vector3 to = MenuButtonPosition(button);
    to.x = GetTargetButtonX(button);
    MoveTo(button, to);
}

void levelMapMenuButton::MoveButtonDiagonal(const Ref<DivivUvozev::GameObject>& button)
{
    const DivivUvozev::Vector3 size = MenuButtonSize(button);
    DivivUvozev::Vector3 to = MenuButtonPosition(button);
    // Pulled in by half the button's size on both axes: a target of 16 and a size of 2 give 15.
    to.x = GetTargetButtonX(button) - size.x / 2;
    to.y = GetTargetButtonY(button) - size.y / 2;
    MoveTo(button, to);
}

void levelMapMenuButton::ShowButtons()
{
    // Like HideButtons, this leaves _isOpen alone; the tap handler keeps it in step, so a direct
    // call does not change what the next tap does.
    MoveButtonUp(settingsButton);
    MoveButtonRight(goBackButton);
    MoveButtonDiagonal(howToPlayButton);
}

void levelMapMenuButton::HideButtons()
{
    MoveTo(settingsButton, settingsOrgPos);
    MoveTo(howToPlayButton, howToPlayOrgPos);
    MoveTo(goBackButton, goBackOrgPos);
}

void levelMapMenuButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<levelMapMenuButton>& b)
{
    using L = levelMapMenuButton;
    // Start sets these again on every run, so they are kept out of the serialized data.
    const auto hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "levelMapMenuButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("settingsButton", &L::settingsButton, ScriptRuntime::kFieldPublic)
        .Field("howToPlayButton", &L::howToPlayButton, ScriptRuntime::kFieldPublic)
        .Field("goBackButton", &L::goBackButton, ScriptRuntime::kFieldPublic)
        .Field("_isOpen", &L::_isOpen, hidden)
        .Field("settingsOrgPos", &L::settingsOrgPos, hidden)
        .Field("howToPlayOrgPos", &L::howToPlayOrgPos, hidden)
        .Field("goBackOrgPos", &L::goBackOrgPos, hidden)
        .Method<&L::Start>("Start")
        .Method<&L::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&L::ShowButtons>("ShowButtons")
        .Method<&L::HideButtons>("HideButtons");
}
