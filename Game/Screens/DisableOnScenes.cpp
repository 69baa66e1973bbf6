/*
 * Decides once, in Start, whether its object stays on, by the opposite test to EnableOnScenes.
 */
#include "Game/Screens/DisableOnScenes.h"

#include "Game/Screens/SceneNameList.h"
#include "ScriptAPI/Core/GameObject.h"

void DisableOnScenes::Start()
{
    // Start does not run again on later loads, so an object that outlives its scene keeps this
    // result.
    gameObject()->SetActive(!SceneNameList::ContainsLoadedScene(sceneNames));
}

void DisableOnScenes::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableOnScenes>& b)
{
    b.Name("", "DisableOnScenes")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("sceneNames", &DisableOnScenes::sceneNames, ScriptRuntime::kFieldPublic)
        .Method<&DisableOnScenes::Start>("Start");
}
