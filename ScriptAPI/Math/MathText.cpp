/*
 * Turns lists of floats into script strings. FormatFloats leaves number formatting to the items of
 * the composite format, while FormatFloatsEach formats each float first and inserts the results as
 * strings.
 */
#include "ScriptAPI/Math/MathText.h"
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"

namespace DivivUvozev
{
Ref<System::String> FormatFloats(std::string_view format, std::initializer_list<float> values)
{
    // Holds the references while arguments carries raw pointers. Those point at the boxed objects,
    // not at the vector's elements, so growth of the vector does not disturb them.
    std::vector<Ref<System::Object>> boxes;
    std::vector<System::Object*> arguments;
    for (float value : values)
        arguments.push_back(boxes.emplace_back(ScriptRuntime::Box(value)).Get());
    return System::String::New(ScriptRuntime::FormatComposite(format, arguments));
}

Ref<System::String> FormatFloatsEach(std::string_view format, System::String* valueFormat, std::initializer_list<float> values)
{
    // Converted once and used for every value.
    std::string itemFormat = ScriptRuntime::ToUTF8(valueFormat);
    std::vector<Ref<System::Object>> texts;
    std::vector<System::Object*> arguments;
    for (float value : values)
        arguments.push_back(texts.emplace_back(System::String::New(ScriptRuntime::FloatToText(value, itemFormat))).Get());
    return System::String::New(ScriptRuntime::FormatComposite(format, arguments));
}
} // namespace DivivUvozev
