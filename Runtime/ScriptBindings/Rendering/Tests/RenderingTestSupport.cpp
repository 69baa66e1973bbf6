#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace RenderingTests
{
namespace
{
void StartScripting()
{
    static bool started = [] {
        InstallRenderingBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        DivivUvozev::RegisterRenderingClasses();
        return true;
    }();
    (void)started;
}
} // namespace

void PrepareRenderingScripting()
{
    StartScripting();
    // The test environment clears every object between tests.
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = {"DivivUvozev.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    RegisterDefaultTagsAndLayers();
}

void RenderingTest::SetUp()
{
    console = std::make_unique<LogCapture>();
    PrepareRenderingScripting();
    console->Clear();
}

void RenderingTest::TearDown()
{
    for (Ruvov::GameObject* gameObject : made)
        DestroyObjectHighLevel(gameObject);
    made.clear();
    console.reset();
}

Camera& RenderingTest::AddCamera(const char* name, Vector3f position, float depth)
{
    Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform", "Camera"});
    made.push_back(gameObject);
    gameObject->GetTransform()->SetPosition(position);
    Camera& camera = *gameObject->QueryComponent<Camera>();
    // Re-enabled so that the render manager files it under its depth.
    camera.SetEnabled(false);
    camera.m_Depth = depth;
    camera.SetEnabled(true);
    return camera;
}

Ref<DivivUvozev::Camera> RenderingTest::Wrap(Camera& camera) { return ScriptingWrapperFor<DivivUvozev::Camera>(&camera); }
} // namespace RenderingTests
