#pragma once
// LevelNumber: a gate popup's text "Level:" and the map's chosen level.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace GatePopups
{
class LevelNumber : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::TextMesh> _tm;

    void Start();
    void Update() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelNumber>& b);
};
} // namespace GatePopups
