/*
 * Builds a sine as a complete sound file in memory and reads files back as 16-bit samples or raw
 * bytes. libsndfile does the encoding through five callbacks that share one byte vector and its
 * position, so making a tone touches no disk. ToneValue supplies the samples that are encoded, and
 * tests call it again for the values they expect, so the two agree before any encoding loss.
 */
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace AudioKitTesting
{
namespace
{
struct GrowingBytes
{
    std::vector<std::uint8_t> bytes;
    // Reads, writes and seeks share this one position. A seek may leave it past the end; the next
    // write then grows the vector and the gap reads as zeros.
    sf_count_t position = 0;
};

sf_count_t ToneLength(void* user) { return sf_count_t(static_cast<GrowingBytes*>(user)->bytes.size()); }
sf_count_t ToneSeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<GrowingBytes*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : sf_count_t(file->bytes.size());
    file->position = base + offset;
    return file->position;
}
sf_count_t ToneRead(void* destination, sf_count_t count, void* user)
{
    auto* file = static_cast<GrowingBytes*>(user);
    const sf_count_t left = std::max<sf_count_t>(0, sf_count_t(file->bytes.size()) - file->position);
    const sf_count_t n = std::min(count, left);
    std::memcpy(destination, file->bytes.data() + file->position, std::size_t(n));
    file->position += n;
    return n;
}
sf_count_t ToneWrite(const void* source, sf_count_t count, void* user)
{
    auto* file = static_cast<GrowingBytes*>(user);
    // Grows only when the write passes the end, so going back to rewrite earlier bytes keeps what
    // follows them.
    const std::size_t end = std::size_t(file->position + count);
    if (file->bytes.size() < end)
        file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, source, std::size_t(count));
    file->position += count;
    return count;
}
sf_count_t ToneTell(void* user) { return static_cast<GrowingBytes*>(user)->position; }
} // namespace

double ToneValue(const Tone& tone, int frame)
{
    return tone.amplitude * std::sin(2.0 * 3.14159265358979323846 * tone.frequency * frame / tone.rate);
}

std::vector<std::uint8_t> MakeToneFile(const Tone& tone, int sndfileFormat)
{
    // The fields are positional: length, seek, read, write, tell.
    SF_VIRTUAL_IO io = {&ToneLength, &ToneSeek, &ToneRead, &ToneWrite, &ToneTell};
    GrowingBytes file;
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = sndfileFormat;
    SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (out == nullptr)
        return {};
    std::vector<double> frames(std::size_t(tone.frames * tone.channels));
    for (int i = 0; i < tone.frames; ++i)
        for (int c = 0; c < tone.channels; ++c)
            frames[std::size_t(i * tone.channels + c)] = ToneValue(tone, i);
    sf_writef_double(out, frames.data(), tone.frames);
    // Closing comes before the bytes are returned, because libsndfile finishes the output there,
    // sizes in the header included.
    sf_close(out);
    return file.bytes;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

WavContents ReadWav(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* in = sf_open(path.c_str(), SFM_READ, &info);
    WavContents contents;
    if (in == nullptr)
        return contents;
    contents.channels = info.channels;
    contents.rate = info.samplerate;
    contents.samples.resize(std::size_t(info.frames * info.channels));
    // Counts in frames, not samples, so the buffer holds frames times channels.
    sf_readf_short(in, contents.samples.data(), info.frames);
    sf_close(in);
    return contents;
}
} // namespace AudioKitTesting
