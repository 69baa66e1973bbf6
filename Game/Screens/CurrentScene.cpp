/*
 * Start marks the object to outlive scene loads, and Update then keeps the cached index and name
 * in step, so other code such as DebugEndLevel can read Scene instead of asking the engine.
 */
#include "Game/Screens/CurrentScene.h"

#include "ScriptAPI/Core/Application.h"

void CurrentScene::Start()
{
    DivivUvozev::Object::DontDestroyOnLoad(gameObject());
}

void CurrentScene::Update()
{
    const int32_t index = DivivUvozev::Application::loadedLevel();
    // A name that is still null is fetched again even when the index has not changed.
    if (index == _sceneIndex && Scene.Get())
        return;
    _sceneIndex = index;
    Scene = DivivUvozev::Application::loadedLevelName();
}

void CurrentScene::DescribeScriptClass(ScriptRuntime::ClassBuilder<CurrentScene>& b)
{
    using C = CurrentScene;
    b.Name("", "CurrentScene")
        .Base<ZQUSingleton<CurrentScene>>()
        .Field("Scene", &C::Scene, ScriptRuntime::kFieldPublic)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update");
}
