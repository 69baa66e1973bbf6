#pragma once
// DivivUvozev.UI.ToggleGroup: links the active toggles that name it so that
// at most one is on, and, unless switching off is allowed, one always is.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Controls/Toggle.h"

namespace DivivUvozev::UI
{
class ToggleGroup : public EventSystems::UIBehaviour
{
public:
    ToggleGroup();

    bool allowSwitchOff() { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(Ref<Toggle> toggle);
    void UnregisterToggle(Ref<Toggle> toggle);
    // Switches every other member off; raises ArgumentException for a toggle
    // that is not a member.
    void NotifyToggleOn(Ref<Toggle> toggle);
    bool AnyTogglesOn();
    using ToggleList = System::Collections::Generic::List<Ref<Toggle>>;
    // The members that are on, tested as the sequence is walked.
    class ActiveToggleSequence
    {
    public:
        class iterator
        {
        public:
            iterator(ToggleList* list, int index) : m_List(list), m_Index(index) { Skip(); }
            const Ref<Toggle>& operator*() const { return (*m_List)[m_Index]; }
            iterator& operator++()
            {
                ++m_Index;
                Skip();
                return *this;
            }
            bool operator!=(const iterator& other) const { return m_Index != other.m_Index; }

        private:
            void Skip()
            {
                while (m_Index < m_List->Count() && !(*m_List)[m_Index]->isOn())
                    ++m_Index;
            }
            ToggleList* m_List;
            int m_Index;
        };
        explicit ActiveToggleSequence(Ref<ToggleList> list) : m_List(std::move(list)) {}
        iterator begin() const { return iterator(m_List.Get(), 0); }
        iterator end() const { return iterator(m_List.Get(), m_List->Count()); }

    private:
        Ref<ToggleList> m_List;
    };
    ActiveToggleSequence ActiveToggles() { return ActiveToggleSequence(m_Toggles); }
    // Every member off, whatever allowSwitchOff says.
    void SetAllTogglesOff();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleGroup>& b);

    bool m_AllowSwitchOff = false;

private:
    void ValidateToggleIsInGroup(const Ref<Toggle>& toggle);

    Ref<ToggleList> m_Toggles;
};
} // namespace DivivUvozev::UI
