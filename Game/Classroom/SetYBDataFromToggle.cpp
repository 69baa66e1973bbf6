/*
 * Passes the StudentYB found on the same object to the panel controller when the toggle reports
 * that it is on.
 */
#include "Game/Classroom/SetYBDataFromToggle.h"

#include "ScriptAPI/Core/Debug.h"

void SetYBDataFromToggle::SetData(bool isOn)
{
    // Switching off is ignored, so it does not clear what the panel shows.
    if (!isOn)
        return;
    Ref<StudentYB> entry = GetComponent<StudentYB>();
    if (entry == nullptr)
    {
        DivivUvozev::Debug::Log(System::String::New("No StudentYB component found! the SetData wont work!!"));
        return;
    }
    // An unassigned panel is skipped silently, unlike a missing entry, which is logged.
    if (panelController != nullptr)
        panelController->SetData(entry);
}

void SetYBDataFromToggle::DescribeScriptClass(ScriptRuntime::ClassBuilder<SetYBDataFromToggle>& b)
{
    b.Name("", "SetYBDataFromToggle")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("panelController", &SetYBDataFromToggle::panelController, ScriptRuntime::kFieldPublic)
        .Method<&SetYBDataFromToggle::SetData>("SetData");
}
