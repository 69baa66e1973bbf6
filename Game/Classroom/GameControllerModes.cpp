// The game modes' set-up and objectives, continuing a failed level, and the
// time power-up that freezes the level timer.
#include <string>

#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/SmokeSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Map/MapUtils.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/ExcusesMng.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using ModeState = GameController::GameStateEnum;

Ref<System::String> ModeText(const std::string& text) { return System::String::New(text); }

// The object tagged "timer"; a mode cannot be set up without it.
Ref<DivivUvozev::GameObject> TimerObject()
{
    Ref<DivivUvozev::GameObject> timer = DivivUvozev::GameObject::FindWithTag(ModeText("timer"));
    if (!timer.Get())
        ScriptRuntime::ThrowNullReference();
    return timer;
}
} // namespace

// Gathers the Mate component of each object tagged "Mate". A tagged object without that component
// raises, so callers can use the entries without a null check.
std::vector<Ref<Mate>> GameController::TaggedMates() const
{
    std::vector<Ref<Mate>> mates;
    for (const Ref<GameObject>& mateObject : GameObject::FindGameObjectsWithTag(ModeText("Mate")))
    {
        Ref<Mate> mate = mateObject->GetComponent<Mate>();
        if (!mate.Get())
            ScriptRuntime::ThrowNullReference();
        mates.push_back(mate);
    }
    return mates;
}

// --- set-up ---

void GameController::GameModeInit()
{
    // Cleared before the switch because the Anger and First set-ups turn it on themselves. In the
    // other modes it stays false until something such as FailMission sets it.
    failedGameMode = false;
    switch (currentGameMode)
    {
    case GameModes::Anger: InitAngerMode(); break;
    case GameModes::Chair: InitChairMode(); break;
    case GameModes::First: InitFirstMode(); break;
    case GameModes::Angel: InitAngelMode(); break;
    default: break;
    }
}

// The mission counts as failed from the start, and UpAngerCounter lifts that once the count
// reaches the number of classmates. The classmates must already be in the scene, since the target
// is counted here once and does not follow later arrivals or departures.
void GameController::InitAngerMode()
{
    Ref<GameObject> timer = TimerObject();
    Ref<GameObject> counter = DivivUvozev::As<GameObject>(
        Instantiate(DivivUvozev::Resources::Load(ModeText("Prefabs/Modes/Angry/AngryCounter")),
                    timer->transform()->position() + kAngryCounterOffset, DivivUvozev::Quaternion::identity()));
    if (!counter.Get())
        ScriptRuntime::ThrowNullReference();
    // May be null; UpAngerCounter tests it before each use and keeps counting without a text.
    _angryCounterText = counter->GetComponentInChildren<DivivUvozev::TextMesh>();
    _angryMatesMax = static_cast<int32_t>(GameObject::FindGameObjectsWithTag(ModeText("Mate")).Length());
    failedGameMode = true;
    // UpAngerCounter adds one before it writes, so starting at -1 makes the first text "0/8" for
    // eight classmates. The target and the failed flag must be set before that call, because it
    // compares with the one and may clear the other: with no classmates, 0 equals 0 and the
    // objective is met at once.
    _angryCounter = -1;
    UpAngerCounter();
}

// Places the shared badge prefab relative to the timer object and gives it the picture of the
// mode. A badge that was not created and a badge without a sprite renderer both raise at the same
// check.
void GameController::ShowModeSprite(const char* spritePath)
{
    Ref<GameObject> timer = TimerObject();
    Ref<GameObject> badge = DivivUvozev::As<GameObject>(
        Instantiate(DivivUvozev::Resources::Load(ModeText("Prefabs/Modes/ModeSprite")),
                    timer->transform()->position() + _modeSpritePos, DivivUvozev::Quaternion::identity()));
    Ref<DivivUvozev::SpriteRenderer> sprite =
        badge.Get() ? badge->GetComponent<DivivUvozev::SpriteRenderer>() : nullptr;
    if (!sprite.Get())
        ScriptRuntime::ThrowNullReference();
    sprite->set_sprite(DivivUvozev::As<DivivUvozev::Sprite>(DivivUvozev::Resources::Load(ModeText(spritePath))));
}

