/*
 * Holds four string references, one for each control state, behind plain getters and setters.
 * Nothing here fires a trigger or checks a name.
 */
#pragma once
// DivivUvozev.UI.AnimationTriggers: the animator trigger names an
// animation-transition control fires for its four states.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev::UI
{
class AnimationTriggers : public System::Object
{
public:
    AnimationTriggers();

    Ref<System::String> normalTrigger() const { return m_NormalTrigger; }
    // Takes the reference by value and moves it into the field, which spares a second Ref copy. A
    // null is stored as it is, and the getter then returns null.
    void set_normalTrigger(Ref<System::String> value) { m_NormalTrigger = std::move(value); }
    Ref<System::String> highlightedTrigger() const { return m_HighlightedTrigger; }
    void set_highlightedTrigger(Ref<System::String> value) { m_HighlightedTrigger = std::move(value); }
    Ref<System::String> pressedTrigger() const { return m_PressedTrigger; }
    void set_pressedTrigger(Ref<System::String> value) { m_PressedTrigger = std::move(value); }
    Ref<System::String> disabledTrigger() const { return m_DisabledTrigger; }
    void set_disabledTrigger(Ref<System::String> value) { m_DisabledTrigger = std::move(value); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AnimationTriggers>& b);

    // Public, so code can also reach the fields directly; the accessors add no further step.
    Ref<System::String> m_NormalTrigger;
    Ref<System::String> m_HighlightedTrigger;
    Ref<System::String> m_PressedTrigger;
    Ref<System::String> m_DisabledTrigger;
};
} // namespace DivivUvozev::UI
