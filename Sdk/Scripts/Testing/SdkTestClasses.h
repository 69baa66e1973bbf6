#pragma once
// Test singletons of the image "SdkScriptsTests.dll": Lone is a plain
// ZoltSingleton; Other is a second type, so the statics are seen per type.
#include "Sdk/Scripts/ZoltSingleton.h"

namespace SdkTests
{
class Lone : public Brenvik::Plugins::ZOLT::ZoltSingleton<Lone>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Lone>& b);
};

class Other : public Brenvik::Plugins::ZOLT::ZoltSingleton<Other>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Other>& b);
};

// Once per process.
void RegisterSdkTestImage();
} // namespace SdkTests