void GameController::InitAngelMode() { ShowModeSprite("Sprites/Modes/angel"); }

void GameController::InitChairMode()
{
    // Re-arms RemovePlayerChair, which does nothing while this flag is true.
    chairIsGone = false;
    ShowModeSprite("Sprites/Modes/chair");
}

void GameController::InitFirstMode()
{
    // As in Anger mode, the mission stands as failed from set-up on.
    failedGameMode = true;
    ShowModeSprite("Sprites/Modes/first");
}

// --- objectives ---

void GameController::UpAngerCounter()
{
    ++_angryCounter;
    if (_angryCounterText.Get())
        _angryCounterText->set_text(ModeText(std::to_string(_angryCounter) + "/" + std::to_string(_angryMatesMax)));
    // Tests for equality, so the completion steps run on the call that reaches the total and not
    // on later ones: with eight classmates the eighth step passes, while a ninth gives 9 and
    // returns here.
    if (_angryCounter != _angryMatesMax)
        return;
    failedGameMode = false;
    if (_angryCounterText.Get())
    {
        // The text's parent is the counter board; its renderers are switched on and the angry
        // faces are sent to its position.
        Ref<DivivUvozev::Transform> board = _angryCounterText->transform()->parent();
        if (board.Get())
        {
            for (const Ref<DivivUvozev::Renderer>& shown : board->gameObject()->GetComponentsInChildren<DivivUvozev::Renderer>())
                shown->set_enabled(true);
            for (const Ref<Mate>& mate : TaggedMates())
                mate->MoveAngryFaceToPos(board->position());
        }
    }
    // Meeting the objective wins at once only if the grade is already aPlus; otherwise just the
    // failed flag is cleared and the level goes on.
    if (_progBarFront.Get() && _progBarFront->GetCurrentGrade() == ProgressBarFront::eClassGrade::aPlus)
        WinLevel();
}

void GameController::FailMission()
{
    // The flag and the text are in place before the coroutine starts, so whatever it runs can rely
    // on both.
    failedGameMode = true;
    failedScreenText = ModeText(MISSION_FAILED);
    StartCoroutine(CatchPlayerWithPauseCoro(kModeFailPause));
}

void GameController::AngelModeFail(Ref<Mate> mate)
{
    // A null classmate skips only the blinking; the mission fails either way.
    if (mate.Get())
        mate->StartCoroutine(ModeText("ModeSpriteBlinkCoro"));
    FailMission();
}

void GameController::OnMateLeftClass()
{
    // A departure fails the mission in First mode only; the flag and the tooltip handling below
    // apply in every mode.
    if (currentGameMode == GameModes::First)
    {
        DivivUvozev::Debug::Log(ModeText("FIRST HAVE FAILED YO"));
        FailMission();
    }
    _didMatesLeave = true;
    Ref<TooltipManager> tooltips = TooltipManager::Instance();
    if (tooltips.Get() && tooltips->get_CurrentTooltip() == TooltipManager::TooltipType::TapBeforeHeLeaves)
        RemoveTooltip();
}

void GameController::RemovePlayerChair()
{
    // Makes repeated calls harmless: the smoke and the removal of the table mark happen once per
    // set-up of the mode.
    if (chairIsGone)
        return;
    chairIsGone = true;
    Ref<GameObject> playerTable = GameObject::FindWithTag(ModeText("PlayerTable"));
    Ref<Table> table = playerTable.Get() ? playerTable->GetComponent<Table>() : nullptr;
    if (!table.Get() || !table->_chairSc.Get())
        ScriptRuntime::ThrowNullReference();
    Ref<ChairSc> chair = table->_chairSc;
    // The chair is hidden by switching off its renderer and not destroyed, so its position is
    // still there for the smoke.
    if (Ref<DivivUvozev::Renderer> shown = chair->renderer(); shown.Get())
        shown->set_enabled(false);
    SmokeSc::Smoke(chair->transform()->position());
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    _player->RemovePlayerTableMark();
}

