#pragma once
// Decoders turn a sound's bytes into interleaved float frames: libsndfile
// for WAV, AIFF, raw PCM, Ogg Vorbis and MPEG audio, libxmp for the tracker
// modules (IT, MOD, S3M, XM, rendered at 44100 Hz stereo).
#include "Platform/AudioKit/SoundSource.h"

#include <cstdint>
#include <memory>

namespace AudioKit
{
struct DecodedFormat
{
    int type = kTypeUnknown;
    int format = kFormatNone;
    int channels = 0;
    int bits = 0;
    int rate = 0;
    std::uint64_t frames = 0; // 0 when unknown
};

class SoundDecoder
{
public:
    virtual ~SoundDecoder() = default;
    // Frames delivered; fewer at the end (or while data is not ready).
    virtual std::size_t Read(float* frames, std::size_t count) = 0;
    virtual bool Seek(std::uint64_t frame) = 0;
    const DecodedFormat& GetFormat() const { return m_Format; }

protected:
    DecodedFormat m_Format;
};

// Opens the decoder for the suggested type (0: whichever recognises the
// data). Types 22 and 24 have no decoder here and answer kErrFormat.
int OpenSoundDecoder(std::unique_ptr<SoundSource> source, int type, const CreateSoundInfo& info,
                     std::unique_ptr<SoundDecoder>& out);

int OpenSndfileDecoder(std::unique_ptr<SoundSource>& source, int type, const CreateSoundInfo& info,
                       std::unique_ptr<SoundDecoder>& out);
int OpenXmpDecoder(std::unique_ptr<SoundSource>& source, int type, std::unique_ptr<SoundDecoder>& out);

bool IsTrackerType(int type);
} // namespace AudioKit
