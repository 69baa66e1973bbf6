#pragma once
// DestroyableOnClick: a game object that the back button removes.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class DestroyableOnClick : public DivivUvozev::MonoBehaviour
{
public:
    // Destroys this component's game object.
    void Destroy();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DestroyableOnClick>& b);
};
