#pragma once
// Test singletons of the image "GameKitTests.dll": Probe reads Instance from
// its own Awake; Keeper replaces OnDestroy without calling the base.
#include "Game/Kit/ZQUSingleton.h"

namespace KitTests
{
class Probe : public ZQUSingleton<Probe>
{
public:
    static inline Ref<Probe>& seenInAwake = *new Ref<Probe>;  // what Instance gave inside the last Awake

    void Awake() override;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Probe>& b);
};

class Keeper : public ZQUSingleton<Keeper>
{
public:
    void OnDestroy() override {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Keeper>& b);
};

// Once per process.
void RegisterKitTestImage();
} // namespace KitTests
