/*
 * Fills the attribute objects from their script constructor arguments and describes them to the
 * script runtime. Each attribute with arguments has a Construct method, which DescribeScriptClass
 * binds as the script constructor, and its fields are registered as public and init-only. Script
 * code can therefore read the values but not assign them after construction, while the C++ members
 * themselves stay writable.
 */
#include "ScriptAPI/IMGUI/PropertyAttributes.h"

namespace DivivUvozev
{
using ScriptRuntime::ClassBuilder;
using ScriptRuntime::kFieldInitOnly;
using ScriptRuntime::kFieldPublic;

void PropertyAttribute::DescribeScriptClass(ClassBuilder<PropertyAttribute>& b)
{
    // Has no constructor binding or fields; it serves as the common base that the attributes below
    // name.
    b.Name("DivivUvozev", "PropertyAttribute").Base<System::Attribute>();
}

void ContextMenuItemAttribute::Construct(Ref<System::String> name_, Ref<System::String> function_)
{
    // The trailing underscore keeps the parameters apart from the fields; with equal names the
    // assignment would touch the parameter alone. The moves pass on references that the by-value
    // parameters already hold.
    name = std::move(name_);
    function = std::move(function_);
}

void ContextMenuItemAttribute::DescribeScriptClass(ClassBuilder<ContextMenuItemAttribute>& b)
{
    // The field names given as strings are what script reflection sees, so renaming a C++ member
    // needn't change them.
    b.Name("DivivUvozev", "ContextMenuItemAttribute")
        .Base<PropertyAttribute>()
        .Constructor<&ContextMenuItemAttribute::Construct>()
        .Field("name", &ContextMenuItemAttribute::name, kFieldPublic | kFieldInitOnly)
        .Field("function", &ContextMenuItemAttribute::function, kFieldPublic | kFieldInitOnly);
}

void TooltipAttribute::Construct(Ref<System::String> tooltip_) { tooltip = std::move(tooltip_); }

void TooltipAttribute::DescribeScriptClass(ClassBuilder<TooltipAttribute>& b)
{
    b.Name("DivivUvozev", "TooltipAttribute")
        .Base<PropertyAttribute>()
        .Constructor<&TooltipAttribute::Construct>()
        .Field("tooltip", &TooltipAttribute::tooltip, kFieldPublic | kFieldInitOnly);
}

void SpaceAttribute::Construct(float height_) { height = height_; }

void SpaceAttribute::DescribeScriptClass(ClassBuilder<SpaceAttribute>& b)
{
    b.Name("DivivUvozev", "SpaceAttribute")
        .Base<PropertyAttribute>()
        .Constructor<&SpaceAttribute::Construct>()
        .Field("height", &SpaceAttribute::height, kFieldPublic | kFieldInitOnly);
}

void HeaderAttribute::Construct(Ref<System::String> header_) { header = std::move(header_); }

void HeaderAttribute::DescribeScriptClass(ClassBuilder<HeaderAttribute>& b)
{
    b.Name("DivivUvozev", "HeaderAttribute")
        .Base<PropertyAttribute>()
        .Constructor<&HeaderAttribute::Construct>()
        .Field("header", &HeaderAttribute::header, kFieldPublic | kFieldInitOnly);
}

void RangeAttribute::Construct(float min_, float max_)
{
    // Both bounds are stored as given, without comparing them: Construct(0, 10) leaves min at 0
    // and max at 10.
    min = min_;
    max = max_;
}

void RangeAttribute::DescribeScriptClass(ClassBuilder<RangeAttribute>& b)
{
    b.Name("DivivUvozev", "RangeAttribute")
        .Base<PropertyAttribute>()
        .Constructor<&RangeAttribute::Construct>()
        .Field("min", &RangeAttribute::min, kFieldPublic | kFieldInitOnly)
        .Field("max", &RangeAttribute::max, kFieldPublic | kFieldInitOnly);
}

void TextAreaAttribute::Construct(int32_t minLines_, int32_t maxLines_)
{
    // The line counts aren't clamped or compared here; a reader of the fields gets the
    // constructor's numbers.
    minLines = minLines_;
    maxLines = maxLines_;
}

void TextAreaAttribute::DescribeScriptClass(ClassBuilder<TextAreaAttribute>& b)
{
    b.Name("DivivUvozev", "TextAreaAttribute")
        .Base<PropertyAttribute>()
        .Constructor<&TextAreaAttribute::Construct>()
        .Field("minLines", &TextAreaAttribute::minLines, kFieldPublic | kFieldInitOnly)
        .Field("maxLines", &TextAreaAttribute::maxLines, kFieldPublic | kFieldInitOnly);
}

void SelectionBaseAttribute::DescribeScriptClass(ClassBuilder<SelectionBaseAttribute>& b)
{
    // Derives straight from System.Attribute, so a search for PropertyAttribute doesn't find it.
    b.Name("DivivUvozev", "SelectionBaseAttribute").Base<System::Attribute>();
}
} // namespace DivivUvozev
