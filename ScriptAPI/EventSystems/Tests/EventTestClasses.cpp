#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace UITesting
{
void EventButton::OnPointerClick(Ref<PointerData> e)
{
    Log("click", e->pointerId);
    if (raiseOnClick)
        ScriptRuntime::Raise<System::InvalidOperationException>("click failed");
}

void EventButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<EventButton>& b)
{
    using namespace DivivUvozev::EventSystems;
    b.Name("UITests", "EventButton")
        .Base<DivivUvozev::UI::Graphic>()
        .Implements<IPointerEnterHandler>()
        .Implements<IPointerExitHandler>()
        .Implements<IPointerDownHandler>()
        .Implements<IPointerUpHandler>()
        .Implements<IPointerClickHandler>()
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .Implements<IMoveHandler>();
}

void RegisterEventTestClasses()
{
    DivivUvozev::UI::RegisterUICoreClasses();
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("UITests.dll");
    ScriptRuntime::RegisterClass<EventButton>(image);
}
} // namespace UITesting
