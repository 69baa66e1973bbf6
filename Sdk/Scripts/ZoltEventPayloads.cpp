/*
 * Reads the native services' JSON texts into plain structs and turns an interval into a short
 * text. Each reader starts from a struct filled with defaults and overwrites just the members that
 * the parsed object holds.
 */
#include "Sdk/Scripts/ZoltEventPayloads.h"

#include <cmath>

#include "ScriptAPI/Core/Casts.h"
#include "Sdk/Scripts/Json.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
Ref<JsonObject> PayloadObject(const Ref<System::String>& json)
{
    if (json.Get() == nullptr)
        return nullptr;
    Ref<System::Object> parsed = Json::Deserialize(json);
    return DivivUvozev::As<JsonObject>(parsed);
}

// Assigns the member's text (null for a value of another kind) when present.
void ReadTextMember(const JsonObject& payload, const char* name, Ref<System::String>& into)
{
    Ref<System::Object> value;
    if (payload.TryGetValue(System::String::New(name), value))
        into = DivivUvozev::As<System::String>(value);
}
} // namespace

LocationFailedPayload ReadLocationFailedPayload(const Ref<System::String>& json)
{
    LocationFailedPayload read{System::String::New(""), System::String::New("")};
    if (Ref<JsonObject> payload = PayloadObject(json); payload.Get())
    {
        ReadTextMember(*payload, "location", read.location);
        ReadTextMember(*payload, "zoltError", read.error);
    }
    return read;
}

VideoImagePayload ReadVideoImagePayload(const Ref<System::String>& json)
{
    VideoImagePayload read{System::String::New(""), System::String::New(""), true};
    if (Ref<JsonObject> payload = PayloadObject(json); payload.Get())
    {
        ReadTextMember(*payload, "videoId", read.videoId);
        ReadTextMember(*payload, "srcPath", read.srcPath);
        Ref<System::String> success;
        // The key test keeps the default true when the member is absent. When it is present, just
        // the exact text "true" counts: a JSON true is no text, so it reads as null and gives
        // false.
        if (payload->ContainsKey(System::String::New("success")))
        {
            ReadTextMember(*payload, "success", success);
            read.success = success.Get() && success->ToUTF8() == "true";
        }
    }
    return read;
}

std::string LocationTimingValue(float seconds)
{
    // Rounding comes before the comparison: 8.4 gives "8", while 8.5 rounds to 9 and gives "8+".
    const long whole = std::lround(seconds);
    return whole > 8 ? "8+" : std::to_string(whole);
}
} // namespace Brenvik::Plugins::ZOLT
