// The clip fuzz body over systematic damage of valid stored clips.
#include "Runtime/Audio/Fuzz/AudioClipFuzzBody.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

using AudioClipFuzzTest = AudioTest;

TEST_F(AudioClipFuzzTest, EveryHeaderByteDamagedAndEveryLength)
{
    StartManager();
    const std::vector<std::uint8_t> wav = ToneBytes(AudioKitTesting::Tone{440.0, 0.5, 8000, 1, 200});
    const std::string companion = (folder / "level0.resS").string();
    AudioKitTesting::WriteBytes(companion, wav);
    std::vector<Bytes> seeds;
    for (int stream : {0, 1, 2})
    {
        AudioClip& clip = *Track(NewAudioObject<AudioClip>());
        clip.m_AudioData = wav;
        clip.m_Type = AudioKit::kTypeWAV;
        clip.m_Stream = stream;
        // Byte 0 is the fuzz body's companion switch; with 0 the clip is read with its data
        // inline.
        Bytes seed{0};
        const Bytes written = WriteObject(clip);
        seed.insert(seed.end(), written.begin(), written.end());
        seeds.push_back(seed);
    }
    Bytes streamed{1};
    // The companion form written by hand: empty name, format 0, type 20, the flags and their
    // padding as one zero word, stream 2, then size and offset in the companion.
    for (std::uint32_t word : {0u, 0u, 20u, 0u, 2u, std::uint32_t(wav.size()), 0u})
        Le32(streamed, word);
    seeds.push_back(streamed);

    LogCapture log;
    for (const Bytes& seed : seeds)
    {
        FuzzAudioClipInput<ByteSource>(seed.data(), seed.size(), companion);
        // Starts at 1 to leave the companion switch alone. The limit of 90 covers the stored
        // fields and the start of the audio data without running through all the samples.
        for (std::size_t at = 1; at < std::min<std::size_t>(seed.size(), 90); ++at)
            for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x80)})
            {
                Bytes damaged = seed;
                damaged[at] = value;
                FuzzAudioClipInput<ByteSource>(damaged.data(), damaged.size(), companion);
            }
        // Cuts at 1, 12, 23 and so on; a length of 1 ends at the body's size check.
        for (std::size_t length = 1; length < seed.size(); length += 11)
            FuzzAudioClipInput<ByteSource>(seed.data(), length, companion);
    }
    // Starting from -1 keeps a call that writes nothing from passing as zero channels.
    int playing = -1;
    manager->GetSoundSystem()->GetChannelsPlaying(&playing);
    EXPECT_EQ(playing, 0);
}
