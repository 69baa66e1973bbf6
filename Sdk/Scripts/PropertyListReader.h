#pragma once
// Brenvik.Plugins.ZOLT.PropertyListReader: the program's reader of XML
// property lists. Parse gives an object tree: "dict" a Dictionary<string,
// object> in document order, "array" a List<object>, "string" text,
// "integer" a boxed Int32, "real" a boxed Double, "true"/"false" boxed
// Booleans, "date" a boxed DateTime (UTC), "data" a byte[] from Base64.
// Failures raise: FormatException for text that is not a property list,
// an element of another kind (named in the message), bad Base64 or nesting
// deeper than kMaxDepth; OverflowException for an integer beyond 32 bits.
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
using PropertyListDictionary = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::Object>>;
using PropertyListArray = System::Collections::Generic::List<Ref<System::Object>>;

class PropertyListReader : public System::Object
{
public:
    static constexpr int kMaxDepth = 128;

    // The root value of the XML text, read as UTF-8.
    static Ref<System::Object> Parse(Ref<System::String> xml);
    static Ref<System::Object> Parse(std::string_view utf8);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PropertyListReader>& b);
};
} // namespace Brenvik::Plugins::ZOLT
