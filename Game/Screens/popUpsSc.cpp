/*
 * Runs the action that belongs to a released popup button. OnMouseUpAsButton is the entry:
 * ActionOf turns the object's name into a ButtonAction, and the switch calls the level controller
 * or one of the handlers below. Start fetches the controller, and code that needs it goes through
 * Required, so a missing controller shows up only when such a button is used.
 */
#include "Game/Screens/popUpsSc.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Screens/TouchUtils.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/FlurryWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// Raises the script runtime's null reference error in place of a call through a null pointer.
Ref<GameController> Required(const Ref<GameController>& controller)
{
    if (!controller.Get())
        ScriptRuntime::ThrowNullReference();
    return controller;
}

bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix)
{
    // The size test must come first, because std::equal reads prefix.size() characters of the
    // text. The uint8_t casts are needed since std::tolower is undefined for negative char values,
    // which bytes of non-ASCII text can be.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b)); });
}
} // namespace

void popUpsSc::Start() { _gameController = GameController::GetInstance(); }

// Names must match exactly, including case: "goButton" gives Go, "GoButton" gives None. Renaming a
// button's object therefore disconnects it unless the table changes too.
popUpsSc::ButtonAction popUpsSc::ActionOf(std::string_view buttonName)
{
    static constexpr std::pair<std::string_view, ButtonAction> kTable[] = {
        {"FeedbackContinueButton", ButtonAction::Go}, {"goButton", ButtonAction::Go},
        {"DL3_Promotion", ButtonAction::Promotion},   {"toMapBtn", ButtonAction::ToMap},
        {"resumeButton", ButtonAction::Resume},       {"replayButton", ButtonAction::Replay},
        {"howToPlayButton", ButtonAction::HowToPlay},
    };
    for (const auto& [name, action] : kTable)
        if (name == buttonName)
            return action;
    return ButtonAction::None;
}

bool popUpsSc::IsWebAddress(std::string_view url)
{
    return (HasPrefixIgnoringCase(url, "http://") && url.size() > 7) ||
           (HasPrefixIgnoringCase(url, "https://") && url.size() > 8);
}

void popUpsSc::OnMouseUpAsButton()
{
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    switch (ActionOf(KitText::Of(gameObject()->name())))
    {
    case ButtonAction::Go: Required(_gameController)->PopUpGoButtonPressed(); break;
    case ButtonAction::Promotion: OpenPromotion(); break;
    case ButtonAction::ToMap: LeaveForMap(); break;
    case ButtonAction::Resume: Required(_gameController)->PopUpResumeButtonPressed(); break;
    case ButtonAction::Replay: OnReplayButtonPressed(); break;
    case ButtonAction::HowToPlay: Required(_gameController)->OnShowHowToPlayPopup(); break;
    case ButtonAction::None: break;
    }
}

// The stored link comes from outside the game: anything but a web address
// is logged and dropped.
void popUpsSc::OpenPromotion()
{
    // Reported before the link is checked, so a click counts even when no page opens.
    FlurryWrapper::DL3PomotingButtonClicked(GameController::GetCurrentLevel());
    // With no stored link the default is an empty text, which fails the check below and ends in
    // the warning.
    const Ref<System::String> link =
        ZQUPlayerPrefsWrapperSc::GetValue(System::String::New("Dusklark3_LinkIOS"), System::String::New(""));
    const std::string url = KitText::Of(link);
    if (!IsWebAddress(url))
    {
        DivivUvozev::Debug::LogWarning(System::String::New("Promotion link is not a web address; not opened: " + url));
        return;
    }
    DivivUvozev::Application::OpenURL(link);
}

void popUpsSc::OnReplayButtonPressed()
{
    const Ref<GameController> controller = Required(_gameController);
    // The report uses the current level plus one, so 6 is sent as 7. The grade is read before the
    // reload is requested, while the played level is still in place.
    FlurryWrapper::LevelReplay(GameController::GetCurrentLevel() + 1, controller->GetGradeSymbol());
    controller->ShowInterstitialAndReloadLevel();
}

// Goes to the map, and reports a quit only when the button sits two levels below the pause popup.
// From other popups the map opens without that event.
void popUpsSc::LeaveForMap()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    // A button at the root has no parent, and one directly below the root has no grandparent; both
    // count as not being in the pause popup.
    Ref<DivivUvozev::Transform> grandparent = parent.Get() ? parent->parent() : nullptr;
    // "(Clone)" is the suffix the engine adds to the name of an instantiated prefab, so renaming
    // the prefab would silently stop the report.
    if (grandparent.Get() && KitText::Of(grandparent->gameObject()->name()) == "PausePopup(Clone)")
    {
        BrenvikRuvov::Map::PersistenceMapServices levels;
        // Credits are reported as 0 while the map services are not initialized, since the total is
        // then not asked for.
        const int32_t credits = levels.Initialized() ? BrenvikRuvov::Map::MapExtensions::GetTotalCredits(&levels) : 0;
        // The controller is required only for this report, for its game mode; the way to the map
        // itself works without one.
        DeltaDNA::DeltaDNAHelper::LevelQuit(GameController::GetCurrentLevel() + 1,
                                            PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(), credits,
                                            DeltaDNA::DeltaDNAHelper::GameModeName(Required(_gameController)->currentGameMode));
    }
    GameController::ShowMap();
}

void popUpsSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<popUpsSc>& b)
{
    b.Name("", "popUpsSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_gameController", &popUpsSc::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&popUpsSc::Start>("Start")
        .Method<&popUpsSc::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&popUpsSc::OnReplayButtonPressed>("OnReplayButtonPressed");
}
