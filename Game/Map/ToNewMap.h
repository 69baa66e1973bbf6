#pragma once
// ToNewMap: a scene button that loads the scene named NewMapName when tapped.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ToNewMap : public DivivUvozev::MonoBehaviour
{
public:
    Ref<System::String> NewMapName;

    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToNewMap>& b);
};
