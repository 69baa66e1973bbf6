#pragma once
// PassedText: a text shown only when the player was not first to finish
// the level; otherwise it hides itself when enabled.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class PassedText : public DivivUvozev::MonoBehaviour
{
public:
    void OnEnable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PassedText>& b);
};
