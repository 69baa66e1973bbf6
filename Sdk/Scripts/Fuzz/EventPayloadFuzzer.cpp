// libFuzzer entry: any text as the location-failed and the video-image
// payloads of the event system. Neither reader may crash; what is not an
// object of texts gives the defaults, and a read text is one of the input's.
#include <cstdlib>
#include <string>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/ZoltEventPayloads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        ScriptRuntime::Initialize("fuzz");
        Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
        return true;
    }();
    (void)started;
    const Ref<System::String> text = System::String::New(std::string_view(reinterpret_cast<const char*>(data), size));
    const Brenvik::Plugins::ZOLT::LocationFailedPayload failed = Brenvik::Plugins::ZOLT::ReadLocationFailedPayload(text);
    const Brenvik::Plugins::ZOLT::VideoImagePayload image = Brenvik::Plugins::ZOLT::ReadVideoImagePayload(text);
    // A text member is at most as long as the payload it came from.
    for (const Ref<System::String>* member : {&failed.location, &failed.error, &image.videoId, &image.srcPath})
        if (member->Get() && static_cast<size_t>((*member)->Length()) > size)
            std::abort();
    return 0;
}
