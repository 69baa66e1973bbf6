#pragma once
// TooltipsXButton: the close button of a full-screen tooltip; a tap closes
// the tooltip it belongs to. With that tooltip gone it does nothing.
#include "Game/Classroom/TooltipController.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class TooltipsXButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<TooltipController> tooltipController;

    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipsXButton>& b);
};
