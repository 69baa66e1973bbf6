/*
 * Describes two script classes to the script runtime and wraps each test in an environment where
 * behaviours of those classes can run. The classes are registered once per process, while the
 * MonoScripts and the binding cache are set up anew for each test.
 */
#include "Runtime/Animation/Testing/BindingScripts.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"

#include <string>

namespace animation_testing
{
void RegisterBindingScripts()
{
    // The static's initializer runs on the first call only, so the image is not created again for
    // every test.
    static const bool registered = [] {
        using ScriptRuntime::ClassBuilder;
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("BindingTests.dll");
        ClassBuilder<Mover>(image)
            .Name("BindingTests", "Mover")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("speed", &Mover::speed)
            .Field("flying", &Mover::flying)
            .Field("target", &Mover::target)
            .Field("buddy", &Mover::buddy);
        ClassBuilder<Flyer>(image).Name("BindingTests", "Flyer").Base<DivivUvozev::MonoBehaviour>().Field("speed", &Flyer::speed);
        return true;
    }();
    (void)registered;
}

void BindingTest::SetUp()
{
    RegisterBindingScripts();
    static const std::string kImage = "BindingTests.dll";
    // The image name joins the list before the base set-up, so that it is already there when that
    // runs.
    assemblies.push_back(kImage);
    MonoCallsTest::SetUp();
    // Behaviours find their MonoScript among the loaded ones.
    CreateMonoScriptForClass(ScriptRuntime::ClassOf<Mover>());
    CreateMonoScriptForClass(ScriptRuntime::ClassOf<Flyer>());
    InitializeAnimationBindingCache();
}

void BindingTest::TearDown()
{
    // Undone in reverse order: the cache goes while the environment it was created in still
    // stands.
    CleanupAnimationBindingCache();
    MonoCallsTest::TearDown();
}

PPtr<Object> BindingTest::ScriptOf(MonoBehaviour& behaviour) { return PPtr<Object>(behaviour.GetScript().GetInstanceID()); }
} // namespace animation_testing
