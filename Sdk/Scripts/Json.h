#pragma once
// Brenvik.Plugins.ZOLT.Json: the program's JSON reader. Deserialize gives an
// object tree: an object becomes Dictionary<string, object> in the order of
// the text, an array List<object>, a string text, a number without '.',
// 'e' or 'E' a boxed Int64 (beyond its range a Double), any other number a
// boxed Double, true and false boxed Booleans, null null. Text that is not
// JSON, or nests deeper than kMaxDepth, gives null. Serialize writes such a
// tree back as compact JSON text.
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
using JsonObject = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::Object>>;
using JsonArray = System::Collections::Generic::List<Ref<System::Object>>;

class Json : public System::Object
{
public:
    static constexpr int kMaxDepth = 64;

    // Null for null or empty text and for text that does not read.
    static Ref<System::Object> Deserialize(Ref<System::String> json);
    // Compact ASCII JSON of such a tree: dictionaries with text keys become
    // objects, lists and arrays of objects arrays, texts strings, boxed
    // numbers and booleans their JSON values, null null; any other object
    // is written as its text. Deeper than kMaxDepth raises FormatException.
    static Ref<System::String> Serialize(Ref<System::Object> obj);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Json>& b);
};
} // namespace Brenvik::Plugins::ZOLT
