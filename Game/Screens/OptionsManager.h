#pragma once
// OptionsManager: a single-choice group over options in the order added.
// A click on an option selects it (deselecting the one before) and raises
// SelectedEvent; setting SelectedIndex from code raises nothing, and an
// index outside the list clears the choice.
#include <cstdint>

#include "Game/Screens/BaseOption.h"
#include <vector>

class OptionsManager : public System::Object
{
public:
    using SelectedEventHandler = DivivUvozev::Events::RuvovActionOf<Ref<OptionsManager>>;

    DivivUvozev::ScriptEvent<SelectedEventHandler> SelectedEvent;
    void add_SelectedEvent(Ref<SelectedEventHandler> value) { SelectedEvent += value; }
    void remove_SelectedEvent(Ref<SelectedEventHandler> value) { SelectedEvent -= value; }

    void add(Ref<BaseOption> option);
    int32_t get_SelectedIndex() const { return _selectedIndex; }
    void set_SelectedIndex(int32_t value);
    // Unsubscribes from every option; no later click reaches the group.
    void Destroy();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OptionsManager>& b);

private:
    void OnSelected(Ref<BaseOption> option);
    Ref<BaseOption::SelectedEventHandler> Handler();

    std::vector<Ref<BaseOption>> _options;
    int32_t _selectedIndex = -1;
};
