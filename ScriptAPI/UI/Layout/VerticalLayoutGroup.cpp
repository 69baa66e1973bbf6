/*
 * Describes the column group to the script runtime: its name, its base class and its entry in the
 * add-component menu.
 */
#include "ScriptAPI/UI/Layout/VerticalLayoutGroup.h"
#include "ScriptAPI/Core/Attributes.h"

namespace DivivUvozev::UI
{
void VerticalLayoutGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<VerticalLayoutGroup>& b)
{
    b.Name("DivivUvozev.UI", "VerticalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Vertical Layout Group"), 151));
}
} // namespace DivivUvozev::UI
