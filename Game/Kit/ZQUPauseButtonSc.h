#pragma once
// ZQUPauseButtonSc: a tap toggles the game's time scale between 1 and 0
// (any scale other than 1 counts as paused and resumes to 1).
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUPauseButtonSc : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseUpAsButton();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUPauseButtonSc>& b);
};
