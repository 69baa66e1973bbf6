#pragma once
// The header texts of WWW: the response-header text parsed into a
// dictionary, the charset of a content type, and header tables flattened
// into the [name, value, ...] array the request takes.
#include <optional>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Hashtable.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
using HeaderDictionary = System::Collections::Generic::Dictionary<Ref<System::String>, Ref<System::String>>;

// Lines end at LF, CR or CRLF. A first line starting with "HTTP" is stored
// under "STATUS"; every other line with ": " stores the text after it under
// the text before it, upper-cased, the last value winning; other lines are
// skipped. A null input raises System.ArgumentException.
Ref<HeaderDictionary> ParseHTTPHeaderString(const System::String* input);

// The charset name of a content-type value, unquoted and trimmed; none
// without "charset" (any case) followed by "=".
std::optional<std::string> CharsetOf(std::string_view contentType);

// Null for a null table; 2 x Count elements, taken once, filled in
// enumeration order. A null key or value raises the null-reference error.
System::ArrayOf<Ref<System::String>> FlattenedHeadersFrom(const HeaderDictionary* headers);
System::ArrayOf<Ref<System::String>> FlattenedHeadersFrom(System::Collections::Hashtable* headers);
} // namespace DivivUvozev
