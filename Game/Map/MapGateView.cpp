/*
 * Draws one gate as open or closed and reacts to taps on it. Start and SetGateNumber both run
 * CheckGateState, which looks up gateNum in the gate service, compares the player's progress with
 * the gate's level and picks a sprite. The first open result is kept in _opened, so later checks
 * no longer ask the player or the keys. A tap shows the popup only while MapUtils reports a
 * blocking gate that is still closed.
 */
#include "Game/Map/MapGateView.h"

#include "Game/Map/GateViewController.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapUtils.h"
#include "Game/Screens/TouchUtils.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

namespace BrenvikRuvov::Map
{
void MapGateView::Awake()
{
    _childSpriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    _map = Map::Instance();
    MapLevelButtonView::ApplyAspectCorrection(*transform());
}

void MapGateView::SetGateNumber(int32_t gateNumber)
{
    gateNum = gateNumber;
    CheckGateState();
}

void MapGateView::CheckGateState()
{
    // SetGateNumber may be called before Awake has filled _map, so the map is fetched here as
    // well.
    if (!_map.Get())
        _map = Map::Instance();
    IGateService* gates = _map->GateService();
    IMapGate* gate = gates ? gates->GetGate(gateNum) : nullptr;
    // Without a gate service or a gate of this number the current sprite stays.
    if (!gate)
        return;
    if (_opened)
    {
        ShowSprite(_openSprite);
        return;
    }
    IPlayerService* player = _map->PlayerService();
    // The tests run left to right, so the keys are asked only once the level is reached: a gate at
    // level 20 stays closed for a player at 19 without calling IsOpen. A missing player service
    // also means closed.
    if (player && player->MaxOpenNoneFinishedLevel() >= gate->Level() && gate->IsOpen())
    {
        _opened = true;
        ShowSprite(_openSprite);
        return;
    }
    ShowSprite(_closeSprite);
}

void MapGateView::ShowSprite(const Ref<DivivUvozev::Sprite>& sprite)
{
    // Without a renderer nothing is drawn, yet CheckGateState still records the open state.
    if (_childSpriteRenderer.Get())
        _childSpriteRenderer->set_sprite(sprite);
}

void MapGateView::OnMouseUpAsButton()
{
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    IMapGate* blocking = MapUtils::GetBlockingGateData();
    if (!blocking || blocking->IsOpen())
        return;
    Ref<DivivUvozev::GameObject> prefab =
        DivivUvozev::Resources::Load<DivivUvozev::GameObject>(System::String::New(GATE_CLOSE_POPUP_PREFAB));
    if (!prefab.Get())
    {
        DivivUvozev::Debug::LogError(System::String::New("Null Map/Gate1PopUpPrefab prefab !"));
        return;
    }
    Ref<DivivUvozev::GameObject> popup = DivivUvozev::As<DivivUvozev::GameObject>(Instantiate(prefab));
    Ref<GateViewController> controller = popup.Get() ? popup->GetComponent<GateViewController>() : nullptr;
    if (controller.Get())
        controller->set_GateNum(gateNum);
}

void MapGateView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateView>& b)
{
    using C = MapGateView;
    b.Name("BrenvikRuvov.Map", "MapGateView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Implements<IMapGateView>()
        .Field("gateNum", &C::gateNum)
        .Field("_closeSprite", &C::_closeSprite)
        .Field("_openSprite", &C::_openSprite)
        .Field("_childSpriteRenderer", &C::_childSpriteRenderer,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_map", &C::_map, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::SetGateNumber>("SetGateNumber")
        .Method<&C::SetGateOpenImage>("SetGateOpenImage")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton");
}
} // namespace BrenvikRuvov::Map
