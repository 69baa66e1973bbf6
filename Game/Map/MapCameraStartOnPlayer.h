#pragma once
// MapCameraStartOnPlayer: at scene start the camera stands over the
// player's mark, kept inside the map.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapCameraStartOnPlayer : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> mapObject;

    void Awake();
    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapCameraStartOnPlayer>& b);
};
