#pragma once
// DivivUvozev.UI.LayoutRebuilder: the queued layout rebuild of one subtree.
// Marking a rect transform walks up to the outermost enabled layout group of
// the unbroken chain above it and queues one rebuilder for that root; in the
// layout stage the rebuilder runs four passes over the subtree: horizontal
// sizes bottom-up, horizontal placement top-down, then the vertical two.
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
class LayoutSubtree;

class LayoutRebuilder final : public System::Object, public ICanvasElement
{
public:
    explicit LayoutRebuilder(Ref<RectTransform> controller = nullptr);

    // Nothing for none, or when no enabled controller or group governs rect.
    static void MarkLayoutForRebuild(Ref<RectTransform> rect);

    // Works in the Layout stage only.
    void Rebuild(CanvasUpdate executing) override;
    Ref<Transform> transform() override { return m_ToRebuild; }
    bool IsDestroyed() override { return m_ToRebuild == nullptr; }
    // Rebuilders of one root are one queue entry.
    std::size_t ElementHash() const override { return static_cast<std::size_t>(m_CachedHashFromTransform); }
    bool ElementEquals(const ICanvasElement& other) const override;
    Ref<System::String> ElementText() override { return ToString(); }
    Ref<System::String> ToString();

    // Removes every behaviour that is not enabled or not active and enabled, keeping the order.
    static void StripDisabledBehavioursFromList(System::Collections::Generic::List<Ref<Component>>& components);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutRebuilder>& b);
    // No handler on the driven-properties event, as a fresh image has it.
    static void ResetStatics();

private:
    // A pass's call on one component, given its element and controller.
    using ElementAction = void (*)(ILayoutElement*, ILayoutController*);

    static bool ValidLayoutGroup(const Ref<RectTransform>& parent);
    static bool ValidController(const Ref<RectTransform>& layoutRoot);
    static bool HasEnabled(const Ref<RectTransform>& rect, LayoutComponentCache::Kind kind);
    static void MarkLayoutRootForRebuild(Ref<RectTransform> controller);
    template <ElementAction Action>
    static void RunPass(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind);
    static void RunAll(const LayoutComponentCache::Components& components, ElementAction action);
    static void RunControllers(const LayoutComponentCache::Components& components, ElementAction action);
    // Asking the layout cache at every rect, recording when given a recording.
    static int32_t PerformLayoutCalculation(const Ref<RectTransform>& rect, ElementAction action, LayoutSubtree* recording);
    static int32_t PerformLayoutControl(const Ref<RectTransform>& rect, ElementAction action, LayoutSubtree* recording);
    // Over a kept subtree that holds, from its root.
    template <ElementAction Action>
    static void RunKept(const Ref<RectTransform>& root, const LayoutSubtree& subtree, bool calculation);
    // Once it no longer holds: node n's children from `from` on, asking
    // rect by rect, then (in a calculation) n's own elements, then the
    // same for n's parent from the child after n, up to the root.
    static void ResumeFrom(const Ref<RectTransform>& root, ElementAction action, const LayoutSubtree& subtree, bool calculation,
                           int32_t n, size_t from);
    static void ReapplyDrivenProperties(Ref<RectTransform> driven);
    static void EnsureDrivenPropertiesHandler();

    Ref<RectTransform> m_ToRebuild;
    int32_t m_CachedHashFromTransform = 0;
};
} // namespace DivivUvozev::UI
