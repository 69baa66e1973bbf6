#pragma once
// NewPowerupBreathing: while enabled, marks a power-up as new and lets its
// button breathe: its scale goes to TargetScale and back over BreathTime
// seconds each way, without end. Disabling puts the button back to exactly
// the scale it had when enabled.
#include "Game/Tween/TweenHandle.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Core/Image.h"

class NewPowerupBreathing : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::UI::Image> NewIcon;
    Ref<DivivUvozev::GameObject> PowerupButton;
    float TargetScale = 0;
    float BreathTime = 0;

    void OnEnable();
    void OnDisable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NewPowerupBreathing>& b);

private:
    DivivUvozev::Vector3 originalScale;
    Ref<TweenHandle> anim;
};
