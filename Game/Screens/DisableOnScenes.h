#pragma once
// DisableOnScenes: at start, its game object stays active exactly when the
// loaded scene is not one of sceneNames.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DisableOnScenes : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<Ref<System::String>> sceneNames = System::ArrayOf<Ref<System::String>>::New(0);

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableOnScenes>& b);
};
