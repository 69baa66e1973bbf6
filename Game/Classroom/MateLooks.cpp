// The classmate's looks: its angry animation (steam or tears), blocking,
// the mode sprites of the Anger, First and Angel modes, the turn to the
// front at the level's end, and the candy effect.
#include <string>

#include "Game/Classroom/AngerMeterBackSc.h"
#include "Game/Classroom/Clown.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/MateSteamSc.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/Components.h"

namespace
{
Ref<System::String> LooksText(const char* text) { return System::String::New(text); }

// How far a blocking classmate rises, and how far it moves down to face the front.
constexpr float kBlockingRise = 40;
constexpr float kFrontDrop = 38;
constexpr float kFrontDepth = 2.1f;
constexpr float kFrontOverHero = 0.1f;
constexpr float kAngryFaceFlight = 1.0f;

using Achievement = AchievementsManager::AchievementNames;

// The colour is changed in a local copy and written back whole, so red, green and blue keep their
// values.
void SetAlpha(const Ref<DivivUvozev::SpriteRenderer>& sprite, float alpha)
{
    DivivUvozev::Color colour = sprite->color();
    colour.a = alpha;
    sprite->set_color(colour);
}
} // namespace

void Mate::OnAchievementReported(bool result)
{
    DivivUvozev::Debug::Log(System::String::New(std::string("ACHIEVEMENT REPORTING YOOOOO IT WENT: ") +
                                                (result ? "True" : "False")));
}

// Reports the achievement as 100 percent done. Nothing here remembers earlier reports; where one
// report is enough, as in ActivateAngryAnim, the caller keeps its own flag.
void Mate::ReportMateAchievement(Achievement achievement)
{
    BrenvikSocialServices::GameCenter::GameCenterManager::ReportAchievement(
        AchievementsManager::GetAchievement(achievement), 100.0,
        System::Action<bool>::New<&Mate::OnAchievementReported>(Ref<Mate>(this)));
}

// The part for a true argument runs on each such call, even when the classmate already blocks. The
// animator flag and the position change only when the state does.
void Mate::SetBlocking(bool blocking)
{
    if (blocking)
    {
        DeactivateAngryAnim();
        // EnableMateAngryFace comes last because it acts as well as answers: it should run only in
        // Anger mode, and it is true just for the call that turns the face on, so a classmate that
        // blocks twice raises the counter once.
        if (_gameController != nullptr && _gameController->currentGameMode == GameController::GameModes::Anger &&
            EnableMateAngryFace())
            _gameController->UpAngerCounter();
        const std::string name = KitText::Of(gameObject()->name());
        if (name == "alien")
            ReportMateAchievement(Achievement::Ancient_Answers);
        else if (name == "magician")
            ReportMateAchievement(Achievement::You_Shall_Not_Pass);
    }
    // Without this return a second call with true would lift the classmate again, from y 140 to
    // 180 for one that started at 100.
    if (blocking == _blocking)
        return;
    _blocking = blocking;
    if (_anim != nullptr)
        _anim->SetBool(LooksText("blocking"), blocking);
    if (blocking)
        transform()->Translate(0, kBlockingRise, 0, DivivUvozev::Space::World);
    else
        transform()->set_position(_initialPos);
}

void Mate::ActivateAngryAnim()
{
    MateSteamSc::Steam(transform(), cry);
    const std::string name = KitText::Of(gameObject()->name());
    if (name == "pet" && petCryAC != nullptr)
    {
        if (!reportedPetAchievement)
        {
            reportedPetAchievement = true;
            ReportMateAchievement(Achievement::Freedom_Fighter);
        }
        // A clip that is still playing is left alone, so repeated calls do not start the sound
        // over.
        if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr && !source->isPlaying())
        {
            source->set_clip(petCryAC);
            source->Play();
        }
    }
    if (name == "buly" && !reportedBulyAchievement)
    {
        reportedBulyAchievement = true;
        ReportMateAchievement(Achievement::Bear_Baiting);
    }
}

// In Angel mode the steam or tears stay on, also when SetBlocking or Unrender call this. Without a
// controller they are stopped.
void Mate::DeactivateAngryAnim()
{
    if (_gameController == nullptr || _gameController->currentGameMode != GameController::GameModes::Angel)
        MateSteamSc::StopSteam(transform());
}

// Makes the sprite object at an offset from the classmate's world position and only then parents
// it, so it follows the classmate from there. It starts disabled. A prefab that does not load
// leaves _modeSprite as it was.
void Mate::PrepareModeSprite(const char* prefab, Vector3 offset)
{
    Ref<DivivUvozev::Object> original = DivivUvozev::Resources::Load(LooksText(prefab));
    if (original == nullptr)
        return;
    const Vector3 at = transform()->position();
    Ref<GameObject> made = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
        original, Vector3{at.x + offset.x, at.y + offset.y, at.z + offset.z}, DivivUvozev::Quaternion{0, 0, 0, 1}));
    if (made == nullptr)
        return;
    _modeSprite = made->GetComponent<DivivUvozev::SpriteRenderer>();
    if (_modeSprite == nullptr)
        return;
    _modeSprite->set_enabled(false);
    made->transform()->set_parent(transform());
}

