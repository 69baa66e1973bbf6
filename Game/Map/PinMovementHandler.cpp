/*
 * Places a marker on a track of spots and walks it forward as levels are completed. Progress and
 * pin position are static, so they outlive the scene object, while the count of steps left belongs
 * to the instance. Start compares saved progress with the remembered one and sets off the walk.
 * Each step is a tween whose completion calls MovePlayer again until the counter reaches zero.
 */
#include "Game/Map/PinMovementHandler.h"

#include <algorithm>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Map/MapLevelItemView.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"

void PinMovementHandler::ResetStatics()
{
    lastMaxLevel = 0;
    firstRun = true;
    pinPosition = 0;
}

// With 5 spots, level 103 gives spot 3, level 120 gives spot 4, and anything up to 100 gives spot
// 0. The inner max keeps the upper limit at 0 for an empty track, as std::clamp needs low not
// above high.
int32_t PinMovementHandler::SpotFor(int32_t lastCompletedExtraLevel, int32_t spotCount)
{
    return std::clamp(lastCompletedExtraLevel - kRegularLevels, 0, std::max(spotCount - 1, 0));
}

void PinMovementHandler::Start()
{
    PlayerMarker = transform();
    persistence = PersistenceManager::Instance();
    ZQUBgMusicMng::Instance()->Stop();
    // On the first run the remembered level is set to the saved one, so the comparison below finds
    // no progress and the pin does not walk.
    if (firstRun)
    {
        lastMaxLevel = persistence->LastCompletedExtraLevel();
        pinPosition = SpotFor(lastMaxLevel, SpotCount());
        firstRun = false;
    }
    if (SpotCount() == 0)
    {
        DivivUvozev::Debug::LogError(System::String::New("Please assign levels to the PinMovmentHandler"));
        return;
    }
    SetPin(pinPosition);
    const int32_t completed = persistence->LastCompletedExtraLevel();
    // From 103 remembered to 105 completed, two steps are due. The remembered level is updated at
    // once, so the same progress does not start a second walk on the next visit.
    if (lastMaxLevel < completed)
    {
        movementCounter = completed - lastMaxLevel;
        lastMaxLevel = completed;
        MovePlayer();
        if (completed == GetLastLevelNumber())
        {
            DivivUvozev::Debug::LogError(System::String::New("Finished LastLevel!!!"));
            InstantiateGUIPrefab::CreatePrefab(System::String::New("XmasWonPopup"));
        }
    }
    // Only y follows the marker; the camera keeps its x and its depth.
    if (Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main())
    {
        DivivUvozev::Vector3 at = camera->transform()->position();
        at.y = PlayerMarker->position().y;
        camera->transform()->set_position(at);
    }
}

void PinMovementHandler::Update()
{
    if (!debug)
        return;
    // Clearing the flag first makes it a one-shot: setting debug walks the pin two spots once, not
    // again every frame.
    debug = false;
    MovePin(2);
}

// Moves the marker at once, without a tween. An out-of-range location goes to the nearest end, and
// pinPosition is left alone, so a later walk still continues from there.
void PinMovementHandler::SetPin(int32_t location)
{
    if (SpotCount() == 0)
        return;
    location = std::clamp(location, 0, SpotCount() - 1);
    if (const Ref<DivivUvozev::Transform>& spot = LevelLocations[std::size_t(location)])
        PlayerMarker->set_position(spot->position());
}

void PinMovementHandler::MovePin(int32_t steps)
{
    movementCounter = steps;
    MovePlayer();
}

void PinMovementHandler::MovePlayer()
{
    if (movementCounter <= 0 || SpotCount() == 0)
        return;
    // At the last spot the index stays put while the counter still falls, so surplus steps run out
    // instead of leaving the array.
    pinPosition = std::min(pinPosition + 1, SpotCount() - 1);
    --movementCounter;
    const Ref<DivivUvozev::Transform>& spot = LevelLocations[std::size_t(pinPosition)];
    // An unset spot ends the chain, because without a tween no completion arrives to start the
    // next step.
    if (!spot)
        return;
    Tween::Move(gameObject(), spot->position(), kStepSeconds)
        ->SetOnComplete(TweenRecord::CompleteCall::New<&PinMovementHandler::OnStepDone>(Ref(this)), nullptr);
}

int32_t PinMovementHandler::GetLastLevelNumber() const
{
    if (SpotCount() == 0)
        return 0;
    const Ref<DivivUvozev::Transform>& last = LevelLocations[std::size_t(SpotCount() - 1)];
    Ref<BrenvikRuvov::Map::MapLevelItemView> view =
        last ? last->GetComponent<BrenvikRuvov::Map::MapLevelItemView>() : nullptr;
    return view ? view->levelNumber : 0;
}

void PinMovementHandler::DescribeScriptClass(ScriptRuntime::ClassBuilder<PinMovementHandler>& b)
{
    using P = PinMovementHandler;
    const auto hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PinMovementHandler")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("PlayerMarker", &P::PlayerMarker, ScriptRuntime::kFieldPublic)
        .Field("LevelLocations", &P::LevelLocations, ScriptRuntime::kFieldPublic)
        .Field("debug", &P::debug, ScriptRuntime::kFieldPublic)
        .Field("persistence", &P::persistence, hidden)
        .Field("movementCounter", &P::movementCounter, hidden)
        .Method<&P::Start>("Start")
        .Method<&P::Update>("Update")
        .Method<&P::SetPin>("SetPin")
        .Method<&P::MovePin>("MovePin")
        .Method<&P::GetLastLevelNumber>("GetLastLevelNumber")
        .Method<&P::OnStepDone>("OnStepDone");
}
