/*
 * Lower-cases a copy of the extension and looks it up in a fixed table of eight rows; the support
 * test builds on that lookup, so an extension without a row is unsupported too.
 */
#include "Runtime/Audio/AudioType.h"

#include "Platform/AudioKit/AudioKitTypes.h"

#include <cctype>
#include <string>

int AudioTypeFromExtension(std::string_view extension)
{
    std::string lower(extension);
    // The cast is needed because std::tolower is undefined for a negative char, which a non-ASCII
    // byte can be.
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    static const struct
    {
        const char* extension;
        int type;
    } kTypes[] = {{"it", AudioKit::kTypeIT},    {"mod", AudioKit::kTypeMOD},        {"mp2", AudioKit::kTypeMPEG},
                  {"mp3", AudioKit::kTypeMPEG}, {"ogg", AudioKit::kTypeOGGVORBIS}, {"s3m", AudioKit::kTypeS3M},
                  {"wav", AudioKit::kTypeWAV},  {"xm", AudioKit::kTypeXM}};
    for (const auto& entry : kTypes)
        if (lower == entry.extension)
            return entry.type;
    return AudioKit::kTypeUnknown;
}

bool IsSupportedAudioType(std::string_view extension)
{
    const int type = AudioTypeFromExtension(extension);
    return type != AudioKit::kTypeUnknown && type != AudioKit::kTypeOGGVORBIS;
}
