/*
 * Handles the tap that takes the player past a gate: it sends the analytics event, moves the
 * player's mark through the map controller, destroys the popup and resets the static gate flags.
 */
#include "Game/Map/MapGateEnrollButton.h"

#include "Game/Classroom/GameController.h"
#include "Game/Data/GameServiceButtons.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapController.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Services/DeltaDNAHelper.h"

void MapGateEnrollButton::ReportGateOpen()
{
    // The gate number comes from whole division: level indexes 9 to 18 give gate 1, and 19 gives
    // gate 2.
    DeltaDNA::DeltaDNAHelper::GateOpen(
        GateNumberForLevel(GameController::GetCurrentLevel()), PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(),
        BrenvikRuvov::Map::MapExtensions::GetTotalCredits(BrenvikRuvov::Map::Map::Instance()->LevelService()));
}

void MapGateEnrollButton::OnMouseUpAsButton()
{
    Ref<DivivUvozev::GameObject> mark = DivivUvozev::GameObject::FindWithTag(System::String::New("MapPlayerMark"));
    // Sent before the move, so the reported level and credits are those from before MovePastGate.
    ReportGateOpen();
    // Without the mark, its animator or the map's controller there is nothing to move; the popup still closes.
    Ref<MapPlayerViewZoomAnim> anim = mark ? mark->GetComponent<MapPlayerViewZoomAnim>() : nullptr;
    Ref<MapController> controller = anim && anim->mapObject ? anim->mapObject->GetComponent<MapController>() : nullptr;
    if (controller)
        controller->MovePastGate();
    // Destroy takes effect at the end of the frame, so the lines below still run even if this
    // button belongs to the popup.
    if (containingPopup)
        Destroy(containingPopup);
    // These flags are static and outlive the popup, so they have to be reset explicitly.
    StaticGateData::set_ShouldShowGatePopUp(false);
    StaticGateData::set_ShowOnlyIfPassed(false);
    BrenvikSocialServices::GameCenter::GooglePlayEvents::UnlockGate();
}

void MapGateEnrollButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateEnrollButton>& b)
{
    b.Name("", "MapGateEnrollButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("containingPopup", &MapGateEnrollButton::containingPopup)
        .Method<&MapGateEnrollButton::OnMouseUpAsButton>("OnMouseUpAsButton");
}
