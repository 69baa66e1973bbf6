#pragma once
// Brenvik.Plugins.ZOLT.JsonFormatter: re-indents a JSON text for reading,
// one member or element per line, Indent per depth, " : " after names.
// Text inside quotes (either kind) is kept as it is.
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
class JsonFormatter : public System::Object
{
public:
    static constexpr std::u16string_view Indent = u"    ";

    static Ref<System::String> PrettyPrint(Ref<System::String> input);
    static Ref<System::String> Repeat(Ref<System::String> str, int32_t count);
    // Whether the character at index follows an odd run of backslashes.
    static bool IsEscaped(Ref<System::String> str, int32_t index);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<JsonFormatter>& b);
};
} // namespace Brenvik::Plugins::ZOLT
