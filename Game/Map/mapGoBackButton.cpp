/*
 * Loads the scene "FirstLoadingScene" on a click; OnClick is registered by name and keeps no
 * state.
 */
#include "Game/Map/mapGoBackButton.h"

#include "ScriptAPI/Core/Application.h"

void mapGoBackButton::OnClick() { DivivUvozev::Application::LoadLevel(System::String::New(MAIN_MENU_SCENE_NAME)); }

void mapGoBackButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<mapGoBackButton>& b)
{
    b.Name("", "mapGoBackButton").Base<DivivUvozev::MonoBehaviour>().Method<&mapGoBackButton::OnClick>("OnClick");
}
