#pragma once
// StartGameBtn: the loading screen's start button; a tap hides it, asks the
// game server about the family's next game and loads the opening story.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class StartGameBtn : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StartGameBtn>& b);
};
