// WAV, AIFF, raw PCM, Ogg Vorbis and MPEG through libsndfile's virtual I/O.
#include "Platform/AudioKit/SoundDecoder.h"

#include <sndfile.h>

#include <cstring>

namespace AudioKit
{
namespace
{
// These callbacks let the library read through a SoundSource; user is the pointer that
// sf_open_virtual was given.
sf_count_t SndfileLength(void* user) { return sf_count_t(static_cast<SoundSource*>(user)->Size()); }

// Turns the three seek origins into one absolute position, since a SoundSource knows no other
// kind. At position 100, an offset of -20 from SEEK_CUR gives 80. A negative target answers -1
// before the source is touched.
sf_count_t SndfileSeek(sf_count_t offset, int whence, void* user)
{
    auto* source = static_cast<SoundSource*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = sf_count_t(source->Tell());
    else if (whence == SEEK_END)
        base = sf_count_t(source->Size());
    const sf_count_t target = base + offset;
    if (target < 0 || !source->Seek(std::uint64_t(target)))
        return -1;
    return target;
}

// A negative count would become a huge size in the cast, so it is answered with 0 here.
sf_count_t SndfileRead(void* destination, sf_count_t count, void* user)
{
    return count <= 0 ? 0 : sf_count_t(static_cast<SoundSource*>(user)->Read(destination, std::size_t(count)));
}

// Files are opened with SFM_READ only; this fills the table's write slot and reports nothing
// written.
sf_count_t SndfileWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t SndfileTell(void* user) { return sf_count_t(static_cast<SoundSource*>(user)->Tell()); }

// Raw data has no header to name its encoding, so the caller's format decides it; formats not
// listed count as 16-bit.
int SndfileSubformat(int format)
{
    switch (format)
    {
    case kFormatPCM8: return SF_FORMAT_PCM_S8;
    case kFormatPCM24: return SF_FORMAT_PCM_24;
    case kFormatPCM32: return SF_FORMAT_PCM_32;
    case kFormatPCMFloat: return SF_FORMAT_FLOAT;
    default: return SF_FORMAT_PCM_16;
    }
}

// The library packs container and encoding into one integer, so each is masked out before its
// switch. Encodings without a case, Vorbis among them, are described as 16-bit PCM, and
// Sound::GetLength then counts their PCM bytes at that width.
void DescribeSndfile(const SF_INFO& info, DecodedFormat& out)
{
    switch (info.format & SF_FORMAT_TYPEMASK)
    {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX: out.type = kTypeWAV; break;
    case SF_FORMAT_AIFF: out.type = kTypeAIFF; break;
    case SF_FORMAT_RAW: out.type = kTypeRaw; break;
    case SF_FORMAT_OGG: out.type = kTypeOGGVORBIS; break;
    case SF_FORMAT_MPEG: out.type = kTypeMPEG; break;
    default: out.type = kTypeUnknown; break;
    }
    switch (info.format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: out.format = kFormatPCM8, out.bits = 8; break;
    case SF_FORMAT_PCM_24: out.format = kFormatPCM24, out.bits = 24; break;
    case SF_FORMAT_PCM_32: out.format = kFormatPCM32, out.bits = 32; break;
    case SF_FORMAT_FLOAT:
    // Doubles are described as 32-bit floats, the type in which Read delivers every encoding.
    case SF_FORMAT_DOUBLE: out.format = kFormatPCMFloat, out.bits = 32; break;
    default: out.format = kFormatPCM16, out.bits = 16; break;
    }
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.frames = info.frames > 0 ? std::uint64_t(info.frames) : 0;
}

// Owns both the library handle and the source that the handle reads through; the source has to
// outlive the handle.
class SndfileDecoder final : public SoundDecoder
{
public:
    SndfileDecoder(std::unique_ptr<SoundSource> source, SNDFILE* file, const SF_INFO& info)
        : m_Source(std::move(source)), m_File(file)
    {
        DescribeSndfile(info, m_Format);
    }
    // The body runs before the members are destroyed, so m_Source is still alive while the library
    // closes its file.
    ~SndfileDecoder() override { sf_close(m_File); }

