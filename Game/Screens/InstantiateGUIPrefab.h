#pragma once
// InstantiateGUIPrefab: puts a screen prefab, the resource "Prefabs/GUI/"
// followed by its name, under the scene's canvas (the object named
// "Canvas"), keeping the prefab's local placement. Without a canvas it does
// nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class InstantiateGUIPrefab : public System::Object
{
public:
    static void CreatePrefab(Ref<System::String> name);
    static void Create(Ref<System::String> name) { CreatePrefab(name); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InstantiateGUIPrefab>& b);
};
