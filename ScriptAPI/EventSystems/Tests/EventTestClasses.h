#pragma once
// Script classes of the event system's tests, in "UITests.dll".
#include <string>
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/UI/Core/Graphic.h"

namespace UITesting
{
// The shared log of every recorder: "<label>:<event>:<pointer id> ".
struct EventLog
{
    static inline std::string text;
};

// A graphic that hears pointer and selection events and logs them.
class EventButton : public DivivUvozev::UI::Graphic,
                    public DivivUvozev::EventSystems::IPointerEnterHandler,
                    public DivivUvozev::EventSystems::IPointerExitHandler,
                    public DivivUvozev::EventSystems::IPointerDownHandler,
                    public DivivUvozev::EventSystems::IPointerUpHandler,
                    public DivivUvozev::EventSystems::IPointerClickHandler,
                    public DivivUvozev::EventSystems::ISelectHandler,
                    public DivivUvozev::EventSystems::IDeselectHandler,
                    public DivivUvozev::EventSystems::IMoveHandler
{
public:
    using PointerData = DivivUvozev::EventSystems::PointerEventData;
    std::string label = "?";
    bool raiseOnClick = false;

    void OnPointerEnter(Ref<PointerData> e) override { Log("enter", e->pointerId); }
    void OnPointerExit(Ref<PointerData> e) override { Log("exit", e->pointerId); }
    void OnPointerDown(Ref<PointerData> e) override { Log("down", e->pointerId); }
    void OnPointerUp(Ref<PointerData> e) override { Log("up", e->pointerId); }
    void OnPointerClick(Ref<PointerData> e) override;
    void OnSelect(Ref<DivivUvozev::EventSystems::BaseEventData>) override { Log("select", 0); }
    void OnDeselect(Ref<DivivUvozev::EventSystems::BaseEventData>) override { Log("deselect", 0); }
    void OnMove(Ref<DivivUvozev::EventSystems::AxisEventData>) override { Log("move", 0); }
    void Log(const char* what, int32_t id) { EventLog::text += label + ":" + what + ":" + std::to_string(id) + " "; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventButton>& b);
};

void RegisterEventTestClasses();
} // namespace UITesting