    // Counts frames, not single values: the buffer needs count times the channel count floats. A
    // negative result becomes 0, which callers take as the end.
    std::size_t Read(float* frames, std::size_t count) override
    {
        const sf_count_t got = sf_readf_float(m_File, frames, sf_count_t(count));
        return got > 0 ? std::size_t(got) : 0;
    }
    bool Seek(std::uint64_t frame) override { return sf_seek(m_File, sf_count_t(frame), SEEK_SET) >= 0; }

private:
    std::unique_ptr<SoundSource> m_Source; // read by m_File
    SNDFILE* m_File;
};

// Each byte is widened before its shift, so a top byte of 0x80 or more does not reach an int's
// sign bit. The bytes 10 27 00 00 (hex) give 10000.
std::uint64_t LittleEndian32(const std::uint8_t* p)
{
    return std::uint64_t(p[0]) | std::uint64_t(p[1]) << 8 | std::uint64_t(p[2]) << 16 | std::uint64_t(p[3]) << 24;
}

// A RIFF WAV whose data chunk claims more bytes than the file holds was cut
// short. The library would play the part that is there, which a looping
// source repeats as a click; it is refused instead. A size of 0 or all ones
// (written by recorders that never learnt the length) is not a claim.
bool IsTruncatedWav(SoundSource& source)
{
    // The check moves the source, so its position is kept and restored below; the library must
    // start from the same byte.
    const std::uint64_t start = source.Tell();
    bool truncated = false;
    std::uint8_t header[12];
    if (source.Read(header, sizeof header) == sizeof header && std::memcmp(header, "RIFF", 4) == 0 &&
        std::memcmp(header + 8, "WAVE", 4) == 0)
    {
        std::uint8_t chunk[8];
        // Walks the chunks, each an 8-byte header (four-character id, then size) followed by its
        // body, until the data chunk is found or the bytes run out.
        while (source.Read(chunk, sizeof chunk) == sizeof chunk)
        {
            const std::uint64_t size = LittleEndian32(chunk + 4);
            const std::uint64_t at = source.Tell();
            if (std::memcmp(chunk, "data", 4) == 0)
            {
                // With 1000 bytes in the source, a data chunk starting at 44 and claiming 2000
                // would end at 2044, so it is truncated. The sum is 64-bit and cannot wrap for a
                // 32-bit size.
                truncated = size != 0 && size != 0xFFFFFFFFu && at + size > source.Size();
                break;
            }
            // RIFF pads odd chunks to an even length: a size of 5 skips 6 bytes. A refused seek
            // ends the walk with the file not counted as truncated.
            if (!source.Seek(at + size + (size & 1)))
                break;
        }
    }
    source.Seek(start);
    return truncated;
}

constexpr SF_VIRTUAL_IO kSndfileIO = {&SndfileLength, &SndfileSeek, &SndfileRead, &SndfileWrite, &SndfileTell};
} // namespace

// The source comes by reference and is moved from only on success, so after a failure the caller
// still owns it and can offer it to another decoder.
int OpenSndfileDecoder(std::unique_ptr<SoundSource>& source, int type, const CreateSoundInfo& info,
                       std::unique_ptr<SoundDecoder>& out)
{
    SF_INFO sfInfo{};
    if (type == kTypeRaw)
    {
        if (info.channelCount < 1 || info.defaultFrequency < 1)
            return kErrInvalidParam;
        sfInfo.format = SF_FORMAT_RAW | SndfileSubformat(info.format);
        sfInfo.channels = info.channelCount;
        sfInfo.samplerate = info.defaultFrequency;
    }
    // A file read through the caller's callbacks may not be all there yet.
    if (type != kTypeRaw && dynamic_cast<UserFileSource*>(source.get()) == nullptr && IsTruncatedWav(*source))
        return kErrFileEOF;
    // The library copies the table into the file it opens.
    SF_VIRTUAL_IO io = kSndfileIO;
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &sfInfo, source.get());
    if (file == nullptr)
    {
        // A callback source that was not ready looks like an unrecognised format to the library;
        // its last read result tells the two apart.
        auto* user = dynamic_cast<UserFileSource*>(source.get());
        if (user != nullptr && user->GetLastResult() == kErrNotReady)
            return kErrNotReady;
        // With no file handle, sf_error(nullptr) reports why the last open failed.
        const int error = sf_error(nullptr);
        if (error == SF_ERR_MALFORMED_FILE)
            return source->Size() < 64 ? kErrFileEOF : kErrFileBad;
        return kErrFormat;
    }
    // No decoder owns the handle yet, so each refusal from here on has to close it.
    if (sfInfo.channels < 1 || sfInfo.samplerate < 1)
    {
        sf_close(file);
        return kErrFileBad;
    }
    if (sfInfo.channels > 2)
    {
        sf_close(file);
        return kErrTooManyChannels;
    }
    // The library holds the raw source pointer; moving the unique_ptr changes the owner but not
    // the object's address, so the callbacks stay valid.
    out = std::make_unique<SndfileDecoder>(std::move(source), file, sfInfo);
    return kOK;
}
} // namespace AudioKit
