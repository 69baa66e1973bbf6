// A WAV file cut short in its samples is refused as truncated, not played
// in part; whole files, files with chunks of odd sizes before their samples
// and files that leave their length open still open.
#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdint>
#include <vector>

using namespace AudioKit;
using namespace AudioKitTesting;

namespace
{
std::vector<std::uint8_t> ToneWav() { return MakeToneFile(Tone{440.0, 0.5, 22050, 1, 2205}, SF_FORMAT_WAV | SF_FORMAT_PCM_16); }

// The offset of the data chunk's header in a WAV file that libsndfile wrote.
std::size_t DataChunk(const std::vector<std::uint8_t>& wav)
{
    for (std::size_t i = 12; i + 8 <= wav.size(); ++i)
        if (wav[i] == 'd' && wav[i + 1] == 'a' && wav[i + 2] == 't' && wav[i + 3] == 'a')
            return i;
    return 0;
}

void SetSize(std::vector<std::uint8_t>& wav, std::size_t at, std::uint32_t size)
{
    for (int b = 0; b < 4; ++b)
        wav[at + 4 + std::size_t(b)] = std::uint8_t(size >> (8 * b));
}

// A "junk" chunk of 3 bytes (padded to 4) before the data chunk.
std::vector<std::uint8_t> WithOddChunk(std::vector<std::uint8_t> wav)
{
    const std::size_t data = DataChunk(wav);
    const std::uint8_t junk[] = {'j', 'u', 'n', 'k', 3, 0, 0, 0, 1, 2, 3, 0};
    wav.insert(wav.begin() + std::ptrdiff_t(data), std::begin(junk), std::end(junk));
    SetSize(wav, 0, std::uint32_t(wav.size() - 8));
    return wav;
}
} // namespace

TEST(AudioKitTruncatedWav, ASampleChunkCutShortIsRefusedAndWholeFilesOpen)
{
    SetHostAudioDrivers({});
    System* system = nullptr;
    ASSERT_EQ(CreateSystem(&system), kOK);
    ASSERT_EQ(system->Init(16, 0, nullptr), kOK);
    const std::vector<std::uint8_t> whole = ToneWav();
    ASSERT_GT(DataChunk(whole), 0u);
    std::vector<std::uint8_t> cut = whole;
    cut.resize(DataChunk(whole) + 8 + 100);
    std::vector<std::uint8_t> cutAfterOddChunk = WithOddChunk(whole);
    cutAfterOddChunk.resize(cutAfterOddChunk.size() - 1000);
    std::vector<std::uint8_t> openLength = whole;
    SetSize(openLength, DataChunk(whole), 0xFFFFFFFFu);
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> data;
        int result;
    } cases[] = {
        {"whole", whole, kOK},
        {"cut in its samples", cut, kErrFileEOF},
        {"odd chunk, then whole samples", WithOddChunk(whole), kOK},
        {"odd chunk, then samples cut", cutAfterOddChunk, kErrFileEOF},
        {"length left open", openLength, kOK},
    };
    for (const auto& c : cases)
    {
        CreateSoundInfo info;
        info.length = unsigned(c.data.size());
        info.suggestedSoundType = kTypeWAV;
        Sound* sound = nullptr;
        EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(c.data.data()), kModeOpenMemory, &info, &sound),
                  c.result)
            << c.what;
        EXPECT_EQ(sound != nullptr, c.result == kOK) << c.what;
        if (sound != nullptr)
            sound->Release();
    }
    system->Release();
}
