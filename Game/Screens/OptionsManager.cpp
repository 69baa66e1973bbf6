/*
 * Tracks one selected option by listening to each option's SelectedEvent. A click comes in through
 * OnSelected, becomes an index, goes through set_SelectedIndex and is then passed on to the
 * group's own listeners. Options are only ever appended, so a stored index stays valid.
 */
#include "Game/Screens/OptionsManager.h"

#include <algorithm>

Ref<BaseOption::SelectedEventHandler> OptionsManager::Handler()
{
    // A new delegate each time; the removal in Destroy relies on delegates matching by target and
    // method.
    return BaseOption::SelectedEventHandler::New<&OptionsManager::OnSelected>(Ref<OptionsManager>(this));
}

void OptionsManager::add(Ref<BaseOption> option)
{
    _options.push_back(option);
    option->add_SelectedEvent(Handler());
}

void OptionsManager::OnSelected(Ref<BaseOption> option)
{
    const auto found = std::find_if(_options.begin(), _options.end(),
                                    [&](const Ref<BaseOption>& o) { return o.Get() == option.Get(); });
    // Set before the event is raised, so listeners read the new index.
    set_SelectedIndex(found == _options.end() ? -1 : static_cast<int32_t>(found - _options.begin()));
    SelectedEvent.Invoke(Ref<OptionsManager>(this));
}

void OptionsManager::set_SelectedIndex(int32_t value)
{
    // With three options and 1 selected, a value of 5 deselects option 1 and leaves -1; setting 1
    // again skips the deselect and just selects it once more.
    if (_selectedIndex != -1 && value != _selectedIndex)
        _options[static_cast<size_t>(_selectedIndex)]->set_Selected(false);
    if (value < 0 || value >= static_cast<int32_t>(_options.size()))
    {
        _selectedIndex = -1;
        return;
    }
    _selectedIndex = value;
    _options[static_cast<size_t>(value)]->set_Selected(true);
}

void OptionsManager::Destroy()
{
    for (const Ref<BaseOption>& option : _options)
        option->remove_SelectedEvent(Handler());
}

void OptionsManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<OptionsManager>& b)
{
    using M = OptionsManager;
    b.Name("", "OptionsManager")
        .NativeMembers<&M::_options>()
        .Field("SelectedEvent", &M::SelectedEvent, DivivUvozev::kEventField)
        .Method<&M::add_SelectedEvent>("add_SelectedEvent")
        .Method<&M::remove_SelectedEvent>("remove_SelectedEvent")
        .Method<&M::add>("add")
        .Method<&M::get_SelectedIndex>("get_SelectedIndex")
        .Method<&M::set_SelectedIndex>("set_SelectedIndex")
        .Method<&M::Destroy>("Destroy")
        .Method<&M::OnSelected>("OnSelected");
}
