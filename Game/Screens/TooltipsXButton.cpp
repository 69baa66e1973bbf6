/*
 * Passes a tap on to the linked tooltip controller, which does the removing.
 */
#include "Game/Screens/TooltipsXButton.h"

#include "Platform/ScriptRuntime/Registration.h"

void TooltipsXButton::OnMouseUpAsButton()
{
    // The link is a public field filled from outside, so it can be empty.
    if (tooltipController != nullptr)
        tooltipController->RemoveTooltip();
}

void TooltipsXButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipsXButton>& b)
{
    using C = TooltipsXButton;
    b.Name("", "TooltipsXButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("tooltipController", &C::tooltipController, ScriptRuntime::kFieldPublic)
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton");
}
