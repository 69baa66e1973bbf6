#pragma once
// NotNow: the new dance's button that declines sharing for now; the level
// stops waiting for the share and goes on.
#include "ScriptAPI/Core/MonoBehaviour.h"

class NotNow : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NotNow>& b);
};
