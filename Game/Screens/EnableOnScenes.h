#pragma once
// EnableOnScenes: after every scene load, the direct children of its game
// object are active exactly when the loaded scene is one of sceneNames; the
// object itself keeps its own state.
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class EnableOnScenes : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<System::String>> sceneNames = System::ArrayOf<Ref<System::String>>::New(0);

    void OnLevelWasLoaded(int32_t level);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EnableOnScenes>& b);
};
