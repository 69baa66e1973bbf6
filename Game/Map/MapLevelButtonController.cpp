/*
 * Turns a press on a level button into a call to the map, after three checks that can each drop
 * the press silently. The level number is set from outside and the map is cached in Awake; Click
 * goes through the same checks as a tap.
 */
#include "Game/Map/MapLevelButtonController.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Screens/TouchUtils.h"
#include "ScriptAPI/Input/Input.h"

namespace BrenvikRuvov::Map
{
void MapLevelButtonController::OnMouseUpAsButton()
{
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    if (DivivUvozev::Input::touchCount() > 1)
        return;
    if (MapPlayerViewZoomAnim::isAnimating)
        return;
    PersistenceManager::Instance()->GetDL3ReleaseStatus();
    // Looks the map up again when the cached reference is empty, for example when a press arrives
    // before Awake has run.
    if (!_mapImpl.Get())
        _mapImpl = Map::Instance();
    _mapImpl->LevelButtonPressed(levelNumber);
}

void MapLevelButtonController::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelButtonController>& b)
{
    using C = MapLevelButtonController;
    b.Name("BrenvikRuvov.Map", "MapLevelButtonController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelNumber", &C::levelNumber)
        .Field("_mapImpl", &C::_mapImpl, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::SetLevelNumber>("SetLevelNumber")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::Click>("Click");
}
} // namespace BrenvikRuvov::Map
