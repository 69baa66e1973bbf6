/*
 * Turns mouse clicks on an option into SelectedEvent, behind a short wait that Start begins. The
 * coroutine keeps _waitForStart raised while clicks are to be dropped, and OnMouseUpAsButton reads
 * it. Raising the event leaves _selected as it was, so marking the choice is left to whoever calls
 * set_Selected.
 */
#include "Game/Screens/BaseOption.h"

#include "ScriptAPI/Core/YieldInstructions.h"

// Start runs once per component, so an option switched off and on later does not wait again.
void BaseOption::Start() { StartCoroutine(WaitForStartCoro()); }

Ref<System::Collections::IEnumerator> BaseOption::WaitForStartCoro()
{
    _waitForStart = true;
    co_yield DivivUvozev::WaitForSeconds::New(kWaitForStartSeconds);
    _waitForStart = false;
}

void BaseOption::OnMouseUpAsButton()
{
    if (!_waitForStart)
        DispatchSelectedEvent();
}

void BaseOption::DispatchSelectedEvent() { SelectedEvent.Invoke(Ref<BaseOption>(this)); }

void BaseOption::DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseOption>& b)
{
    using O = BaseOption;
    b.Name("", "BaseOption")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_selected", &O::_selected, ScriptRuntime::kFieldFamily)
        .Field("_waitForStart", &O::_waitForStart, ScriptRuntime::kFieldPrivate)
        .Field("SelectedEvent", &O::SelectedEvent, DivivUvozev::kEventField)
        .Method<&O::add_SelectedEvent>("add_SelectedEvent")
        .Method<&O::remove_SelectedEvent>("remove_SelectedEvent")
        .Method<&O::get_Selected>("get_Selected")
        .Method<&O::set_Selected>("set_Selected")
        .Method<&O::Start>("Start")
        .Method<&O::WaitForStartCoro>("WaitForStartCoro")
        .Method<&O::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&O::DispatchSelectedEvent>("DispatchSelectedEvent");
}
