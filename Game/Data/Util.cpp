/*
 * Gathers helpers for the social services: preference arrays, picture paths, friend picks, graph
 * answers, member lookups and drawing. The graph readers share one path: GraphObject parses the
 * text and insists on an object, then ArrayUnder, ObjectUnder or JsonValueText takes out the
 * wanted part. Malformed top-level text raises, while a missing inner part gives an empty list.
 * The member lookups search the runtime's class records from a type up through its bases. The
 * helpers keep no state of their own, but the array pair must agree on one text format.
 */
#include "Game/Data/Util.h"

#include <charconv>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/NumberParse.h"
#include "Game/Data/ParseObject.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Field.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Math/Random.h"
#include "Sdk/Scripts/Json.h"

namespace BrenvikSocialServices
{
namespace
{
using Brenvik::Plugins::ZOLT::JsonArray;
using Brenvik::Plugins::ZOLT::JsonObject;

Ref<JsonObject> GraphObject(const Ref<System::String>& response)
{
    Ref<System::Object> tree = Brenvik::Plugins::ZOLT::Json::Deserialize(response);
    // The cast gives null for a null tree as well as for another kind of value, so an answer such
    // as "[1,2]" raises the same error as one that yields no tree.
    auto* object = dynamic_cast<JsonObject*>(tree.Get());
    if (!object)
        ScriptRuntime::Raise<System::FormatException>("The graph answer is not a JSON object.");
    // The new reference takes hold of the object before tree lets go of it.
    return Ref<JsonObject>(object);
}

// The array under key; empty when the key is absent or holds no array.
Ref<Util::Values> ArrayUnder(const Ref<JsonObject>& object, const char* key)
{
    Ref<System::Object> value;
    // The null test serves DeserializeJSONFriends, which passes on whatever ObjectUnder found,
    // possibly null.
    if (object.Get() && object->TryGetValue(System::String::New(key), value))
        if (auto* array = dynamic_cast<JsonArray*>(value.Get()))
            return Ref<Util::Values>(array);
    // A fresh list, so callers can loop over the result without a null test.
    return MakeRef<Util::Values>();
}

// The text form of a JSON value: numbers in decimal (doubles shortest),
// booleans "True" and "False", texts as they are, other values as the
// runtime prints them.
std::string JsonValueText(System::Object* value)
{
    // The value must not be null, since its class is read at once; DeserializeJSONProfile sorts
    // out nulls before calling.
    const ScriptRuntime::Class* c = value->GetClass();
    if (c == ScriptRuntime::ClassOf<int64_t>())
        return std::to_string(*ScriptRuntime::Unbox<int64_t>(value));
    if (c == ScriptRuntime::ClassOf<bool>())
        return *ScriptRuntime::Unbox<bool>(value) ? "True" : "False";
    if (c == ScriptRuntime::ClassOf<double>())
    {
        // The shortest form of a double takes at most 24 characters, so 32 always suffice and the
        // error code needs no check. 2.50 gives "2.5" and 1.0 gives "1".
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *ScriptRuntime::Unbox<double>(value));
        // to_chars writes no terminating zero, so the returned end pointer sets the length.
        return std::string(buffer, written.ptr);
    }
    return ScriptRuntime::ObjectToText(value, "");
}

// Null when the key is absent or holds something other than an object. Unlike ArrayUnder, it needs
// a non-null object, which GraphObject guarantees.
Ref<JsonObject> ObjectUnder(const Ref<JsonObject>& object, const char* key)
{
    Ref<System::Object> value;
    if (object->TryGetValue(System::String::New(key), value))
        return Ref<JsonObject>(dynamic_cast<JsonObject*>(value.Get()));
    return nullptr;
}
} // namespace

bool Util::SetIntArray(Ref<System::String> key, System::ArrayOf<int32_t> intArray)
{
    // Refused because an empty array would be stored as empty text, which GetIntArray could not
    // parse as a number. A value already stored under the key stays as it was.
    if (intArray.Length() == 0)
        return false;
    std::string text;
    // The separator goes before each number but the first, so 4, 0, 12 gives "4|0|12" with no
    // empty piece at the end for the reader to trip over.
    for (size_t i = 0; i < intArray.Length(); ++i)
        text += (i ? "|" : "") + std::to_string(intArray[i]);
    try
    {
        DivivUvozev::PlayerPrefs::SetString(key, System::String::New(text));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // Script exceptions from the preferences become false; other C++ exceptions pass through
        // to the caller.
        return false;
    }
    return true;
}

