/*
 * Hands the scene name set on the component straight to the engine's level loader when the button
 * is tapped, without checking it.
 */
#include "Game/Map/ToNewMap.h"

#include "ScriptAPI/Core/Application.h"

void ToNewMap::OnMouseUpAsButton() { DivivUvozev::Application::LoadLevel(NewMapName); }

void ToNewMap::DescribeScriptClass(ScriptRuntime::ClassBuilder<ToNewMap>& b)
{
    b.Name("", "ToNewMap")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("NewMapName", &ToNewMap::NewMapName, ScriptRuntime::kFieldPublic)
        .Method<&ToNewMap::OnMouseUpAsButton>("OnMouseUpAsButton");
}
