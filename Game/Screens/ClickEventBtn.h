/*
 * Turns a tap on the object into a script event that other objects subscribe to through the add
 * and remove accessors.
 */
#pragma once
// ClickEventBtn: a button that raises ClickEvent with itself when tapped.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class ClickEventBtn : public DivivUvozev::MonoBehaviour
{
public:
    using ClickEventHandler = DivivUvozev::Events::RuvovActionOf<Ref<ClickEventBtn>>;

    DivivUvozev::ScriptEvent<ClickEventHandler> ClickEvent;
    void add_ClickEvent(Ref<ClickEventHandler> value) { ClickEvent += value; }
    void remove_ClickEvent(Ref<ClickEventHandler> value) { ClickEvent -= value; }

    // The button passes itself along, so one handler can serve several buttons and tell which was
    // tapped.
    void OnMouseUpAsButton() { ClickEvent.Invoke(Ref<ClickEventBtn>(this)); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClickEventBtn>& b)
    {
        using C = ClickEventBtn;
        // The event is registered with its accessors under their script names, so these strings
        // must stay in step with the members.
        b.Name("", "ClickEventBtn")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("ClickEvent", &C::ClickEvent, DivivUvozev::kEventField)
            .template Method<&C::add_ClickEvent>("add_ClickEvent")
            .template Method<&C::remove_ClickEvent>("remove_ClickEvent")
            .template Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton");
    }
};
