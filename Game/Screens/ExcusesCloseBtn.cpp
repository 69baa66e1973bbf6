/*
 * Hides the target object on a tap and treats an unset target as a script error.
 */
#include "Game/Screens/ExcusesCloseBtn.h"

#include "Platform/ScriptRuntime/Registration.h"

void ExcusesCloseBtn::OnMouseUpAsButton()
{
    // An unset target raises the script runtime's null reference exception, so the call below is
    // not made on null.
    if (!targetGo.Get())
        ScriptRuntime::ThrowNullReference();
    targetGo->SetActive(false);
}

void ExcusesCloseBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<ExcusesCloseBtn>& b)
{
    using E = ExcusesCloseBtn;
    b.Name("", "ExcusesCloseBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("targetGo", &E::targetGo, ScriptRuntime::kFieldPublic)
        .Method<&E::OnEnable>("OnEnable")
        .Method<&E::OnMouseUpAsButton>("OnMouseUpAsButton");
}
