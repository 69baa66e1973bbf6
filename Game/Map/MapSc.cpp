/*
 * Drives one object's transform: Start sets a fixed position, then Update lowers it.
 */
#include "Game/Map/MapSc.h"

#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

void MapSc::Start() { transform()->set_position({0, 0, 0}); }

void MapSc::Update()
{
    DivivUvozev::Vector3 at = transform()->position();
    // Scaling by deltaTime makes the speed independent of frame rate: a 0.1 s frame lowers y by
    // 0.05.
    at.y -= DivivUvozev::Time::deltaTime() * kSinkSpeed;
    transform()->set_position(at);
}

void MapSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapSc>& b)
{
    b.Name("", "MapSc").Base<DivivUvozev::MonoBehaviour>().Method<&MapSc::Start>("Start").Method<&MapSc::Update>("Update");
}
