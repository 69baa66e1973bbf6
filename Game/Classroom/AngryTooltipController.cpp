/*
 * Picks one of two arrow renderers from isLeft when the object starts; nothing here looks at
 * isLeft again, so it must be set before Start runs.
 */
#include "Game/Classroom/AngryTooltipController.h"

#include "Platform/ScriptRuntime/Registration.h"

void AngryTooltipController::Start()
{
    // Both arrows are written, not just the chosen one, so their earlier enabled state does not
    // matter.
    if (rightArrow != nullptr)
        rightArrow->set_enabled(!isLeft);
    if (leftArrow != nullptr)
        leftArrow->set_enabled(isLeft);
}

void AngryTooltipController::DescribeScriptClass(ScriptRuntime::ClassBuilder<AngryTooltipController>& b)
{
    b.Name("", "AngryTooltipController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("isLeft", &AngryTooltipController::isLeft, ScriptRuntime::kFieldPublic)
        .Field("rightArrow", &AngryTooltipController::rightArrow, ScriptRuntime::kFieldPublic)
        .Field("leftArrow", &AngryTooltipController::leftArrow, ScriptRuntime::kFieldPublic)
        .Method<&AngryTooltipController::Start>("Start");
}
