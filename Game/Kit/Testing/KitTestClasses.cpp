/*
 * Defines two script singletons and enters both in one image. Registration lasts for the process,
 * so repeated calls are harmless and Probe's registered flag stands for both classes.
 */
#include "Game/Kit/Testing/KitTestClasses.h"

#include "Platform/ScriptRuntime/Runtime.h"

namespace KitTests
{
void Probe::Awake()
{
    // The base runs first, so the recorded value is what Instance gives once the base's Awake is
    // done.
    ZQUSingleton<Probe>::Awake();
    seenInAwake = Instance();
}

void Probe::DescribeScriptClass(ScriptRuntime::ClassBuilder<Probe>& b)
{
    b.Name("KitTests", "Probe").Base<ZQUSingleton<Probe>>().Method<&Probe::Awake>("Awake");
}

void Keeper::DescribeScriptClass(ScriptRuntime::ClassBuilder<Keeper>& b)
{
    b.Name("KitTests", "Keeper").Base<ZQUSingleton<Keeper>>().Method<&Keeper::OnDestroy>("OnDestroy");
}

void RegisterKitTestImage()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (!ScriptRuntime::ClassOf<Probe>()->registered)
    {
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GameKitTests.dll");
        ScriptRuntime::RegisterClass<Probe>(image);
        ScriptRuntime::RegisterClass<Keeper>(image);
    }
}
} // namespace KitTests
