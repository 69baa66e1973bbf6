#pragma once
// CurrentScene: records the loaded scene's name in Scene, every frame, and
// survives scene loads. The name is fetched only when the loaded scene's
// build index changes, so an unchanged scene costs no string per frame.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"

class CurrentScene : public ZQUSingleton<CurrentScene>
{
public:
    Ref<System::String> Scene;

    void Start();
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CurrentScene>& b);

private:
    int32_t _sceneIndex = -1;  // build index whose name Scene holds; -1 before the first Update
};
