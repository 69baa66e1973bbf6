#pragma once
// MapSc: the level map's background, placed at the origin and sinking
// slowly (kSinkSpeed units a second).
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kSinkSpeed = 0.5f;

    void Start();
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapSc>& b);
};
