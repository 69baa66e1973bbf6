#pragma once
// PopUpInOutSc: a level popup's closing animation. Collapse shrinks the
// popup to nothing and destroys it; while the game is paused it goes at once.
#include "ScriptAPI/Core/MonoBehaviour.h"

class PopUpInOutSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kCollapseSeconds = 0.4f;

    virtual void Collapse();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpInOutSc>& b);
};
