#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
namespace
{
using ComponentList = System::Collections::Generic::List<Ref<Component>>;

void CalculateHorizontal(const LayoutComponent& c) { c.element->CalculateLayoutInputHorizontal(); }
void CalculateVertical(const LayoutComponent& c) { c.element->CalculateLayoutInputVertical(); }
void SetHorizontal(const LayoutComponent& c) { c.controller->SetLayoutHorizontal(); }
void SetVertical(const LayoutComponent& c) { c.controller->SetLayoutVertical(); }

// Visits rect's children in order, each as a rect transform (none for a
// plain transform), as a loop over childCount and GetChild would: the list,
// read at hierarchy epoch `epoch`, is read again whenever the hierarchy
// moved since.
template <class Visit>
void ForEachChild(const Ref<RectTransform>& rect, LayoutComponentCache::Children children, uint32_t epoch, Visit visit)
{
    for (size_t i = 0;; ++i)
    {
        if (Transform::GetHierarchyEpoch() != epoch)
            children = LayoutComponentCache::ChildRects(rect, epoch);
        if (i >= children->size())
            return;
        visit((*children)[i]);
    }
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
    PerformLayoutCalculation(m_ToRebuild, &CalculateHorizontal);
    PerformLayoutControl(m_ToRebuild, &SetHorizontal);
    PerformLayoutCalculation(m_ToRebuild, &CalculateVertical);
    PerformLayoutControl(m_ToRebuild, &SetVertical);
}

// Bottom-up: children before the elements of rect; a rect without enabled
// elements ends the descent.
void LayoutRebuilder::PerformLayoutCalculation(const Ref<RectTransform>& rect, ElementAction action)
{
    // None for a null rect.
    LayoutComponentCache::Node node = LayoutComponentCache::EnabledWithChildren(rect, LayoutComponentCache::kElements);
    if (node.components->empty())
        return;
    ForEachChild(rect, std::move(node.children), node.childrenEpoch,
                 [action](const Ref<RectTransform>& child) { PerformLayoutCalculation(child, action); });
    for (const LayoutComponent& component : *node.components)
        action(component);
}

// Top-down: self controllers, then the other controllers, then the children;
// a rect without enabled controllers ends the descent.
void LayoutRebuilder::PerformLayoutControl(const Ref<RectTransform>& rect, ElementAction action)
{
    // None for a null rect.
    LayoutComponentCache::Node node = LayoutComponentCache::EnabledWithChildren(rect, LayoutComponentCache::kControllers);
    if (node.components->empty())
        return;
    for (const LayoutComponent& component : *node.components)
        if (component.selfController)
            action(component);
    for (const LayoutComponent& component : *node.components)
        if (!component.selfController)
            action(component);
    ForEachChild(rect, std::move(node.children), node.childrenEpoch,
                 [action](const Ref<RectTransform>& child) { PerformLayoutControl(child, action); });
}

void LayoutRebuilder::ReapplyDrivenProperties(Ref<RectTransform> driven)
{
    MarkLayoutForRebuild(std::move(driven));
}

void LayoutRebuilder::EnsureDrivenPropertiesHandler()
{
    static bool subscribed = [] {
        RectTransform::reapplyDrivenProperties +=
            RectTransform::ReapplyDrivenProperties::New<&LayoutRebuilder::ReapplyDrivenProperties>();
        return true;
    }();
    (void)subscribed;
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
