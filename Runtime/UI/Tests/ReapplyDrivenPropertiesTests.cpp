// The request to re-apply driven values reaches the script side only while a
// scripting manager exists.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Testing/UITestObjects.h"

namespace
{
int gReapplyRequests = 0;

// Stands for the script class that raises the re-apply event.
class ReapplyScriptStandIn : public System::Object
{
public:
    static void SendReapplyDrivenProperties(Ref<System::Object>) { ++gReapplyRequests; }
};

void RegisterReapplyImage()
{
    static const bool registered = [] {
        InitializeScriptingRuntime();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("DivivUvozev.dll");
        ScriptRuntime::ClassBuilder<ReapplyScriptStandIn>(image)
            .Name("DivivUvozev", "RectTransform")
            .Method<&ReapplyScriptStandIn::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
        return true;
    }();
    (void)registered;
}
} // namespace

TEST(RectTransformReapplyTest, AskedAfterWakingAndOnDeactivationWhileScriptingRuns)
{
    gReapplyRequests = 0;
    UI::RectTransform* rect = MakeRectObject("Driven");
    EXPECT_EQ(0, gReapplyRequests); // no scripting manager: skipped

    RegisterReapplyImage();
    // The stand-in image lacks the engine's other script classes: their
    // look-ups are logged and kept off the console.
    LogCapture quiet;
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = {"DivivUvozev.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(manager, GetMonoManagerIfExists());

    rect->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(1, gReapplyRequests);
    rect->Deactivate(kNormalDeactivate);
    EXPECT_EQ(2, gReapplyRequests);

    DestroySingleObject(manager);
    rect->Deactivate(kNormalDeactivate);
    EXPECT_EQ(2, gReapplyRequests);
}
