/*
 * Routes a sound to libsndfile or libxmp by its type, and tries them in that order when the type
 * is unknown.
 */
#include "Platform/AudioKit/SoundDecoder.h"

namespace AudioKit
{
bool IsTrackerType(int type)
{
    return type == kTypeIT || type == kTypeMOD || type == kTypeS3M || type == kTypeXM;
}

int OpenSoundDecoder(std::unique_ptr<SoundSource> source, int type, const CreateSoundInfo& info,
                     std::unique_ptr<SoundDecoder>& out)
{
    switch (type)
    {
    case kTypeWAV:
    case kTypeAIFF:
    case kTypeRaw:
    case kTypeMPEG:
    case kTypeOGGVORBIS:
        return OpenSndfileDecoder(source, type, info, out);
    case kTypeIT:
    case kTypeMOD:
    case kTypeS3M:
    case kTypeXM:
        return OpenXmpDecoder(source, type, out);
    case kTypeUnknown:
        break;
    default:
        return kErrFormat;
    }
    const int result = OpenSndfileDecoder(source, kTypeUnknown, info, out);
    // Only kErrFormat leads to the second library. On success the source has been moved away, so
    // the test order matters; the rewind undoes what the first attempt read.
    if (result != kErrFormat || !source->Seek(0))
        return result;
    return OpenXmpDecoder(source, kTypeUnknown, out);
}
} // namespace AudioKit
