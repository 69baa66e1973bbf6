// The kit's mixer and decoder beside the plain work they wrap: summing the
// same pre-decoded samples in a loop, and libsndfile's decode alone.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

namespace
{
// Both the kit and the plain loop use this count, so their times compare the same number of
// voices. It is below the 100 channels that MixOnlySystem asks for, so every voice finds a free
// slot.
constexpr int kVoices = 32;
// 441000 frames at the mix rate of 44100 Hz.
constexpr std::uint64_t kTenSeconds = 10 * 44100;

std::vector<std::uint8_t> VoiceFile()
{
    // One channel and 44100 frames, one second at the mix rate, so a looping voice wraps many
    // times in a ten-second run.
    return AudioKitTesting::MakeToneFile(AudioKitTesting::Tone{440.0, 0.3, 44100, 1, 44100},
                                         SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

// A system with no output driver, mixed only when asked.
AudioKit::System* MixOnlySystem()
{
    // No clock is set on this system, so frames are mixed only through MixSamples.
    AudioKit::SetHostAudioDrivers({});
    AudioKit::System* system = nullptr;
    AudioKit::CreateSystem(&system);
    system->Init(100, 0, nullptr);
    return system;
}

// The voice file as a looping sound made from memory, with extraMode added.
AudioKit::Sound* LoopingVoice(AudioKit::System& system, unsigned extraMode)
{
    const std::vector<std::uint8_t> file = VoiceFile();
    AudioKit::CreateSoundInfo info;
    // A bare memory pointer carries no size, so the length of the file image travels in info.
    info.length = unsigned(file.size());
    AudioKit::Sound* sound = nullptr;
    // kModeOpenMemory copies the bytes, which is needed here: file is destroyed when this function
    // returns, and kModeOpenMemoryPoint would leave the sound reading freed memory.
    system.CreateSound(reinterpret_cast<const char*>(file.data()),
                       AudioKit::kModeOpenMemory | AudioKit::kModeLoopNormal | extraMode, &info, &sound);
    return sound;
}

void BM_KitMix32VoicesTenSeconds(benchmark::State& state)
{
    AudioKit::System* system = MixOnlySystem();
    AudioKit::Sound* sound = LoopingVoice(*system, 0);
    // All voices share one Sound; what differs between them, such as volume, pan and position,
    // lives in each channel's slot.
    for (int i = 0; i < kVoices; ++i)
    {
        AudioKit::Channel channel;
        // The voices start unpaused, but nothing is mixed before the first MixSamples call, so
        // they all begin on the same frame.
        system->PlaySound(AudioKit::kChannelFree, sound, false, &channel);
        channel.SetVolume(0.5f);
        // Runs from -0.5 for voice 0 through 0 for voice 16 to 0.46875 for voice 31, the same
        // values the plain sum uses.
        channel.SetPan(float(i) / kVoices - 0.5f);
    }
    // MixSamples returns only when the mixer thread has finished the frames, so the wall time of a
    // pass covers the whole mix. The setup above stays outside the timing.
    for (auto _ : state)
        system->MixSamples(kTenSeconds);
    // Frees the sound as well, so it needs no release of its own.
    system->Release();
}
BENCHMARK(BM_KitMix32VoicesTenSeconds)->Unit(benchmark::kMillisecond);

// 32 looping 3D voices around a listener, each moving. Argument 0: placed and
// moving but mixed as before spatial mixing (pan level 0, no spread, no
// Doppler), the baseline; 1: panned by position with a spread and shifted by
// Doppler.
void BM_Kit3DMix32VoicesTenSeconds(benchmark::State& state)
{
    const bool spatial = state.range(0) != 0;
    AudioKit::System* system = MixOnlySystem();
    AudioKit::Sound* sound = LoopingVoice(*system, AudioKit::kMode3D);
    for (int i = 0; i < kVoices; ++i)
    {
        AudioKit::Channel channel;
        system->PlaySound(AudioKit::kChannelFree, sound, false, &channel);
        channel.SetVolume(0.5f);
        // Steps of 11.25 degrees, a full circle over the 32 voices.
        const float angle = 6.2831853f * float(i) / kVoices;
        // A circle of radius 10 in the plane y = 0; voice 8, at 90 degrees, sits at about (0, 0,
        // 10).
        const AudioKit::Vector position{10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)};
        // The remainders by 7 and 5 repeat as a pair only after 35 voices, so all 32 velocities
        // differ. Voice 9 gets (-4, 0, 6).
        const AudioKit::Vector velocity{-2.0f * float(i % 7), 0.0f, 1.5f * float(i % 5)};
        // The slot takes copies of both vectors, so these locals may go out of scope.
        channel.Set3DAttributes(&position, &velocity);
        channel.Set3DPanLevel(spatial ? 1.0f : 0.0f);
        channel.Set3DSpread(spatial ? 60.0f : 0.0f);
        channel.Set3DDopplerLevel(spatial ? 1.0f : 0.0f);
    }
    for (auto _ : state)
        system->MixSamples(kTenSeconds);
    system->Release();
}
BENCHMARK(BM_Kit3DMix32VoicesTenSeconds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same voices as decoded floats, summed with a volume and a pan per
// voice into stereo blocks of 1024 frames.
void BM_PlainSum32VoicesTenSeconds(benchmark::State& state)
{
    const AudioKitTesting::Tone tone{440.0, 0.3, 44100, 1, 44100};
    std::vector<float> samples(std::size_t(tone.frames));
    for (int i = 0; i < tone.frames; ++i)
        samples[std::size_t(i)] = float(AudioKitTesting::ToneValue(tone, i));
    std::vector<float> mix(2 * 1024);
    float left[kVoices], right[kVoices];
    for (int v = 0; v < kVoices; ++v)
    {
        const float pan = float(v) / kVoices - 0.5f;
        // The side the voice leans away from is turned down and the other keeps the full 0.5: pan
        // -0.5 gives left 0.5 and right 0.25, pan 0 gives 0.5 on both.
        left[v] = 0.5f * (pan > 0 ? 1 - pan : 1);
        right[v] = 0.5f * (pan < 0 ? 1 + pan : 1);
    }
    for (auto _ : state)
    {
        std::size_t position = 0;
        // Works in whole blocks: 431 of them, 441344 frames, are the first to reach 441000.
        for (std::uint64_t done = 0; done < kTenSeconds; done += 1024)
        {
            // The voices add into the block, so it has to start from silence.
            std::memset(mix.data(), 0, mix.size() * sizeof(float));
            for (int v = 0; v < kVoices; ++v)
            {
                // Every voice reads from the same start; position itself moves only after the last
                // voice.
                std::size_t at = position;
                for (std::size_t i = 0; i < 1024; ++i)
                {
                    mix[2 * i] += left[v] * samples[at];
                    mix[2 * i + 1] += right[v] * samples[at];
                    // The wrap can fall inside a block, because 44100 is no multiple of 1024:
                    // block 44 starts at frame 44032 and wraps after 68 frames.
                    if (++at == samples.size())
                        at = 0;
                }
            }
            // From 44032 this gives 45056 % 44100 = 956, where the inner loop left at.
            position = (position + 1024) % samples.size();
            benchmark::DoNotOptimize(mix.data());
        }
    }
}
BENCHMARK(BM_PlainSum32VoicesTenSeconds)->Unit(benchmark::kMillisecond);

std::vector<std::uint8_t> OggClip()
{
    // Two channels and 220500 frames, five seconds of stereo.
    return AudioKitTesting::MakeToneFile(AudioKitTesting::Tone{440.0, 0.5, 44100, 2, 5 * 44100},
                                         SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

void BM_KitDecodeOggClip(benchmark::State& state)
{
    AudioKit::SetHostAudioDrivers({});
    AudioKit::System* system = nullptr;
    AudioKit::CreateSystem(&system);
    system->Init(100, 0, nullptr);
    const std::vector<std::uint8_t> file = OggClip();
    AudioKit::CreateSoundInfo info;
    info.length = unsigned(file.size());
    info.suggestedSoundType = AudioKit::kTypeOGGVORBIS;
    for (auto _ : state)
    {
        AudioKit::Sound* sound = nullptr;
        // The copy that kModeOpenMemory makes of the file is part of the timed work.
        system->CreateSound(reinterpret_cast<const char*>(file.data()), AudioKit::kModeOpenMemory, &info, &sound);
        benchmark::DoNotOptimize(sound);
        // Released inside the loop, so that sounds don't pile up in the system from pass to pass.
        sound->Release();
    }
    system->Release();
}
BENCHMARK(BM_KitDecodeOggClip)->Unit(benchmark::kMillisecond);

// A read cursor over bytes it does not own; the vector must outlive it.
struct MemoryFile
{
    const std::vector<std::uint8_t>* bytes;
    sf_count_t position = 0;
};

void BM_SndfileDecodeOggClip(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = OggClip();
    // The callbacks are matched by place, in libsndfile's order: length, seek, read, write, tell.
    // Each gets the MemoryFile handed to sf_open_virtual as user.
    SF_VIRTUAL_IO io = {
        [](void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes->size()); },
        [](sf_count_t offset, int whence, void* user) {
            auto* f = static_cast<MemoryFile*>(user);
            // Any whence other than SEEK_SET and SEEK_CUR counts from the end: offset -10 in a
            // file of 1000 bytes gives 990.
            f->position = (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : sf_count_t(f->bytes->size())) + offset;
            return f->position;
        },
        [](void* destination, sf_count_t count, void* user) {
            auto* f = static_cast<MemoryFile*>(user);
            // Near the end only the remaining bytes are given: at 990 of 1000, a request for 64
            // returns 10, and at 1000 it returns 0, which libsndfile takes as the end of the file.
            const sf_count_t n = std::min(count, sf_count_t(f->bytes->size()) - f->position);
            std::memcpy(destination, f->bytes->data() + f->position, std::size_t(n));
            f->position += n;
            return n;
        },
        [](const void*, sf_count_t, void*) { return sf_count_t(0); },
        [](void* user) { return static_cast<MemoryFile*>(user)->position; }};
    std::vector<float> decoded;
    for (auto _ : state)
    {
        // A new cursor for each pass, so decoding starts at byte 0 again.
        MemoryFile memory{&file};
        // libsndfile wants the format field zero when it opens a file for reading.
        SF_INFO info{};
        SNDFILE* in = sf_open_virtual(&io, SFM_READ, &info, &memory);
        // Sized in samples, frames times channels; later passes reuse the storage.
        decoded.resize(std::size_t(info.frames * info.channels));
        // The readf call counts frames, not samples, hence no factor for the channels.
        sf_readf_float(in, decoded.data(), info.frames);
        sf_close(in);
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_SndfileDecodeOggClip)->Unit(benchmark::kMillisecond);
} // namespace
