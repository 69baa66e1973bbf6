/*
 * Switches the children anew at each scene-loaded callback, using the name list shared with
 * DisableOnScenes.
 */
#include "Game/Screens/EnableOnScenes.h"

#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Screens/SceneNameList.h"
#include "ScriptAPI/Core/GameObject.h"

// The index is ignored because the test goes by name. Switching only the children leaves this
// component able to receive the next callback.
void EnableOnScenes::OnLevelWasLoaded(int32_t)
{
    GameObjectExtensions::SetChildrenActive(gameObject(), SceneNameList::ContainsLoadedScene(sceneNames));
}

void EnableOnScenes::DescribeScriptClass(ScriptRuntime::ClassBuilder<EnableOnScenes>& b)
{
    b.Name("", "EnableOnScenes")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("sceneNames", &EnableOnScenes::sceneNames, ScriptRuntime::kFieldPublic)
        .Method<&EnableOnScenes::OnLevelWasLoaded>("OnLevelWasLoaded");
}
