#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include "ScriptAPI/UI/Core/LayoutSubtree.h"

namespace DivivUvozev::UI
{
namespace
{
using ComponentList = System::Collections::Generic::List<Ref<Component>>;

void CalculateHorizontal(ILayoutElement* element, ILayoutController*) { element->CalculateLayoutInputHorizontal(); }
void CalculateVertical(ILayoutElement* element, ILayoutController*) { element->CalculateLayoutInputVertical(); }
void SetHorizontal(ILayoutElement*, ILayoutController* controller) { controller->SetLayoutHorizontal(); }
void SetVertical(ILayoutElement*, ILayoutController* controller) { controller->SetLayoutVertical(); }

// Visits rect's children in order, each as a rect transform (none for a
// plain transform), as a loop over childCount and GetChild would: the list,
// read at hierarchy epoch `epoch`, is read again whenever the hierarchy
// moved since. From child `first` on.
template <class Visit>
void ForEachChild(const Ref<RectTransform>& rect, LayoutComponentCache::Children children, uint32_t epoch, Visit visit,
                  size_t first = 0)
{
    for (size_t i = first;; ++i)
    {
        if (Transform::GetHierarchyEpoch() != epoch)
            children = LayoutComponentCache::ChildRects(rect, epoch);
        if (i >= children->size())
            return;
        visit((*children)[i]);
    }
}

// ForEachChild over the children of a node just visited; what visit answers
// for each child (its node) goes into the recording when there is one.
template <class Visit>
void ForEachRecordedChild(const Ref<RectTransform>& rect, LayoutComponentCache::Node& node, LayoutSubtree* recording,
                          int32_t index, Visit visit)
{
    size_t child = 0;
    ForEachChild(rect, std::move(node.children), node.childrenEpoch, [&](const Ref<RectTransform>& childRect) {
        const int32_t childNode = visit(childRect);
        if (recording)
            recording->SetChildNode(index, child, childNode);
        ++child;
    });
}

// The rect of a kept node: the root's, or its place in its parent's children.
const Ref<RectTransform>& RectOf(const Ref<RectTransform>& root, const LayoutSubtree& subtree, int32_t n)
{
    const LayoutSubtree::Node& node = subtree.NodeAt(n);
    return node.parent == LayoutSubtree::kNoNode ? root : (*subtree.NodeAt(node.parent).children)[node.place];
}
} // namespace

LayoutRebuilder::LayoutRebuilder(Ref<RectTransform> controller)
    : m_ToRebuild(std::move(controller)), m_CachedHashFromTransform(m_ToRebuild.Get() ? m_ToRebuild->GetHashCode() : 0)
{
}

bool LayoutRebuilder::ElementEquals(const ICanvasElement& other) const
{
    const auto* rebuilder = dynamic_cast<const LayoutRebuilder*>(&other);
    return rebuilder && rebuilder->m_ToRebuild == m_ToRebuild;
}

Ref<System::String> LayoutRebuilder::ToString()
{
    std::string text = "(Layout Rebuilder for) ";
    if (m_ToRebuild.Get())
        text += m_ToRebuild == nullptr ? std::string("null") : m_ToRebuild->ToString()->ToUTF8();
    else
        text += "null";
    return System::String::New(text);
}

void LayoutRebuilder::StripDisabledBehavioursFromList(ComponentList& components)
{
    int kept = 0;
    for (int i = 0; i < components.Count(); ++i)
    {
        Ref<Behaviour> behaviour = As<Behaviour>(components[i]);
        if (behaviour.Get() && (!behaviour->enabled() || !behaviour->isActiveAndEnabled()))
            continue;
        if (kept != i)
            components[kept] = components[i];
        ++kept;
    }
    while (components.Count() > kept)
        components.RemoveAt(components.Count() - 1);
}

bool LayoutRebuilder::HasEnabled(const Ref<RectTransform>& rect, LayoutComponentCache::Kind kind)
{
    return LayoutComponentCache::AnyEnabled(rect, kind);
}

bool LayoutRebuilder::ValidLayoutGroup(const Ref<RectTransform>& parent)
{
    return HasEnabled(parent, LayoutComponentCache::kGroups);
}

bool LayoutRebuilder::ValidController(const Ref<RectTransform>& layoutRoot)
{
    return HasEnabled(layoutRoot, LayoutComponentCache::kControllers);
}

void LayoutRebuilder::MarkLayoutForRebuild(Ref<RectTransform> rect)
{
    EnsureDrivenPropertiesHandler();
    if (rect == nullptr)
        return;
    Ref<RectTransform> layoutRoot = rect;
    while (true)
    {
        Ref<RectTransform> parent = As<RectTransform>(layoutRoot->parent());
        if (!ValidLayoutGroup(parent))
            break;
        layoutRoot = parent;
    }
    if (layoutRoot.Get() == rect.Get() && !ValidController(layoutRoot))
        return;
    MarkLayoutRootForRebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(Ref<RectTransform> controller)
{
    if (controller == nullptr)
        return;
    Ref<LayoutRebuilder> rebuilder = MakeRef<LayoutRebuilder>(std::move(controller));
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(rebuilder.Get());
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing)
{
    if (executing != CanvasUpdate::Layout)
        return;
    RunPass<&CalculateHorizontal>(m_ToRebuild, LayoutComponentCache::kElements);
    RunPass<&SetHorizontal>(m_ToRebuild, LayoutComponentCache::kControllers);
    RunPass<&CalculateVertical>(m_ToRebuild, LayoutComponentCache::kElements);
    RunPass<&SetVertical>(m_ToRebuild, LayoutComponentCache::kControllers);
}

// From the kept subtree while it holds; else asking rect by rect, recording
// the subtree for the passes after.
template <LayoutRebuilder::ElementAction Action>
void LayoutRebuilder::RunPass(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind)
{
    const ElementAction action = Action;
    const bool calculation = kind == LayoutComponentCache::kElements;
    if (std::shared_ptr<const LayoutSubtree> kept = LayoutSubtree::Kept(root, kind))
    {
        RunKept<Action>(root, *kept, calculation);
        return;
    }
    std::shared_ptr<LayoutSubtree> recording = LayoutSubtree::StartRecording();
    if (calculation)
        PerformLayoutCalculation(root, action, recording.get());
    else
        PerformLayoutControl(root, action, recording.get());
    recording->Keep(root, kind, calculation ? LayoutSubtree::Order::kChildrenFirst : LayoutSubtree::Order::kNodeFirst);
}

// The walk that always asks checks the state only before visiting a child
// and at the end of each child list, and only actions run script code; so
// after a node's actions (the last node's too) the first check it would
// make is the one here, and it would go on asking from the same place: in a
// calculation the child after that node (the node is done), in a control
// pass the node's first child.
template <LayoutRebuilder::ElementAction Action>
void LayoutRebuilder::RunKept(const Ref<RectTransform>& root, const LayoutSubtree& subtree, bool calculation)
{
    const std::atomic<uint32_t>& hierarchy = Transform::HierarchyEpochCounter();
    const std::atomic<uint32_t>& components = Component::ComponentStateEpochCounter();
    const std::vector<LayoutSubtree::Action>& actions = subtree.Actions();
    const LayoutSubtree::Action* const end = actions.data() + actions.size();
    for (const LayoutSubtree::Action* at = actions.data(); at != end; ++at)
    {
        Action(at->element, at->controller);
        if (at->lastOfNode && !subtree.HoldsAt(hierarchy, components)) [[unlikely]]
        {
            if (!calculation)
                ResumeFrom(root, Action, subtree, false, at->node, 0);
            else if (const LayoutSubtree::Node& done = subtree.NodeAt(at->node); done.parent != LayoutSubtree::kNoNode)
                ResumeFrom(root, Action, subtree, true, done.parent, done.place + 1);
            return;
        }
    }
}

void LayoutRebuilder::ResumeFrom(const Ref<RectTransform>& root, ElementAction action, const LayoutSubtree& subtree, bool calculation,
                                 int32_t n, size_t from)
{
    while (true)
    {
        // The list as kept may have grown since: ForEachChild reads it again.
        const LayoutSubtree::Node& node = subtree.NodeAt(n);
        ForEachChild(RectOf(root, subtree, n), node.children, subtree.HierarchyEpoch(),
                     [action, calculation](const Ref<RectTransform>& child) {
                         if (calculation)
                             PerformLayoutCalculation(child, action, nullptr);
                         else
                             PerformLayoutControl(child, action, nullptr);
                     },
                     from);
        if (calculation)
            RunAll(node.components, action);
        if (node.parent == LayoutSubtree::kNoNode)
            return;
        from = node.place + 1;
        n = node.parent;
    }
}

void LayoutRebuilder::RunAll(const LayoutComponentCache::Components& components, ElementAction action)
{
    for (const LayoutComponent& component : *components)
        action(component.element, component.controller);
}

void LayoutRebuilder::RunControllers(const LayoutComponentCache::Components& components, ElementAction action)
{
    ForEachInControlOrder(*components,
                          [action](const LayoutComponent& component) { action(component.element, component.controller); });
}

// Bottom-up: children before the elements of rect; a rect without enabled
// elements ends the descent. Answers the rect's node in the recording.
int32_t LayoutRebuilder::PerformLayoutCalculation(const Ref<RectTransform>& rect, ElementAction action, LayoutSubtree* recording)
{
    // None for a null rect.
    LayoutComponentCache::Node node = LayoutComponentCache::EnabledWithChildren(rect, LayoutComponentCache::kElements);
    if (node.components->empty())
        return LayoutSubtree::kNoNode;
    const int32_t index = recording ? recording->AddNode(node) : LayoutSubtree::kNoNode;
    ForEachRecordedChild(rect, node, recording, index,
                         [&](const Ref<RectTransform>& child) { return PerformLayoutCalculation(child, action, recording); });
    RunAll(node.components, action);
    return index;
}

// Top-down: self controllers, then the other controllers, then the children;
// a rect without enabled controllers ends the descent.
int32_t LayoutRebuilder::PerformLayoutControl(const Ref<RectTransform>& rect, ElementAction action, LayoutSubtree* recording)
{
    // None for a null rect.
    LayoutComponentCache::Node node = LayoutComponentCache::EnabledWithChildren(rect, LayoutComponentCache::kControllers);
    if (node.components->empty())
        return LayoutSubtree::kNoNode;
    const int32_t index = recording ? recording->AddNode(node) : LayoutSubtree::kNoNode;
    RunControllers(node.components, action);
    ForEachRecordedChild(rect, node, recording, index,
                         [&](const Ref<RectTransform>& child) { return PerformLayoutControl(child, action, recording); });
    return index;
}

void LayoutRebuilder::ReapplyDrivenProperties(Ref<RectTransform> driven)
{
    MarkLayoutForRebuild(std::move(driven));
}

namespace
{
bool s_DrivenPropertiesHandled = false;  // the handler is on RectTransform.reapplyDrivenProperties
} // namespace

void LayoutRebuilder::EnsureDrivenPropertiesHandler()
{
    if (s_DrivenPropertiesHandled)
        return;
    RectTransform::reapplyDrivenProperties +=
        RectTransform::ReapplyDrivenProperties::New<&LayoutRebuilder::ReapplyDrivenProperties>();
    s_DrivenPropertiesHandled = true;
}

// The event's only subscriber is this class, so the two are put back together.
void LayoutRebuilder::ResetStatics()
{
    RectTransform::reapplyDrivenProperties = {};
    s_DrivenPropertiesHandled = false;
}

void LayoutRebuilder::DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutRebuilder>& b)
{
    b.Name("DivivUvozev.UI", "LayoutRebuilder")
        .Implements<ICanvasElement>()
        .Field("m_ToRebuild", &LayoutRebuilder::m_ToRebuild, ScriptRuntime::kFieldPrivate)
        .Field("m_CachedHashFromTransform", &LayoutRebuilder::m_CachedHashFromTransform, ScriptRuntime::kFieldPrivate)
        .Method<&LayoutRebuilder::Rebuild>("Rebuild")
        .Method<&LayoutRebuilder::IsDestroyed>("IsDestroyed")
        .Method<&LayoutRebuilder::ReapplyDrivenProperties>("ReapplyDrivenProperties");
}
} // namespace DivivUvozev::UI
