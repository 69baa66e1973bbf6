/*
 * Queues elements for rebuild and drains the queues when the canvases are about to render. The
 * static entry points reach one lazily made instance and hand each element to its Internal
 * methods, which ignore null and check the flag of the running pass before they touch a queue.
 * PerformUpdate purges dead entries, runs the layout queue, then the graphic queue, with RunStage
 * making one sweep per stage. A graphic request made during the layout pass is therefore served in
 * the same update, while a layout request made during the graphic pass waits for the next one.
 */
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include <exception>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/UI/Canvas.h"

namespace DivivUvozev::UI
{
namespace
{
// A plain pointer that owns nothing: the event subscription made in instance() is what keeps the
// object alive, so the pointer must be cleared before that subscription goes.
CanvasUpdateRegistry* s_Instance = nullptr;

// The format must contain "{0}", which gives way to the element's text. Without it, find would
// return npos and replace would throw std::out_of_range.
void LogRefusal(const char* format, ICanvasElement* element)
{
    std::string message(format);
    message.replace(message.find("{0}"), 3, element->ElementText()->ToUTF8());
    Debug::LogError(System::String::New(message));
}

constexpr const char* kAddDuringGraphicPass =
    "Trying to add {0} for graphic rebuild while we are already inside a graphic rebuild loop. This is not supported.";
constexpr const char* kRemoveDuringPass =
    "Trying to remove {0} from rebuild list while we are already inside a rebuild loop. This is not supported.";
} // namespace

// The canvases' event holds the registry until the statics are reset.
CanvasUpdateRegistry& CanvasUpdateRegistry::instance()
{
    if (!s_Instance)
    {
        // The Ref adopts the new object instead of adding a reference. Once it goes out of scope,
        // the delegate added to the event still holds the registry.
        Ref<CanvasUpdateRegistry> made(new CanvasUpdateRegistry(), ScriptRuntime::kAdopt);
        ScriptRuntime::Adopt(*made, ScriptRuntime::ClassOf<CanvasUpdateRegistry>());
        Canvas::willRenderCanvases += Canvas::WillRenderCanvases::New<&CanvasUpdateRegistry::PerformUpdate>(made);
        s_Instance = made.Get();
    }
    return *s_Instance;
}

void CanvasUpdateRegistry::ResetStatics()
{
    if (!s_Instance)
        return;
    // This local reference keeps the registry alive while its delegate is removed. The delegate
    // for the removal is built anew from the same object and method, so that it matches the one
    // added in instance().
    Ref<CanvasUpdateRegistry> made(s_Instance);
    s_Instance = nullptr;
    Canvas::willRenderCanvases -= Canvas::WillRenderCanvases::New<&CanvasUpdateRegistry::PerformUpdate>(made);
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    instance().InternalRegisterCanvasElementForLayoutRebuild(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    instance().InternalRegisterCanvasElementForGraphicRebuild(element);
}

// The two queues are handled apart: during the layout pass the layout removal is refused, yet the
// element still leaves the graphic queue.
void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element)
{
    instance().InternalUnRegisterCanvasElementForLayoutRebuild(element);
    instance().InternalUnRegisterCanvasElementForGraphicRebuild(element);
}

// Asking this also makes and subscribes the registry if there is none yet.
bool CanvasUpdateRegistry::IsRebuildingLayout() { return instance().m_PerformingLayoutUpdate; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return instance().m_PerformingGraphicUpdate; }

// No pass check here, unlike the other three: RunStage tolerates a queue that grows while it is
// being walked.
void CanvasUpdateRegistry::InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    if (element)
        m_LayoutRebuildQueue.Add(CanvasElementEntry::Of(element));
}

void CanvasUpdateRegistry::InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    if (!element)
        return;
    // Refused even for an element that is already queued, because the flag is tested before the
    // queue is looked at.
    if (m_PerformingGraphicUpdate)
    {
        LogRefusal(kAddDuringGraphicPass, element);
        return;
    }
    m_GraphicRebuildQueue.Add(CanvasElementEntry::Of(element));
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    if (!element)
        return;
    // RunStage walks the queue by index, so a removal in mid-pass would shift or drop entries it
    // has yet to reach.
    if (m_PerformingLayoutUpdate)
    {
        LogRefusal(kRemoveDuringPass, element);
        return;
    }
    m_LayoutRebuildQueue.Remove(CanvasElementEntry::Of(element));
}

