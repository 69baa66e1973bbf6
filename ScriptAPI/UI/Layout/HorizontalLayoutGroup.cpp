/*
 * Describes the row group to the script runtime with its base class and component menu entry; it
 * adds no fields of its own.
 */
#include "ScriptAPI/UI/Layout/HorizontalLayoutGroup.h"
#include "ScriptAPI/Core/Attributes.h"

namespace DivivUvozev::UI
{
void HorizontalLayoutGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<HorizontalLayoutGroup>& b)
{
    b.Name("DivivUvozev.UI", "HorizontalLayoutGroup")
        .Base<HorizontalOrVerticalLayoutGroup>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Horizontal Layout Group"), 150));
}
} // namespace DivivUvozev::UI
