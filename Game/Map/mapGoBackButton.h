#pragma once
// mapGoBackButton: the level map's button back to the loading scene.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class mapGoBackButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* MAIN_MENU_SCENE_NAME = "FirstLoadingScene";

    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<mapGoBackButton>& b);
};
