#pragma once
// The two JSON payloads the native services send the event system, read
// with the SDK's JSON reader, and the location timing value. A payload that
// is null, not JSON or not an object gives the defaults; a member that is
// not a text reads as null (false for "success").
#include <string>

#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
// "OnLocationFailed": {"location": ..., "zoltError": ...}; defaults empty.
struct LocationFailedPayload
{
    Ref<System::String> location;
    Ref<System::String> error;
};
LocationFailedPayload ReadLocationFailedPayload(const Ref<System::String>& json);

// "OnYouTubeImageDownload": {"videoId": ..., "srcPath": ..., "success": "true"};
// defaults empty texts and success true.
struct VideoImagePayload
{
    Ref<System::String> videoId;
    Ref<System::String> srcPath;
    bool success = true;
};
VideoImagePayload ReadVideoImagePayload(const Ref<System::String>& json);

// The whole seconds of an interval, halves away from zero, as text; "8+"
// above 8.
std::string LocationTimingValue(float seconds);
} // namespace Brenvik::Plugins::ZOLT
