#include "Game/Data/Util.h"

#include <charconv>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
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
    auto* object = dynamic_cast<JsonObject*>(tree.Get());
    if (!object)
        ScriptRuntime::Raise<System::FormatException>("The graph answer is not a JSON object.");
    return Ref<JsonObject>(object);
}

// The array under key; empty when the key is absent or holds no array.
Ref<Util::Values> ArrayUnder(const Ref<JsonObject>& object, const char* key)
{
    Ref<System::Object> value;
    if (object.Get() && object->TryGetValue(System::String::New(key), value))
        if (auto* array = dynamic_cast<JsonArray*>(value.Get()))
            return Ref<Util::Values>(array);
    return MakeRef<Util::Values>();
}

// The text form of a JSON value: numbers in decimal (doubles shortest),
// booleans "True" and "False", texts as they are, other values as the
// runtime prints them.
std::string JsonValueText(System::Object* value)
{
    const ScriptRuntime::Class* c = value->GetClass();
    if (c == ScriptRuntime::ClassOf<int64_t>())
        return std::to_string(*ScriptRuntime::Unbox<int64_t>(value));
    if (c == ScriptRuntime::ClassOf<bool>())
        return *ScriptRuntime::Unbox<bool>(value) ? "True" : "False";
    if (c == ScriptRuntime::ClassOf<double>())
    {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, *ScriptRuntime::Unbox<double>(value));
        return std::string(buffer, written.ptr);
    }
    return ScriptRuntime::ObjectToText(value, "");
}

Ref<JsonObject> ObjectUnder(const Ref<JsonObject>& object, const char* key)
{
    Ref<System::Object> value;
    if (object->TryGetValue(System::String::New(key), value))
        return Ref<JsonObject>(dynamic_cast<JsonObject*>(value.Get()));
    return nullptr;
}
} // namespace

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
    b.Name("BrenvikSocialServices", "Util").Base<DivivUvozev::ScriptableObject>();
}
} // namespace BrenvikSocialServices
