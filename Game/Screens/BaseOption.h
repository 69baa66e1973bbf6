#pragma once
// BaseOption: one choice of a single-choice group. It ignores clicks for
// its first half second, so a tap that opened the screen does not also
// choose; an accepted click raises SelectedEvent with the option.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class BaseOption : public DivivUvozev::MonoBehaviour
{
public:
    using SelectedEventHandler = DivivUvozev::Events::RuvovActionOf<Ref<BaseOption>>;
    static constexpr float kWaitForStartSeconds = 0.5f;

    DivivUvozev::ScriptEvent<SelectedEventHandler> SelectedEvent;
    void add_SelectedEvent(Ref<SelectedEventHandler> value) { SelectedEvent += value; }
    void remove_SelectedEvent(Ref<SelectedEventHandler> value) { SelectedEvent -= value; }

    virtual bool get_Selected() const { return _selected; }
    virtual void set_Selected(bool value) { _selected = value; }

    void Start();
    void OnMouseUpAsButton();
    void DispatchSelectedEvent();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseOption>& b);

protected:
    bool _selected = false;

private:
    Ref<System::Collections::IEnumerator> WaitForStartCoro();
    bool _waitForStart = false;
};
