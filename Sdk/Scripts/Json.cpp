/*
 * Converts between JSON text and trees of script objects, with nlohmann's ordered_json as the
 * middle form in both directions. Deserialize parses the text under a depth guard, then JsonToTree
 * copies the result into dictionaries, lists, strings and boxed values. Serialize runs TreeToJson
 * and dumps what it built. Both limit nesting by kMaxDepth, but reading answers too much depth
 * with null while writing raises.
 */
#include "Sdk/Scripts/Json.h"

#include <nlohmann/json.hpp>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using nlohmann::ordered_json;

// Thrown by the depth guard in Deserialize. It is not derived from ordered_json's exception, so it
// needs its own catch.
struct JsonTooDeep
{
};

// Recurses without a depth check of its own and relies on the guard having bounded the parsed
// value.
Ref<System::Object> JsonToTree(const ordered_json& value)
{
    switch (value.type())
    {
    case ordered_json::value_t::object:
    {
        Ref<JsonObject> object = MakeRef<JsonObject>();
        for (const auto& [key, member] : value.items())
            object->Set(System::String::New(std::string_view(key)), JsonToTree(member));
        return object;
    }
    case ordered_json::value_t::array:
    {
        Ref<JsonArray> array = MakeRef<JsonArray>();
        for (const ordered_json& element : value)
            array->Add(JsonToTree(element));
        return array;
    }
    case ordered_json::value_t::string:
        return System::String::New(std::string_view(value.get_ref<const std::string&>()));
    case ordered_json::value_t::boolean:
        return ScriptRuntime::Box(value.get<bool>());
    case ordered_json::value_t::number_integer:
        return ScriptRuntime::Box(value.get<int64_t>());
    case ordered_json::value_t::number_unsigned:
    {
        // nlohmann reports whole numbers without a minus sign as unsigned, so 5 comes through here
        // and is boxed as Int64; 9223372036854775808 is one past the Int64 limit and becomes a
        // Double.
        const uint64_t whole = value.get<uint64_t>();
        if (whole <= static_cast<uint64_t>(INT64_MAX))
            return ScriptRuntime::Box(static_cast<int64_t>(whole));
        return ScriptRuntime::Box(static_cast<double>(whole));
    }
    case ordered_json::value_t::number_float:
        return ScriptRuntime::Box(value.get<double>());
    default:
        return nullptr;
    }
}
// Leaves out untouched when value does not unbox as T, so the calls can be chained until one fits.
template <class T>
bool JsonBoxedNumber(System::Object* value, ordered_json& out)
{
    if (T* number = ScriptRuntime::Unbox<T>(value))
    {
        out = *number;
        return true;
    }
    return false;
}

ordered_json TreeToJson(System::Object* value, int depth)
{
    // The root is at depth 0, so a value inside 64 nested containers still passes and one level
    // more raises. This also ends the recursion on a tree that contains itself.
    if (depth > Json::kMaxDepth)
        ScriptRuntime::Raise<System::FormatException>("The object tree nests too deeply to write as JSON.");
    if (value == nullptr)
        return nullptr;
    if (auto* text = dynamic_cast<System::String*>(value))
        return text->ToUTF8();
    if (auto* object = dynamic_cast<JsonObject*>(value))
    {
        ordered_json out = ordered_json::object();
        for (const JsonObject::Entry& entry : *object)
            out[entry.first->ToUTF8()] = TreeToJson(entry.second.Get(), depth + 1);
        return out;
    }
    if (auto* list = dynamic_cast<JsonArray*>(value))
    {
        ordered_json out = ordered_json::array();
        for (int i = 0; i < list->Count(); ++i)
            out.push_back(TreeToJson((*list)[i].Get(), depth + 1));
        return out;
    }
    ordered_json out;
    if (bool* flag = ScriptRuntime::Unbox<bool>(value))
        return *flag;
    if (JsonBoxedNumber<int64_t>(value, out) || JsonBoxedNumber<int32_t>(value, out) ||
        JsonBoxedNumber<double>(value, out) || JsonBoxedNumber<float>(value, out))
        return out;
    return ScriptRuntime::ObjectToText(value, "");
}
} // namespace

Ref<System::String> Json::Serialize(Ref<System::Object> obj)
{
    // Indent -1 gives compact text, true escapes non-ASCII characters, and replace substitutes
    // malformed UTF-8 instead of throwing.
    return System::String::New(TreeToJson(obj.Get(), 0).dump(-1, ' ', true, ordered_json::error_handler_t::replace));
}

Ref<System::Object> Json::Deserialize(Ref<System::String> json)
{
    if (!json.Get())
        return nullptr;
    const std::string text = json->ToUTF8();
    const ordered_json::parser_callback_t depthGuard = [](int depth, ordered_json::parse_event_t event, ordered_json&) {
        // The outermost container starts at depth 0, so 64 nested ones are accepted and the 65th
        // throws. Returning false would only drop that value and let the parse go on.
        if ((event == ordered_json::parse_event_t::object_start || event == ordered_json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw JsonTooDeep{};
        return true;
    };
    try
    {
        const ordered_json value = ordered_json::parse(text, depthGuard, true, false);
        return JsonToTree(value);
    }
    catch (const ordered_json::exception&)
    {
        return nullptr;
    }
    catch (const JsonTooDeep&)
    {
        return nullptr;
    }
}

void Json::DescribeScriptClass(ScriptRuntime::ClassBuilder<Json>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "Json")
        .Method<&Json::Deserialize>("Deserialize")
        .Method<&Json::Serialize>("Serialize");
}
} // namespace Brenvik::Plugins::ZOLT