System::ArrayOf<int32_t> Util::GetIntArray(Ref<System::String> key)
{
    if (!DivivUvozev::PlayerPrefs::HasKey(key))
        return System::ArrayOf<int32_t>::New(0);
    const std::string text = DivivUvozev::PlayerPrefs::GetString(key)->ToUTF8();
    std::vector<int32_t> values;
    size_t start = 0;
    for (;;)
    {
        // For "4|0|12" the pieces start at 0, 2 and 4. The last search finds no bar, and substr
        // cuts the then huge length down to the end of the text, giving "12".
        const size_t end = text.find('|', start);
        values.push_back(System::Int32::Parse(System::String::New(text.substr(start, end - start)).Get()));
        // Tested after the piece is parsed, so the last number, or a single number without a bar,
        // is kept.
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // The script array has a fixed length, known only once the text is split, hence the vector in
    // between.
    System::ArrayOf<int32_t> array = System::ArrayOf<int32_t>::New(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        array[i] = values[i];
    return array;
}

// The id and type go into the path as they are, so the caller passes text already fit for a URL.
Ref<System::String> Util::GetPictureURL(Ref<System::String> facebookID, std::optional<int32_t> width,
                                        std::optional<int32_t> height, Ref<System::String> type)
{
    std::string query;
    if (width)
        query += "&width=" + std::to_string(*width);
    if (height)
        query += "&height=" + std::to_string(*height);
    if (type.Get())
        query += "&type=" + type->ToUTF8();
    std::string path = "/" + (facebookID.Get() ? facebookID->ToUTF8() : std::string()) + "/picture";
    if (!query.empty())
        path += "?" + query;
    return System::String::New(path);
}

Ref<Util::Profile> Util::RandomFriend(const Ref<Values>& friends)
{
    // A null list is treated like an empty one, so both raise the same error before an entry is
    // read.
    if (!friends.Get() || friends->Count() == 0)
        ScriptRuntime::Raise<System::ArgumentException>("The friends list is empty.\nParameter name: friends");
    const int32_t index = DivivUvozev::Random::Range(0, friends->Count() - 1);
    auto* entry = dynamic_cast<Friend*>((*friends)[index].Get());
    if (!entry)
        ScriptRuntime::Raise<System::InvalidCastException>("A friends entry is not an object.");
    Ref<Profile> picked = MakeRef<Profile>();
    for (const char* key : {"id", "first_name"})
    {
        // Declared inside the loop so that a key that is not found cannot take over the value of
        // the key before it.
        Ref<System::Object> value;
        entry->TryGetValue(System::String::New(key), value);
        auto* text = dynamic_cast<System::String*>(value.Get());
        // Both keys are set in the result even when the entry lacks one; a missing or non-text
        // value is stored as null, so readers must test for it.
        picked->Set(System::String::New(key), Ref<System::String>(text));
    }
    return picked;
}

Util::Properties Util::ListPersistencyProperties(const ScriptRuntime::Class* t, bool declaredOnly)
{
    // Comes first because the next check already calls a method on t.
    if (!t)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: t");
    if (!t->IsSubclassOf(ScriptRuntime::ClassOf<Parse::ParseObject>()))
        ScriptRuntime::Raise<System::ArgumentException>("Type " + t->name + " is not valid for persistency.\nParameter name: t");
    const ScriptRuntime::Class* mark = ScriptRuntime::ClassOf<Parse::ParseFieldNameAttribute>();
    Properties properties;
    // With declaredOnly the step yields null, so the loop ends after t itself; otherwise it climbs
    // until a class has no parent.
    for (const ScriptRuntime::Class* c = t; c; c = declaredOnly ? nullptr : c->parent)
        for (const ScriptRuntime::Method& m : c->methods)
        {
            // Keeps instance getters without parameters; setters and ordinary methods drop out
            // here.
            if (m.isStatic || m.ParamCount() != 0 || !m.name.starts_with("get_"))
                continue;
            for (const ScriptRuntime::Class* attribute : m.attributes)
                if (attribute->IsSubclassOf(mark))
                    properties.push_back({m.name.substr(4), m.returnType, &m});
        }
    return properties;
}

Util::Properties Util::GetPersistencyPropertiesForType(const ScriptRuntime::Class* t)
{
    return ListPersistencyProperties(t, false);
}

Util::Properties Util::GetDeclaredPersistencyPropertiesForType(const ScriptRuntime::Class* t)
{
    return ListPersistencyProperties(t, true);
}

void Util::DrawActualSizeTexture(DivivUvozev::Vector2 pos, const Ref<DivivUvozev::Texture>& texture, float scale)
{
    // A 64 by 32 texture at scale 0.5 is drawn 32 by 16. The texture must not be null, since its
    // size is read here.
    const float width = float(texture->width()) * scale;
    const float height = float(texture->height()) * scale;
    DivivUvozev::GUI::DrawTexture(DivivUvozev::Rect(pos.x, pos.y, width, height), texture);
}

void Util::DrawSimpleText(DivivUvozev::Vector2 pos, const Ref<DivivUvozev::GUIStyle>& style, Ref<System::String> text)
{
    // The full screen size is used as a generous box, so the text need not be measured; the box is
    // not shortened when pos moves it to the right or down.
    const DivivUvozev::Rect screen(pos.x, pos.y, float(DivivUvozev::Screen::width()), float(DivivUvozev::Screen::height()));
    DivivUvozev::GUI::Label(screen, std::move(text), style);
}

namespace
{
// Marked as not returning, which lets the two lookups below end without a return value when
// nothing matches.
[[noreturn]] void RaiseNotAMemberAccess()
{
    ScriptRuntime::Raise<System::ArgumentException>("Expression is not a member access\nParameter name: expression");
}
} // namespace

// Identifies a field by its byte offset within the object. Static fields are skipped because their
// offset does not describe a place in an instance.
Ref<System::String> Util::FieldName(const ScriptRuntime::Class* klass, std::ptrdiff_t offset)
{
    for (const ScriptRuntime::Class* c = klass; c; c = c->parent)
        for (const ScriptRuntime::Field& f : c->fields)
            if (!(f.flags & ScriptRuntime::kFieldStatic) && f.offset == offset)
                return System::String::New(f.name);
    RaiseNotAMemberAccess();
}

// Identifies a getter by the invoker function generated for it, so the C++ name plays no part. A
// setter or a method without the "get_" prefix is passed over and ends in the error.
Ref<System::String> Util::GetterName(const ScriptRuntime::Class* klass, ScriptRuntime::Invoker invoker)
{
    for (const ScriptRuntime::Class* c = klass; c; c = c->parent)
        for (const ScriptRuntime::Method& m : c->methods)
            if (m.invoker == invoker && !m.isStatic && m.ParamCount() == 0 && m.name.starts_with("get_"))
                return System::String::New(m.name.substr(4));
    RaiseNotAMemberAccess();
}

Ref<Util::Values> Util::DeserializePermissions(Ref<System::String> response)
{
    return ArrayUnder(GraphObject(response), "data");
}

Ref<Util::Values> Util::DeserializeScores(Ref<System::String> response)
{
    return ArrayUnder(GraphObject(response), "data");
}

Ref<Util::Values> Util::DeserializeJSONFriends(Ref<System::String> response)
{
    // Expects the shape {"friends":{"data":[...]}}. A gap at either inner level gives an empty
    // list, but text that is not an object still raises in GraphObject.
    return ArrayUnder(ObjectUnder(GraphObject(response), "friends"), "data");
}

Ref<Util::Profile> Util::DeserializeJSONProfile(Ref<System::String> response)
{
    Ref<JsonObject> object = GraphObject(response);
    Ref<Profile> profile = MakeRef<Profile>();
    for (const auto& [key, value] : *object)
        profile->Set(key, value.Get() ? System::String::New(JsonValueText(value.Get())) : nullptr);
    return profile;
}

void Util::DescribeScriptClass(ScriptRuntime::ClassBuilder<Util>& b)
{
    // Registers the type and its base alone; the static helpers get no script names here and are
    // called from C++.
    b.Name("BrenvikSocialServices", "Util").Base<DivivUvozev::ScriptableObject>();
}
} // namespace BrenvikSocialServices
