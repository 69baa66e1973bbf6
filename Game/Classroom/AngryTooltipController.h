#pragma once
// AngryTooltipController: on the angry-classmate tooltip; shows the arrow on
// the side of the classmate it points at.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class AngryTooltipController : public DivivUvozev::MonoBehaviour
{
public:
    bool isLeft = true;
    Ref<DivivUvozev::SpriteRenderer> rightArrow;
    Ref<DivivUvozev::SpriteRenderer> leftArrow;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AngryTooltipController>& b);
};
