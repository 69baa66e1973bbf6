// The frame's will-render pass calls the script event through a cached
// method: a class registered or replaced later, or a manager that no longer
// lists the image, must change what the next frame calls.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/UI/CanvasManager.h"

namespace
{
int gWillRenderCalls = 0;

// Stands for the script canvas class that raises the will-render event.
class CanvasScriptStandIn : public System::Object
{
public:
    static void SendWillRenderCanvases() { ++gWillRenderCalls; }
};

int gReplacementCalls = 0;

// A later class of the same name, which replaces the first in its image.
class ReplacementCanvasStandIn : public System::Object
{
public:
    static void SendWillRenderCanvases() { ++gReplacementCalls; }
};

MonoManager* MakeMonoManager(std::vector<std::string> assemblies)
{
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = std::move(assemblies);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    return manager;
}

int CallsOverFrames(int frames)
{
    gWillRenderCalls = 0;
    for (int i = 0; i < frames; ++i)
        UI::GetCanvasManager()->SendWillRenderCanvases();
    return gWillRenderCalls;
}
} // namespace

TEST(SendWillRenderCanvasesTest, FollowsClassesAndImagesAsTheyChange)
{
    ASSERT_NE(UI::GetCanvasManager(), nullptr);
    InitializeScriptingRuntime();
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("DivivUvozev.dll");
    // The image lacks the engine's other script classes: their look-ups are
    // logged and kept off the console.
    LogCapture quiet;
    MonoManager* manager = MakeMonoManager({"DivivUvozev.dll"});
    ASSERT_EQ(manager, GetMonoManagerIfExists());

    EXPECT_EQ(0, CallsOverFrames(2)); // no script canvas class yet

    ScriptRuntime::ClassBuilder<CanvasScriptStandIn>(image)
        .Name("DivivUvozev", "Canvas")
        .Method<&CanvasScriptStandIn::SendWillRenderCanvases>("SendWillRenderCanvases");
    EXPECT_EQ(3, CallsOverFrames(3)); // found after the class arrives, once a frame

    DestroySingleObject(manager);
    EXPECT_EQ(0, CallsOverFrames(1)); // no scripting manager

    manager = MakeMonoManager({});
    EXPECT_EQ(0, CallsOverFrames(2)); // the image is no longer listed
    DestroySingleObject(manager);

    manager = MakeMonoManager({"DivivUvozev.dll"});
    EXPECT_EQ(2, CallsOverFrames(2));

    ScriptRuntime::ClassBuilder<ReplacementCanvasStandIn>(image)
        .Name("DivivUvozev", "Canvas")
        .Method<&ReplacementCanvasStandIn::SendWillRenderCanvases>("SendWillRenderCanvases");
    gReplacementCalls = 0;
    EXPECT_EQ(0, CallsOverFrames(2)); // the replaced class is no longer called
    EXPECT_EQ(2, gReplacementCalls);
    DestroySingleObject(manager);
}
