/*
 * Declares plain data holders that are filled in two steps: the C++ object is made with empty or
 * zero fields, then Construct stores the script arguments.
 */
#pragma once
// The attributes with which script classes annotate their serialized fields
// and classes for an editing environment. Each stores its constructor's
// arguments in read-only fields; nothing in the player reads them.
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
// Common base of the field attributes, which lets one lookup by this type find all of those
// derived from it.
class PropertyAttribute : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PropertyAttribute>& b);
};

class ContextMenuItemAttribute : public PropertyAttribute
{
public:
    // An ordinary method rather than a C++ constructor, because the runtime binds it by member
    // pointer and a constructor has no address to take.
    void Construct(Ref<System::String> name, Ref<System::String> function);
    Ref<System::String> name;
    Ref<System::String> function;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ContextMenuItemAttribute>& b);
};

class TooltipAttribute : public PropertyAttribute
{
public:
    void Construct(Ref<System::String> tooltip);
    Ref<System::String> tooltip;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipAttribute>& b);
};

class SpaceAttribute : public PropertyAttribute
{
public:
    void Construct(float height);
    // Stays 0 until Construct has run.
    float height = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SpaceAttribute>& b);
};

class HeaderAttribute : public PropertyAttribute
{
public:
    void Construct(Ref<System::String> header);
    Ref<System::String> header;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HeaderAttribute>& b);
};

class RangeAttribute : public PropertyAttribute
{
public:
    void Construct(float min, float max);
    // The zeros hold just between creation of the object and Construct, which sets both bounds.
    float min = 0;
    float max = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RangeAttribute>& b);
};

class TextAreaAttribute : public PropertyAttribute
{
public:
    void Construct(int32_t minLines, int32_t maxLines);
    int32_t minLines = 0;
    int32_t maxLines = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TextAreaAttribute>& b);
};

// Carries no data: its presence on a class is the whole message, so it needs no Construct.
class SelectionBaseAttribute : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SelectionBaseAttribute>& b);
};
} // namespace DivivUvozev