void CanvasUpdateRegistry::InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    if (!element)
        return;
    if (m_PerformingGraphicUpdate)
    {
        LogRefusal(kRemoveDuringPass, element);
        return;
    }
    m_GraphicRebuildQueue.Remove(CanvasElementEntry::Of(element));
}

// Tested again before each Rebuild, since an element can die after PerformUpdate has purged the
// queues, for instance through another element's Rebuild.
bool CanvasUpdateRegistry::ObjectValidForUpdate(const CanvasElementEntry& entry)
{
    return !entry.object.IsNull();
}

// Counts the ancestors: 0 for a root or a null transform, 2 for a grandchild of a root.
// PerformUpdate sorts by this number in order to put parents before their children.
int CanvasUpdateRegistry::ParentCount(Ref<Transform> child)
{
    int count = 0;
    for (Ref<Transform> parent = child ? child->parent() : nullptr; parent; parent = parent->parent())
        ++count;
    return count;
}

// The count is read at every step: elements added during the stage are reached in it.
void CanvasUpdateRegistry::RunStage(Queue& queue, CanvasUpdate stage)
{
    // An element added during Layout is reached in that stage and in PostLayout, but its Prelayout
    // sweep is already over.
    for (int i = 0; i < queue.Count(); ++i)
    {
        if (!ObjectValidForUpdate(queue[i]))
            continue;
        // The queue holds the element alive, and nothing leaves a queue while its pass runs.
        ICanvasElement* element = queue[i].element;
        // A failure is logged with the element's transform and the loop goes on, so one element's
        // exception doesn't keep the others from being rebuilt.
        try
        {
            element->Rebuild(stage);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            Debug::LogException(e.GetException(), i < queue.Count() ? queue[i].element->transform() : nullptr);
        }
        catch (const std::exception& e)
        {
            Debug::LogError(System::String::New(e.what()), i < queue.Count() ? queue[i].element->transform() : nullptr);
        }
    }
}

void CanvasUpdateRegistry::DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasUpdateRegistry>& b)
{
    b.Name("DivivUvozev.UI", "CanvasUpdateRegistry").Method<&CanvasUpdateRegistry::PerformUpdate>("PerformUpdate");
}

void CanvasUpdateRegistry::PerformUpdate()
{
    // An entry is dropped if its object reference is empty or its element reports itself
    // destroyed. This runs before either flag is set, while removal from the queues is still
    // allowed.
    auto dead = [](const CanvasElementEntry& entry) { return !entry.object.Get() || entry.element->IsDestroyed(); };
    m_LayoutRebuildQueue.RemoveAll(dead);
    m_GraphicRebuildQueue.RemoveAll(dead);

    // Raised before the sort and lowered after Clear, so an unregistration cannot disturb the
    // queue in between. Graphic also reads it, to avoid asking for layout again when layout
    // resizes it.
    m_PerformingLayoutUpdate = true;
    // Shallow elements first, each element's depth found once.
    m_LayoutRebuildQueue.SortByKey([](const CanvasElementEntry& e) { return ParentCount(e.element->transform()); },
                                   m_LayoutSortScratch);
    for (CanvasUpdate stage : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
        RunStage(m_LayoutRebuildQueue, stage);
    // Clearing comes after the last stage because all three stages walk the same entries.
    m_LayoutRebuildQueue.Clear();
    m_PerformingLayoutUpdate = false;

    // From here until the flag drops, new graphic requests are refused, so this queue doesn't grow
    // during its own pass. It isn't sorted by depth.
    m_PerformingGraphicUpdate = true;
    for (CanvasUpdate stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
        RunStage(m_GraphicRebuildQueue, stage);
    m_GraphicRebuildQueue.Clear();
    m_PerformingGraphicUpdate = false;
}
} // namespace DivivUvozev::UI
