/*
 * Holds the longer handler bodies of the test classes and makes the classes known to the script
 * runtime. A handler writes its log entry first and only then does what the test armed it for,
 * such as destroying an object, raising an exception or selecting again, so the log shows that the
 * event arrived even when the handler fails. RegisterEventTestClasses passes the classes to the
 * runtime, which reads their names, bases and interfaces from their DescribeScriptClass functions.
 */
#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace UITesting
{
void EventButton::OnPointerDown(Ref<PointerData> e)
{
    // Logged before the destroy and the callback, so anything they log in turn comes after this
    // entry.
    Log("down", e->pointerId);
    if (destroyOnDown != nullptr)
        DivivUvozev::Object::DestroyImmediate(destroyOnDown);
    if (onDown)
        onDown();
}

void EventButton::OnPointerClick(Ref<PointerData> e)
{
    Log("click", e->pointerId);
    // Stored before the exception is raised, so a test can read the count even for a click that
    // failed.
    lastClickCount = e->clickCount;
    if (raiseOnClick)
        ScriptRuntime::Raise<System::InvalidOperationException>("click failed");
}

// The interfaces repeat the C++ base list of the class. One added there must be added here too,
// because this is where the runtime is told of it.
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

void DragHandle::DescribeScriptClass(ScriptRuntime::ClassBuilder<DragHandle>& b)
{
    using namespace DivivUvozev::EventSystems;
    b.Name("UITests", "DragHandle")
        .Base<UIBehaviour>()
        .Implements<IInitializePotentialDragHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IDragHandler>()
        .Implements<IEndDragHandler>()
        .Implements<IDropHandler>()
        .Implements<IScrollHandler>();
}

void PlainHandler::OnPointerClick(Ref<DivivUvozev::EventSystems::PointerEventData>)
{
    Log("click");
    if (raise)
        ScriptRuntime::Raise<System::InvalidOperationException>("handler failed");
}

void PlainHandler::OnMove(Ref<DivivUvozev::EventSystems::AxisEventData> e)
{
    // The direction's enum number follows the word without a separator, so different directions
    // give different entries.
    Log("move" + std::to_string(int(e->moveDir())));
}

void PlainHandler::OnSelect(Ref<BaseData> e)
{
    Log("select");
    // Selects through the event rather than the system, while the first selection is still under
    // way. This is the nested attempt the event system refuses.
    if (selectOnSelect != nullptr)
        e->set_selectedObject(selectOnSelect);
}

void ArmedFilter::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArmedFilter>& b)
{
    b.Name("UITests", "ArmedFilter")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::ICanvasRaycastFilter::Interface>();
}

void PlainHandler::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlainHandler>& b)
{
    using namespace DivivUvozev::EventSystems;
    b.Name("UITests", "PlainHandler")
        .Base<UIBehaviour>()
        .Implements<IPointerClickHandler>()
        .Implements<IMoveHandler>()
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .Implements<IUpdateSelectedHandler>()
        .Implements<ISubmitHandler>();
}

void ScriptedModule::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptedModule>& b)
{
    b.Name("UITests", "ScriptedModule").Base<DivivUvozev::EventSystems::BaseInputModule>();
}

void FixedRaycaster::Raycast(Ref<DivivUvozev::EventSystems::PointerEventData>,
                             Ref<DivivUvozev::EventSystems::RaycastResultList> resultAppendList)
{
    // Each hit is copied, so setting the module leaves the stored hits as the test wrote them. The
    // module is needed because a result without one is not valid.
    for (DivivUvozev::EventSystems::RaycastResult hit : hits)
    {
        hit.module = Ref<BaseRaycaster>(this);
        resultAppendList->Add(hit);
    }
}

void FixedRaycaster::DescribeScriptClass(ScriptRuntime::ClassBuilder<FixedRaycaster>& b)
{
    b.Name("UITests", "FixedRaycaster").Base<DivivUvozev::EventSystems::BaseRaycaster>();
}

void RegisterEventTestClasses()
{
    // The test classes build on UI classes such as Graphic, so those are registered before them.
    DivivUvozev::UI::RegisterUICoreClasses();
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("UITests.dll");
    ScriptRuntime::RegisterClass<EventButton>(image);
    ScriptRuntime::RegisterClass<DragHandle>(image);
    ScriptRuntime::RegisterClass<PlainHandler>(image);
    ScriptRuntime::RegisterClass<ArmedFilter>(image);
    ScriptRuntime::RegisterClass<ScriptedModule>(image);
    ScriptRuntime::RegisterClass<FixedRaycaster>(image);
    ScriptRuntime::RegisterClass<TriggerListener>(image);
}
} // namespace UITesting
