#pragma once
// JsonMapper: records to JSON text and back, from their registered members.
// A record writes its public readable properties, then its public fields,
// each in declaration order (base classes first); a property backed by a
// "<Name>k__BackingField" field is read from that field, any other through
// its getter. The text is compact ASCII: quotation mark and backslash
// escaped, \b \t \n \f \r, every other character outside 0x20-0x7E as \u
// and four upper-case hex digits; the solidus is kept. Dates are written in
// UTC as ISO 8601 with seven fraction digits, a zero fraction dropped.
// Reading matches members by exact name onto writable properties and
// fields: extra members are skipped, missing ones keep their value. A value
// of the wrong kind or beyond its field's range, or text that is not JSON,
// raises System.FormatException naming the member.
#include <string>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/String.h"

class JsonMapper
{
public:
    // "null" for a null record.
    static Ref<System::String> ToJson(const Ref<System::Object>& record);
    static std::string ToJsonUTF8(System::Object* record);
    template <class E>
    static Ref<System::String> ToJson(const System::ArrayOf<E>& array)
    {
        return System::String::New(ArrayToJsonUTF8(array.Get(), ScriptRuntime::ClassOf<System::ArrayOf<E>>()));
    }

    // Null for null or empty text and for the JSON null.
    template <class T>
    static Ref<T> ToObject(const Ref<System::String>& json)
    {
        return Ref<T>(static_cast<T*>(ToObject(json.Get(), ScriptRuntime::ClassOf<T>()).Get()));
    }
    static Ref<System::Object> ToObject(const System::String* json, ScriptRuntime::Class* recordClass);
    static Ref<System::Object> ToObject(std::string_view utf8, ScriptRuntime::Class* recordClass);

    // 2015-06-01T12:30:05.1234567Z: the date in UTC, ".0000000" dropped.
    static std::string DateToJson(System::DateTime date);
    // The date in its own zone, seven fraction digits always: "Z" for UTC, an
    // offset such as "+02:00" for local time, nothing when unspecified.
    static std::string DateRoundTrip(System::DateTime date);
    // Reads either form back; FormatException for other text.
    static System::DateTime DateFromJson(std::string_view text);
    // Appends the text as a JSON string.
    static void AppendQuoted(std::string& out, std::u16string_view text);

private:
    static std::string ArrayToJsonUTF8(System::Array* array, ScriptRuntime::Class* arrayClass);
};
