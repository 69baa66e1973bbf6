#include "Sdk/Scripts/Testing/SdkTestClasses.h"

#include "Platform/ScriptRuntime/Runtime.h"

namespace SdkTests
{
void Lone::DescribeScriptClass(ScriptRuntime::ClassBuilder<Lone>& b)
{
    b.Name("SdkTests", "Lone").Base<Brenvik::Plugins::ZOLT::ZoltSingleton<Lone>>();
}

void Other::DescribeScriptClass(ScriptRuntime::ClassBuilder<Other>& b)
{
    b.Name("SdkTests", "Other").Base<Brenvik::Plugins::ZOLT::ZoltSingleton<Other>>();
}

void RegisterSdkTestImage()
{
    static const bool registered = [] {
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SdkScriptsTests.dll");
        ScriptRuntime::RegisterClass<Lone>(image);
        ScriptRuntime::RegisterClass<Other>(image);
        return true;
    }();
    (void)registered;
}
} // namespace SdkTests
