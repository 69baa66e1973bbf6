#pragma once
// DivivUvozev.UI.CanvasUpdateRegistry: the once-per-frame rebuild scheduler.
// Elements queue themselves for a layout rebuild, a graphic rebuild or both;
// just before the canvases render, every queued layout element runs the
// three layout stages, parents before children, then every queued graphic
// element the two render stages, and both queues empty.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/UIBase/IndexedSet.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"

namespace DivivUvozev::UI
{
class CanvasUpdateRegistry : public System::Object
{
public:
    // Made on first use; subscribes to the canvases' will-render event.
    static CanvasUpdateRegistry& instance();
    // Unsubscribes and drops the registry, so the next use makes a new one.
    static void ResetStatics();

    // Allowed at any time.
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    // Refused, with a logged error, while the graphic pass runs.
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // Each queue whose pass runs is left alone, with a logged error.
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasUpdateRegistry>& b);

private:
    using Queue = Collections::IndexedSet<CanvasElementEntry>;

    CanvasUpdateRegistry() = default;
    // The will-render handler: both passes over the queues.
    void PerformUpdate();
    void InternalRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    void InternalUnRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static bool ObjectValidForUpdate(const CanvasElementEntry& entry);
    static int ParentCount(Ref<Transform> child);
    static void RunStage(Queue& queue, CanvasUpdate stage);

    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    Queue m_LayoutRebuildQueue;
    Queue m_GraphicRebuildQueue;
    std::vector<std::pair<int, CanvasElementEntry>> m_LayoutSortScratch;  // depth and entry, reused
};
} // namespace DivivUvozev::UI
