/*
 * Turns changes to one component's layout settings into queued layout rebuilds; no size is
 * computed here. The setters go through Set, the enable, reparenting and animation callbacks
 * straight to SetDirty, and both end in LayoutRebuilder::MarkLayoutForRebuild with the component's
 * rect transform. DescribeScriptClass registers the class, its serialized fields and its callbacks
 * with the script runtime.
 */
#include "ScriptAPI/UI/Core/LayoutElement.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"

namespace DivivUvozev::UI
{
template <class T>
void LayoutElement::Set(T& field, T value)
{
    // The layout is marked only when SetStruct answers true, so a call it answers with false costs
    // no walk up the hierarchy.
    if (SetPropertyUtility::SetStruct(field, value))
        SetDirty();
}

// Marking does not look at this flag, so the groups above are rebuilt both when the element starts
// to be ignored and when it stops.
void LayoutElement::set_ignoreLayout(bool value) { Set(m_IgnoreLayout, value); }
void LayoutElement::set_minWidth(float value) { Set(m_MinWidth, value); }
void LayoutElement::set_minHeight(float value) { Set(m_MinHeight, value); }
void LayoutElement::set_preferredWidth(float value) { Set(m_PreferredWidth, value); }
void LayoutElement::set_preferredHeight(float value) { Set(m_PreferredHeight, value); }
void LayoutElement::set_flexibleWidth(float value) { Set(m_FlexibleWidth, value); }
void LayoutElement::set_flexibleHeight(float value) { Set(m_FlexibleHeight, value); }

void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    // Makes up for setters called while the element was inactive, which stored their value without
    // marking anything.
    SetDirty();
}

// The engine already reports the component inactive here, so the layout is
// marked without the activity test: the groups above must drop this element.
void LayoutElement::OnDisable()
{
    LayoutRebuilder::MarkLayoutForRebuild(As<RectTransform>(transform()));
    UIBehaviour::OnDisable();
}

void LayoutElement::SetDirty()
{
    if (!IsActive())
        return;
    // This may queue nothing: without an enabled group on the parent or an enabled controller on
    // this object, the rebuilder returns early. Setting a width and then a height creates two
    // rebuilders for the same root, which compare equal.
    LayoutRebuilder::MarkLayoutForRebuild(As<RectTransform>(transform()));
}

void LayoutElement::DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutElement>& b)
{
    // The C++ members are public, yet the runtime is told they are private; each is followed by
    // its own SerializeField attribute.
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "LayoutElement")
        .Base<EventSystems::UIBehaviour>()
        .Implements<ILayoutElement>()
        .Implements<ILayoutIgnorer>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute<ExecuteInEditMode>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Layout Element"), 140))
        .Field("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_MinWidth", &LayoutElement::m_MinWidth, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_MinHeight", &LayoutElement::m_MinHeight, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_PreferredWidth", &LayoutElement::m_PreferredWidth, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_PreferredHeight", &LayoutElement::m_PreferredHeight, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight, kSerialized)
        .Attribute<SerializeField>()
        .Method<&LayoutElement::OnEnable>("OnEnable")
        .Method<&LayoutElement::OnDisable>("OnDisable")
        .Method<&LayoutElement::OnTransformParentChanged>("OnTransformParentChanged")
        .Method<&LayoutElement::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Method<&LayoutElement::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged");
}
} // namespace DivivUvozev::UI