void Mate::PrepareAngryModeForMate() { PrepareModeSprite("Prefabs/Modes/Angry/AngryFace", angryFaceOffset); }
void Mate::PrepareFirstModeForMate() { PrepareModeSprite("Prefabs/Modes/First/x", firstXOffset); }
void Mate::PrepareAngelModeForMate() { PrepareModeSprite("Prefabs/Modes/First/x", firstXOffset); }

// True only when this call turned the sprite on, which SetBlocking relies on for its count. The
// sprite must have been prepared before, since a null one throws.
bool Mate::EnableMateAngryFace()
{
    if (_modeSprite == nullptr)
        ScriptRuntime::ThrowNullReference();
    if (_modeSprite->enabled())
        return false;
    _modeSprite->set_enabled(true);
    return true;
}

void Mate::ShowAngryFace()
{
    if (_modeSprite != nullptr)
        SetAlpha(_modeSprite, 1);
}

// Hides by alpha and leaves the sprite enabled, so EnableMateAngryFace still sees it as on and the
// classmate is not counted again.
void Mate::HideAngryFace()
{
    if (_modeSprite != nullptr && _modeSprite->enabled())
        SetAlpha(_modeSprite, 0);
}

// The face leaves its parent before the flight; otherwise a classmate that moves would drag it off
// its way to pos.
void Mate::MoveAngryFaceToPos(Vector3 pos)
{
    if (_modeSprite == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<GameObject> face = _modeSprite->gameObject();
    face->transform()->set_parent(nullptr);
    Tween::Move(face, pos, kAngryFaceFlight)->SetEase(TweenEase::QuadInOut);
}

void Mate::ResetModeSprite()
{
    if (_modeSprite == nullptr || _gameController == nullptr ||
        _gameController->currentGameMode == GameController::GameModes::Anger)
        return;
    _modeSprite->set_enabled(false);
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(true);
    if (Ref<DivivUvozev::Collider2D> body = collider2D(); body != nullptr)
        body->set_enabled(true);
}

// In Anger mode the face stays on. SetBlocking(false) also puts a classmate that was blocking back
// at _initialPos.
void Mate::HideBlockingAndAngry()
{
    if (_modeSprite != nullptr && _gameController != nullptr &&
        _gameController->currentGameMode != GameController::GameModes::Anger)
        _modeSprite->set_enabled(false);
    SetBlocking(false);
    Unrender();
}

void Mate::ShowFront()
{
    // This has to come before the position is read: a classmate resting at y 100 and blocking at
    // 140 first returns to 100 and then drops to 62, where it would otherwise end at 102.
    HideBlockingAndAngry();
    if (_clown != nullptr)
        _clown->ResetClown();
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(true);
    Vector3 at = transform()->position();
    at.y -= kFrontDrop;
    // With an initial z of 5 the front stands at 2.9; in a copy session with the hero at z 3 it
    // stands at 3.1.
    at.z = IsInCopySession() && _playerGO != nullptr ? _playerGO->transform()->position().z + kFrontOverHero
                                                      : _initialPos.z - kFrontDepth;
    transform()->set_position(at);
    if (_anim != nullptr)
        _anim->SetTrigger(LooksText("front"));
}

void Mate::Unrender()
{
    if (_mateStopSignSc != nullptr)
        _mateStopSignSc->UnRender();
    DeactivateAngryAnim();
}

void Mate::ActivateCandyPowerUp(float effectiveTime)
{
    if (Ref<AngerMeterBackSc> back = _angerMeterBack == nullptr ? nullptr : _angerMeterBack->GetComponent<AngerMeterBackSc>();
        back != nullptr)
        back->SwitchToCandyMode(effectiveTime);
    // An earlier effect that is still waiting must be stopped first, or it would clear the flag
    // too soon: 10 seconds renewed after 6 would end at 10 instead of 16.
    StopCoroutine(LooksText("ActivateCandyPowerUpCoro"));
    DeactivateAngryAnim();
    StartCoroutine(LooksText("ActivateCandyPowerUpCoro"), ScriptRuntime::Box(effectiveTime));
    if (_mateChunkManager != nullptr)
        _mateChunkManager->CandyPowerupActivated();
}

Ref<System::Collections::IEnumerator> Mate::ActivateCandyPowerUpCoro(float effectiveTime)
{
    _notGettingAngryPW = true;
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTime);
    _notGettingAngryPW = false;
    StopPowerupMusic();
}

// Ends the effect at once instead of when the coroutine's wait runs out, and so does the
// coroutine's closing steps itself.
void Mate::DeactivateCandyPowerUp()
{
    if (Ref<AngerMeterBackSc> back = _angerMeterBack == nullptr ? nullptr : _angerMeterBack->GetComponent<AngerMeterBackSc>();
        back != nullptr)
        back->SwitchToNormalMode();
    _notGettingAngryPW = false;
    StopPowerupMusic();
}
