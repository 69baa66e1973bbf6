// The sound-creation fuzz body over systematic damage of valid sounds of
// each container: every result is a kit result, never a crash.
#include "Platform/AudioKit/Fuzz/SoundCreationFuzzBody.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// One system takes all the inputs in turn, so whatever one of them leaves behind is still there
// for the next. The channel count at the end shows whether a sound was left playing.
TEST(AudioKitFuzzReplay, DamagedAndTruncatedSoundsOfEveryType)
{
    AudioKit::SetHostAudioDrivers({});
    AudioKit::System* system = nullptr;
    ASSERT_EQ(AudioKit::CreateSystem(&system), AudioKit::kOK);
    ASSERT_EQ(system->Init(100, 0, nullptr), AudioKit::kOK);
    const AudioKitTesting::Tone tone{440.0, 0.5, 8000, 1, 300};
    const int formats[] = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_AIFF | SF_FORMAT_PCM_16,
                           SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    std::size_t inputs = 0;
    for (int format : formats)
    {
        const std::vector<std::uint8_t> file = AudioKitTesting::MakeToneFile(tone, format);
        // An empty file means libsndfile couldn't write this format, and the loops below would
        // then damage nothing but the two leading bytes.
        ASSERT_FALSE(file.empty());
        for (std::uint8_t type = 0; type < 12; ++type)
        {
            // Two bytes go ahead of the sound, the type and its remainder by 3: type 7 gives 7 and
            // 1. Damage starts at offset 2 to leave them whole.
            std::vector<std::uint8_t> input = {type, std::uint8_t(type % 3)};
            input.insert(input.end(), file.begin(), file.end());
            AudioKitFuzz::CreateAndPlay(*system, input.data(), input.size());
            // Damage the header area byte by byte, and cut the file at every 37th length.
            for (std::size_t at = 2; at < std::min<std::size_t>(input.size(), 80); at += 3)
            {
                std::vector<std::uint8_t> damaged = input;
                // Flips all eight bits, so the byte is sure to change. Each copy has one damaged
                // byte.
                damaged[at] ^= 0xFF;
                AudioKitFuzz::CreateAndPlay(*system, damaged.data(), damaged.size());
                ++inputs;
            }
            // Lengths 2, 39, 76 and so on; the first leaves no sound data at all.
            for (std::size_t length = 2; length < input.size(); length += 37)
            {
                AudioKitFuzz::CreateAndPlay(*system, input.data(), length);
                ++inputs;
            }
        }
    }
    EXPECT_GT(inputs, 0u);
    int playing = -1;
    system->GetChannelsPlaying(&playing);
    EXPECT_EQ(playing, 0);
    system->Release();
}

// Inputs the fuzzer stopped on, kept under Fuzz/crashes.
TEST(AudioKitFuzzReplay, KeptInputsMixAndRelease)
{
    AudioKit::SetHostAudioDrivers({});
    AudioKit::System* system = nullptr;
    ASSERT_EQ(AudioKit::CreateSystem(&system), AudioKit::kOK);
    ASSERT_EQ(system->Init(100, 0, nullptr), AudioKit::kOK);
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    // A wrong path must fail here. A folder with no files in it passes.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(item.path(), std::ios::binary);
        const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Names the input in the message of a failure inside the body.
        SCOPED_TRACE(item.path().string());
        AudioKitFuzz::CreateAndPlay(*system, input.data(), input.size());
    }
    int playing = -1;
    system->GetChannelsPlaying(&playing);
    // Inputs that end early must not leave a channel playing either.
    EXPECT_EQ(playing, 0);
    system->Release();
}
