#pragma once
// ZQUPauseMessageSc: a message that shows (renderer and 2D collider) while
// the time scale is 0 and hides at 1; tapping it resumes the game.
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUPauseMessageSc : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();
    void Update();
    void OnMouseUpAsButton();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUPauseMessageSc>& b);

private:
    void SetShown(bool shown);
};
