/*
 * Turns a press into one untimed ZQUFlurrySc event, built from the three public texts in a new
 * table each time.
 */
#include "Game/Kit/ZQUFlurryButtonPressedSc.h"

#include "Game/Kit/ZQUFlurrySc.h"

void ZQUFlurryButtonPressedSc::OnMouseDown()
{
    // The table is filled outside LogEvent's own error handling, so a null name reaches the
    // caller, while a null value is accepted here and raises inside LogEvent, which logs it and
    // sends no event.
    Ref<ZQUFlurrySc::EventParameters> parameters = MakeRef<ZQUFlurrySc::EventParameters>();
    parameters->Add(flurryParameter, flurryParameterValue);  // ArgumentNullException for a null name
    ZQUFlurrySc::LogEvent(flurryEvent, parameters, false);
}

void ZQUFlurryButtonPressedSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFlurryButtonPressedSc>& b)
{
    using B = ZQUFlurryButtonPressedSc;
    b.Name("", "ZQUFlurryButtonPressedSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("flurryEvent", &B::flurryEvent)
        .Field("flurryParameter", &B::flurryParameter)
        .Field("flurryParameterValue", &B::flurryParameterValue)
        .Method<&B::Start>("Start")
        .Method<&B::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&B::OnMouseDown>("OnMouseDown");
}
