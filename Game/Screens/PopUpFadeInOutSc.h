#pragma once
// PopUpFadeInOutSc: the darkening cover behind popups. Expand fades its
// sprite in towards full alpha, Collapse fades it out.
#include "ScriptAPI/Core/MonoBehaviour.h"

class PopUpFadeInOutSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kFadeSeconds = 0.3f;

    bool _expanded = false;

    void Expand();
    void Collapse();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpFadeInOutSc>& b);

private:
    void FadeTo(float alpha);
};
