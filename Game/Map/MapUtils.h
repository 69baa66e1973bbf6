#pragma once
// BrenvikRuvov.Map.MapUtils: questions over the map registry that screens,
// the camera and the level controller ask: the gate blocking the player,
// the current level, the level count, and the camera centre kept inside the
// map's collider bounds.
#include <cstdint>

#include "Game/Map/ILevelService.h"
#include "Game/Map/IMapGate.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class Camera;
class Collider;
} // namespace DivivUvozev

namespace BrenvikRuvov::Map
{
class MapUtils final : public System::Object
{
public:
    static bool DoesRemoteParseUserExist() { return true; }
    // The main camera; throws a null reference without one.
    static Ref<DivivUvozev::Camera> MainCamera();
    // go's collider; throws a null reference without one.
    static Ref<DivivUvozev::Collider> ColliderOf(DivivUvozev::GameObject& go);
    // Half the world-space size of the main camera's view.
    static DivivUvozev::Vector3 GetScreenCenterInWorldPoint();
    // Half the world-space size of `camera`'s view.
    static DivivUvozev::Vector3 ScreenCenterInWorldPoint(DivivUvozev::Camera& camera);
    // (x, y) moved so the visible area stays inside go's collider bounds,
    // y first, then x.
    static DivivUvozev::Vector2 AdjustCenterToBounds(Ref<DivivUvozev::GameObject> go, float x, float y);
    // The same for a collider and a camera already looked up, for callers
    // that clamp more than once a frame.
    static DivivUvozev::Vector2 AdjustCenterToCollider(DivivUvozev::Collider& collider, DivivUvozev::Camera& camera,
                                                       float x, float y);
    // One axis: v at least low + e, else at most high - e. With a view
    // wider than the bounds, values below low + e take low + e.
    static float KeepInsideBounds(float v, float e, float low, float high);

    // The record of the last level reached (the n-th, n = saved regular records).
    static ILevelService::LevelRef GetCurrLevelData();
    static ILevelService* GetLevelService();
    // The gate guarding the level after the open one, once the current level
    // is finished; null without a player service or such a gate.
    static IMapGate* GetBlockingGateData();
    static IMapGate* GetGateData(int32_t gateNum);
    static bool IsGateOpenedUsingFacebook();
    static int32_t GetCurrLevel();
    static int32_t NumOfLevels();
    static bool IsFinishedAllLevels() { return GetCurrLevel() >= NumOfLevels(); }

    static void UpdatePlayerServiceWithCurrentGateIndex(int32_t gateIndex);
    static void ClearPlayerServiceGateIndex();
    static void IncrementPlayerLevel();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapUtils>& b);
};
} // namespace BrenvikRuvov::Map
