#pragma once
// DivivUvozev.GUILayoutOption: one size or stretch limit handed from a
// GUILayout call to the entry or group it records. Sizes carry a boxed
// float, stretch kinds a boxed int.
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class GUILayoutOption : public System::Object
{
public:
    enum class Type : int32_t
    {
        fixedWidth = 0,
        fixedHeight = 1,
        minWidth = 2,
        maxWidth = 3,
        minHeight = 4,
        maxHeight = 5,
        stretchWidth = 6,
        stretchHeight = 7,
        alignStart = 8,
        alignMiddle = 9,
        alignEnd = 10,
        alignJustify = 11,
        equalSize = 12,
        spacing = 13,
    };

    GUILayoutOption() = default;
    GUILayoutOption(Type type, Ref<System::Object> value) : type(type), value(std::move(value)) {}

    // The value as "(float)value" and "(int)value" read it: null raises
    // NullReferenceException, a box of another kind InvalidCastException.
    float FloatValue() const;
    int32_t IntValue() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutOption>& b);

    Type type = Type::fixedWidth;
    Ref<System::Object> value;
};

using GUILayoutOptions = System::ArrayOf<Ref<GUILayoutOption>>;
} // namespace DivivUvozev
