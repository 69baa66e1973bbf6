#pragma once
// PopUpFadeInOutSc: the darkening cover behind popups. Each frame it steps
// its sprite's alpha by `pace` towards the alpha it started with (Expand,
// or enabling it) or down to 0.05 (Collapse), where it deactivates itself.
// The step is per frame, not per second.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class PopUpFadeInOutSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kHiddenAlpha = 0.05f;

    float pace = 0.05f;
    bool _expand = true;
    float _initialAlpha = 0;
    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;

    void Start();
    void OnEnable() { _expand = true; }
    void Update();
    void Expand() { _expand = true; }
    void Collapse() { _expand = false; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpFadeInOutSc>& b);
};
