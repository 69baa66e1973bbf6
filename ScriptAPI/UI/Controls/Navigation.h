#pragma once
// DivivUvozev.UI.Navigation: how a control hands the selection on to its
// neighbours: by geometry on one or both axes, or by explicit links (used
// only in the Explicit mode).
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev::UI
{
class Selectable;

struct Navigation
{
    // A set of flags: Automatic is both axes.
    enum class Mode : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Automatic = 3,
        Explicit = 4,
    };

    Mode mode() const { return m_Mode; }
    void set_mode(Mode value) { m_Mode = value; }
    Ref<Selectable> selectOnUp() const { return m_SelectOnUp; }
    void set_selectOnUp(Ref<Selectable> value) { m_SelectOnUp = std::move(value); }
    Ref<Selectable> selectOnDown() const { return m_SelectOnDown; }
    void set_selectOnDown(Ref<Selectable> value) { m_SelectOnDown = std::move(value); }
    Ref<Selectable> selectOnLeft() const { return m_SelectOnLeft; }
    void set_selectOnLeft(Ref<Selectable> value) { m_SelectOnLeft = std::move(value); }
    Ref<Selectable> selectOnRight() const { return m_SelectOnRight; }
    void set_selectOnRight(Ref<Selectable> value) { m_SelectOnRight = std::move(value); }

    // Automatic, no links.
    static Navigation defaultNavigation()
    {
        Navigation navigation;
        navigation.m_Mode = Mode::Automatic;
        return navigation;
    }

    // The same mode and the same four references.
    bool operator==(const Navigation& other) const
    {
        return m_Mode == other.m_Mode && m_SelectOnUp.Get() == other.m_SelectOnUp.Get() &&
               m_SelectOnDown.Get() == other.m_SelectOnDown.Get() && m_SelectOnLeft.Get() == other.m_SelectOnLeft.Get() &&
               m_SelectOnRight.Get() == other.m_SelectOnRight.Get();
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Navigation>& b);

    Mode m_Mode = Mode::None;
    Ref<Selectable> m_SelectOnUp;
    Ref<Selectable> m_SelectOnDown;
    Ref<Selectable> m_SelectOnLeft;
    Ref<Selectable> m_SelectOnRight;
};
} // namespace DivivUvozev::UI
