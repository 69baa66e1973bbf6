/*
 * Places the camera over the object tagged as the player's mark when the scene starts. Awake
 * writes the map's collider bounds to the log and changes nothing; Start finds the mark, has
 * MapUtils adjust its position to the map and moves the camera there.
 */
#include "Game/Map/MapCameraStartOnPlayer.h"

#include "Game/Map/MapUtils.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"

void MapCameraStartOnPlayer::Awake()
{
    // A missing map object and a map object without a collider both end here as null, so one test
    // covers them.
    Ref<DivivUvozev::Collider> collider = mapObject ? mapObject->GetComponent<DivivUvozev::Collider>() : nullptr;
    if (!collider)
        return;
    const DivivUvozev::Bounds bounds = collider->bounds();
    auto text = [](float v) { return ScriptRuntime::FloatToText(v, ""); };
    DivivUvozev::Debug::Log(System::String::New("Map object boundries:" + text(bounds.max().x) + "," +
                                                text(bounds.min().x) + "," + text(bounds.max().y) + "," +
                                                text(bounds.min().y)));
}

void MapCameraStartOnPlayer::Start()
{
    Ref<DivivUvozev::GameObject> mark = DivivUvozev::GameObject::FindWithTag(System::String::New("MapPlayerMark"));
    // Without a mark or a map the camera stays where the scene put it.
    if (!mark || !mapObject)
        return;
    const DivivUvozev::Vector3 at = mark->transform()->position();
    const DivivUvozev::Vector2 clamped = BrenvikRuvov::Map::MapUtils::AdjustCenterToBounds(mapObject, at.x, at.y);
    // The adjusted centre has x and y alone, so the camera's own z is carried over to keep its
    // distance from the map.
    const float z = transform()->position().z;
    transform()->set_position(DivivUvozev::Vector3{clamped.x, clamped.y, z});
}

void MapCameraStartOnPlayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapCameraStartOnPlayer>& b)
{
    b.Name("", "MapCameraStartOnPlayer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("mapObject", &MapCameraStartOnPlayer::mapObject)
        .Method<&MapCameraStartOnPlayer::Awake>("Awake")
        .Method<&MapCameraStartOnPlayer::Start>("Start");
}