// --- continue ---

bool GameController::CanUseContinue()
{
    // Debug mode is tested first, so it allows the continue even offline or below the minimum
    // level.
    if (DebugModeButton::IsDebugMode())
        return true;
    if (!InternetVerifier::HasInternetConnection())
        return false;
    return BrenvikRuvov::Map::MapUtils::GetCurrLevel() >= MIN_LVL_FOR_CONTINUE;
}

void GameController::CollapseCurrentPopup()
{
    // With no popup this does nothing, but a popup lacking PopUpInOutSc raises. The reference is
    // dropped as soon as the collapse is started.
    if (!_currentPopUp.Get())
        return;
    Ref<PopUpInOutSc> popup = _currentPopUp->GetComponent<PopUpInOutSc>();
    if (!popup.Get())
        ScriptRuntime::ThrowNullReference();
    popup->Collapse();
    _currentPopUp = nullptr;
}

void GameController::UseExcuse()
{
    Ref<ExcusesMng> excuses = ExcusesMng::Instance();
    const bool has = excuses.Get() && excuses->HasExcuses();
    DivivUvozev::Debug::Log(ModeText(std::string("GameController.UseExcuse:") + (has ? "True" : "False")));
    if (!has)
        return;
    // Checked before the excuse is spent, so a missing timer raises without costing the player
    // one.
    if (!_levelTimer.Get())
        ScriptRuntime::ThrowNullReference();
    _levelTimer->_isCounting = true;
    // Added to the seconds the timer holds, not put in their place.
    _levelTimer->_seconds += kExcuseSeconds;
    _levelTimer->_playSoundOnce = false;
    excuses->UseExcuse();
    CollapseCurrentPopup();
    // Goes straight back to playing, whereas UsedContinueButton enters the bonus time.
    ChangeGameState(ModeState::playing, true);
}

void GameController::UsedContinueButton()
{
    CollapseCurrentPopup();
    for (const Ref<Mate>& mate : TaggedMates())
    {
        mate->ResetModeSprite();
        mate->MateContinued();
    }
    Ref<Teacher> teacher = Teacher::GetInstance();
    if (!teacher.Get())
        ScriptRuntime::ThrowNullReference();
    teacher->PlayIdle();
    ChangeGameState(ModeState::bonusTime, true);
}

void GameController::SetGameContinuation()
{
    // The classroom is rebuilt only when no classmate object is left, from the list and level name
    // the builder still holds. The countdown follows in both cases.
    if (GameObject::FindGameObjectsWithTag(ModeText("Mate")).Length() == 0)
    {
        DivivUvozev::Debug::Log(ModeText("Rebuild level !!!"));
        if (!_sceneBuilder.Get())
            ScriptRuntime::ThrowNullReference();
        _sceneBuilder->BuildLevelFromPlist(_sceneBuilder->_plist, _sceneBuilder->levelName);
    }
    ChangeGameState(ModeState::countdown, true);
}

// --- the time power-up ---

void GameController::ActivateTimePowerUp(float effectiveTime)
{
    if (_levelTimer.Get())
        _levelTimer->ToggleFreeze(true);
    // Started by name, with the duration boxed as its argument, so that DeactivateTimePowerUp can
    // stop it by the same name.
    StartCoroutine(ModeText("SetTimePowerUpCoro"), ScriptRuntime::Box(effectiveTime));
}

Ref<System::Collections::IEnumerator> GameController::SetTimePowerUpCoro(float effectiveTimeInSeconds)
{
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTimeInSeconds);
    DeactivateTimePowerUp();
}

void GameController::DeactivateTimePowerUp()
{
    // Drops a wait that is still pending when the power-up ends early. Without this, a 10 second
    // power-up cancelled after 4 seconds would still unfreeze the timer at 10, cutting short
    // another one begun at 5.
    StopCoroutine(ModeText("SetTimePowerUpCoro"));
    if (_levelTimer.Get())
        _levelTimer->ToggleFreeze(false);
}
