#pragma once
// BrenvikRuvov.Map.MapGateView: one gate of the map, drawn closed or open.
// It opens once the player has reached its level and its keys allow, and
// then stays open for the scene. A tap off the interface canvas on the
// closed gate that blocks the player opens the closed-gate popup.
#include <cstdint>
#include "Game/Map/IMapGateView.h"
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace BrenvikRuvov::Map
{
class MapGateView : public DivivUvozev::MonoBehaviour, public IMapGateView
{
public:
    static constexpr const char* GATE_CLOSE_POPUP_PREFAB = "Map/Prefabs/Gate1ClosePopUpPrefab";
    static constexpr const char* GATE_OPEN_POPUP_PREFAB = "Map/Prefabs/Gate1OpenPopUpPrefab";

    int32_t gateNum = 0;
    Ref<DivivUvozev::Sprite> _closeSprite;
    Ref<DivivUvozev::Sprite> _openSprite;

    void Awake();
    void Start() { CheckGateState(); }
    void SetGateNumber(int32_t gateNumber) override;
    void SetGateOpenImage() { ShowSprite(_openSprite); }
    void OnMouseUpAsButton();
    bool opened() const { return _opened; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateView>& b);

private:
    void CheckGateState();
    void ShowSprite(const Ref<DivivUvozev::Sprite>& sprite);

    bool _opened = false;
    Ref<DivivUvozev::SpriteRenderer> _childSpriteRenderer;
    Ref<Map> _map;
};
} // namespace BrenvikRuvov::Map
