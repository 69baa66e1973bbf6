/*
 * Holds an ignore flag and six sizes that the layout getters return as stored, so both calculation
 * callbacks are empty. What matters is the notification: the setters and the callbacks for
 * enabling, reparenting and animation mark the layout, since a rebuild reads these values only
 * when one is queued.
 */
#pragma once
// DivivUvozev.UI.LayoutElement: sizes set by hand for the layout system, at
// priority 1 so they override what graphics report. A negative size is unset.
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
class LayoutElement : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutIgnorer
{
public:
    bool ignoreLayout() override { return m_IgnoreLayout; }
    virtual void set_ignoreLayout(bool value);
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return m_MinWidth; }
    virtual void set_minWidth(float value);
    float minHeight() override { return m_MinHeight; }
    virtual void set_minHeight(float value);
    float preferredWidth() override { return m_PreferredWidth; }
    virtual void set_preferredWidth(float value);
    float preferredHeight() override { return m_PreferredHeight; }
    virtual void set_preferredHeight(float value);
    float flexibleWidth() override { return m_FlexibleWidth; }
    virtual void set_flexibleWidth(float value);
    float flexibleHeight() override { return m_FlexibleHeight; }
    virtual void set_flexibleHeight(float value);
    // With Candidate's rule, a preferred width of 50 here beats 80 reported at priority 0,
    // although it is smaller; left at -1 it is skipped and 80 stands.
    int32_t layoutPriority() override { return 1; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    // Marking climbs the parents as they are at the call, so the mark before a move reaches the
    // old groups and the one after it the new.
    void OnBeforeTransformParentChanged() override { SetDirty(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutElement>& b);

    bool m_IgnoreLayout = false;
    // Zero is a real answer, not unset: only values failing >= 0 are passed over.
    float m_MinWidth = -1;
    float m_MinHeight = -1;
    float m_PreferredWidth = -1;
    float m_PreferredHeight = -1;
    float m_FlexibleWidth = -1;
    float m_FlexibleHeight = -1;

protected:
    // Marks the layout while the element is active.
    void SetDirty();

private:
    template <class T>
    void Set(T& field, T value);
};
} // namespace DivivUvozev::UI
