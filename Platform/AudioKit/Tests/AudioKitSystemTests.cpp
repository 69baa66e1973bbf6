// System set-up, result texts, channel limits and bad data.
#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/AudioKit/KitMemory.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace AudioKit;
using namespace AudioKitTesting;

namespace
{
// Runs the audio system through its public calls and checks result codes and returned values. A
// test sets the host driver list, builds a System in a SystemHolder, calls Init, and then usually
// opens a short tone and plays it on channels. The driver list lives outside any System, so each
// system test sets it before creating one, and the tests that add a driver end by emptying it
// again. Settings such as output, speaker mode and buffer size must come before Init. Output
// variables often start with a value the call must overwrite, so a call that writes nothing fails
// the check.
struct SystemHolder
{
    System* system = nullptr;
    SystemHolder() { CreateSystem(&system); }
    // Runs on every way out of a test, including the early return that a failed ASSERT makes.
    ~SystemHolder() { system->Release(); }
    System* operator->() const { return system; }
};

// Gives 100 frames at 44100 Hz, a little over 2 ms, so a play that is not paused ends within a
// small mix.
std::vector<std::uint8_t> ShortWav()
{
    return MakeToneFile(Tone{1000.0, 0.5, 44100, 1, 100}, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

// The short tone opened from memory; null (with a failure) when it cannot be.
Sound* CreateShortSound(const SystemHolder& system)
{
    const std::vector<std::uint8_t> wav = ShortWav();
    CreateSoundInfo info;
    // A bare memory pointer carries no size, so the byte count has to travel in the info.
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    // The bytes in wav are freed when this function returns, while callers play the sound later,
    // so the helper depends on the sound not needing the buffer after CreateSound.
    EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory, &info, &sound), kOK);
    return sound;
}
} // namespace

TEST(AudioKitResult, TextsCoverCodesZeroToNinetyFive)
{
    // The comparison is exact, so the double space and the trailing spaces belong to the expected
    // texts.
    const std::pair<int, const char*> quoted[] = {
        {0, "No errors."},
        {20, "Couldn't perform seek operation.  This is a limitation of the medium (ie netstreams) or the file format. "},
        {22, "End of file unexpectedly reached while trying to read essential data (truncated data?). "},
        {25, "Unsupported file or audio format. "},
        {36, "An invalid object handle was used. "},
        {37, "An invalid parameter was passed to this function. "},
        {54, "Operation could not be performed because specified sound/DSP connection is not ready. "},
        {96, "Unknown error."},
        {-1, "Unknown error."},
        {1000, "Unknown error."},
    };
    for (const auto& [code, text] : quoted)
        EXPECT_STREQ(ErrorString(code), text) << code;
    // With 96 in the table above as the first unknown code, this pins 95 as the last one with a
    // text of its own. What that text says is not checked.
    EXPECT_STRNE(ErrorString(95), "Unknown error.");
}

TEST(AudioKitSystem, NoSoundOutputStillMixesAndAdvancesTheClock)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    int drivers = -1;
    ASSERT_EQ(system->GetNumDrivers(&drivers), kOK);
    EXPECT_EQ(drivers, 0);
    ASSERT_EQ(system->SetOutput(kOutputNoSound), kOK);
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    // After Init the output can no longer be changed, even back to autodetection.
    EXPECT_EQ(system->SetOutput(kOutputAutodetect), kErrInitialized);
    Sound* sound = CreateShortSound(system);
    ASSERT_NE(sound, nullptr);
    Channel channel;
    ASSERT_EQ(system->PlaySound(kChannelFree, sound, false, &channel), kOK);
    // Mixing is driven by hand here, so the clock moves by exactly the frames asked for: 5000
    // gives high 0 and low 5000.
    ASSERT_EQ(system->MixSamples(5000), kOK);
    unsigned high = 1, low = 0;
    ASSERT_EQ(system->GetDSPClock(&high, &low), kOK);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 5000u);
    bool playing = true;
    // A play that has run out answers with an invalid handle, not with kOK and false, so callers
    // must treat this error as "no longer playing".
    EXPECT_EQ(channel.IsPlaying(&playing), kErrInvalidHandle); // 100 frames ended long ago
    int rate = 0, outputs = 0, inputs = 0;
    // No call has set a format before this, so these are the defaults.
    system->GetSoftwareFormat(&rate, &outputs, &inputs);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(outputs, 2);
    EXPECT_EQ(inputs, 2);
}

TEST(AudioKitSystem, SettingsAreCheckedBeforeInit)
{
    HostAudioDriver driver;
    driver.speakerMode = 2;
    driver.capabilities = 0x11;
    // Bits 1 and 2 give a mask of 6. Below, mode 1 has its bit and is accepted, mode 5 has none
    // and gets kErrInvalidSpeaker, while mode 8 gets the different error kErrInvalidParam.
    driver.speakerModeMask = (1u << 1) | (1u << 2);
    SetHostAudioDrivers({driver});
    SystemHolder system;
    int caps = 0, mode = 0;
    ASSERT_EQ(system->GetDriverCaps(0, &caps, nullptr, nullptr, &mode), kOK);
    EXPECT_EQ(caps, 0x11);
    EXPECT_EQ(mode, 2);
    // Driver indexes start at 0, so with one driver in the list 1 is already out of range.
    EXPECT_EQ(system->GetDriverCaps(1, &caps, nullptr, nullptr, &mode), kErrInvalidParam);
    EXPECT_EQ(system->SetSpeakerMode(5), kErrInvalidSpeaker);
    EXPECT_EQ(system->SetSpeakerMode(8), kErrInvalidParam);
    EXPECT_EQ(system->SetSpeakerMode(1), kOK);
    // A length of 0, a length of 0xFFFFFFFF (what -1 becomes as unsigned) and a count of 1 are
    // each refused. The one good row stands last, so the 256 read back afterwards is the setting
    // that took hold.
    const struct
    {
        unsigned length;
        int count;
        int result;
    } buffers[] = {{0, 4, kErrInvalidParam}, {0xFFFFFFFFu, 4, kErrInvalidParam}, {512, 1, kErrInvalidParam},
                   {256, 4, kOK}};
    for (const auto& b : buffers)
        EXPECT_EQ(system->SetDSPBufferSize(b.length, b.count), b.result) << b.length;
    unsigned length = 0;
    system->GetDSPBufferSize(&length, nullptr);
    EXPECT_EQ(length, 256u);
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    EXPECT_EQ(system->Init(100, 0, nullptr), kErrInitialized);
    // Mode 2 has its bit in the driver's mask, so this refusal can only come from the system being
    // initialized.
    EXPECT_EQ(system->SetSpeakerMode(2), kErrInitialized);
    SetHostAudioDrivers({});
}

TEST(AudioKitSystem, UnwritableWavPathFailsInit)
{
    HostAudioDriver driver;
    driver.wavPath = "/nonexistent-folder/out.wav";
    SetHostAudioDrivers({driver});
    SystemHolder system;
    // The output file's folder does not exist. The error surfaces from Init, and the holder still
    // releases the System that failed to start.
    EXPECT_EQ(system->Init(100, 0, nullptr), kErrOutputInit);
    SetHostAudioDrivers({});
}

TEST(AudioKitSystem, MoreThanTheInitializedChannelsGivesNoChannel)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    Sound* sound = CreateShortSound(system);
    ASSERT_NE(sound, nullptr);
    Channel channel;
    // The plays start paused, so none runs out and frees its slot while the loop fills all 100.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &channel), kOK) << i;
    EXPECT_EQ(system->PlaySound(kChannelFree, sound, true, &channel), kErrChannelAlloc);
    // The variable still held the handle of the 100th play, so the failed call must have cleared
    // it.
    EXPECT_FALSE(channel);
    sound->Release(); // ends its channels
    int playing = -1;
    system->GetChannelsPlaying(&playing);
    EXPECT_EQ(playing, 0);
}

TEST(AudioKitSystem, UserDataBelongsToOnePlayOfItsSlot)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    ASSERT_EQ(system->Init(1, 0, nullptr), kOK); // one slot: every play reuses it
    Sound* sound = CreateShortSound(system);
    ASSERT_NE(sound, nullptr);
    // Only the addresses of these two matter; they serve as distinct user data pointers.
    int first = 1, second = 2;
    Channel a, b;
    ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &a), kOK);
    // Starts non-null, so the null expected next must have been written by GetUserData.
    void* data = &second;
    EXPECT_EQ(a.GetUserData(&data), kOK);
    EXPECT_EQ(data, nullptr) << "a play starts without user data";
    ASSERT_EQ(a.SetUserData(&first), kOK);
    EXPECT_EQ(a.GetUserData(&data), kOK);
    EXPECT_EQ(data, &first);
    ASSERT_EQ(a.Stop(), kOK);
    EXPECT_EQ(a.GetUserData(&data), kErrInvalidHandle);
    EXPECT_EQ(a.SetUserData(&second), kErrInvalidHandle);

    ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &b), kOK);
    // Both handles name the same slot, so a slot number alone cannot tell the ended play from the
    // live one. The checks below rely on that difference.
    ASSERT_EQ(b.GetSlot(), a.GetSlot());
    EXPECT_EQ(b.GetUserData(&data), kOK);
    EXPECT_EQ(data, nullptr) << "the slot's last play left nothing behind";
    ASSERT_EQ(b.SetUserData(&second), kOK);
    EXPECT_EQ(a.GetUserData(&data), kErrInvalidHandle) << "an ended play never reads its successor's data";
    // The handle is live here, so the error is about the missing output pointer, not the handle.
    EXPECT_EQ(b.GetUserData(nullptr), kErrInvalidParam);
    EXPECT_EQ(Channel().GetUserData(&data), kErrInvalidHandle);
    // Close ends the play without a Stop, and the handle left over must be refused, not followed
    // into the closed system.
    ASSERT_EQ(system->Close(), kOK);
    EXPECT_EQ(b.GetUserData(&data), kErrInvalidHandle);
}

TEST(AudioKitSystem, UserDataReadOnAnotherThreadAnswersOnlyItsOwnPlay)
{
    // The mixer side reads user data without the lock while the main
    // thread plays and stops: each answer is the handle's own data or none.
    SetHostAudioDrivers({});
    SystemHolder system;
    // Two slots are enough: play k starts while play k - 1 is still alive, and k - 1 is stopped
    // before the next one starts.
    ASSERT_EQ(system->Init(2, 0, nullptr), kOK);
    Sound* sound = CreateShortSound(system);
    ASSERT_NE(sound, nullptr);
    constexpr int kPlays = 3000;
    std::vector<Channel> handles(kPlays);
    // The values are never read. Each play uses the address of its own element, so a pointer from
    // another play is recognizable.
    std::vector<int> tags(kPlays);
    std::atomic<int> published{0};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        // The loop ends once all plays are published, and the limit on reads bounds it in any
        // case, so join returns.
        for (int read = 0; read < 200000 && published.load(std::memory_order_acquire) < kPlays; ++read)
        {
            const int count = published.load(std::memory_order_acquire);
            if (count == 0)
                continue;
            // Picks one of the four newest handles, where plays are just starting or ending. With
            // count 10 and read 7, 7 % 4 is 3 and j is 6; with count 1, j is 0, so the index never
            // goes negative.
            const int j = count - 1 - read % std::min(count, 4);
            void* data = nullptr;
            const int result = handles[std::size_t(j)].GetUserData(&data);
            // With kOK, only null or this play's own tag is right; otherwise the one allowed
            // result is kErrInvalidHandle, for a play that has ended.
            if (result == kOK ? data != nullptr && data != &tags[std::size_t(j)] : result != kErrInvalidHandle)
                ++wrong;
        }
    });
    for (int k = 0; k < kPlays; ++k)
    {
        Channel channel;
        ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &channel), kOK);
        channel.SetUserData(&tags[std::size_t(k)]);
        handles[std::size_t(k)] = channel;
        // The release store pairs with the reader's acquire load: a reader that sees k + 1 also
        // sees the handle written at k. Storing the count before the handle would let it read an
        // element still being written.
        published.store(k + 1, std::memory_order_release);
        if (k >= 1)
            handles[std::size_t(k - 1)].Stop();
    }
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(AudioKitSystem, StreamFeedsOneChannelAtATime)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    const std::vector<std::uint8_t> wav = ShortWav();
    CreateSoundInfo info;
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    ASSERT_EQ(system->CreateSound(reinterpret_cast<const char*>(wav.data()), kModeOpenMemory | kModeCreateStream, &info,
                                  &sound),
              kOK);
    Channel first, second;
    ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &first), kOK);
    // The second play of a stream is not refused; it succeeds and ends the first, whose handle
    // turns invalid.
    ASSERT_EQ(system->PlaySound(kChannelFree, sound, true, &second), kOK);
    bool paused = false;
    EXPECT_EQ(first.GetPaused(&paused), kErrInvalidHandle);
    EXPECT_EQ(second.GetPaused(&paused), kOK);
}

TEST(AudioKitSystem, FilesAreReadFromTheirWindowByUtf8OrUtf16Name)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    // The last two escaped bytes are é in UTF-8, so the name tells UTF-8 apart from a one-byte
    // encoding.
    const std::string path = testing::TempDir() + "kit-window-\xC3\xA9.bin";
    std::vector<std::uint8_t> file(100, 0xAB);
    const std::vector<std::uint8_t> wav = ShortWav();
    // The WAV lies between 100 bytes of filler and 50 more, so it opens only if both the offset
    // and the length of the window are obeyed.
    file.insert(file.end(), wav.begin(), wav.end());
    file.insert(file.end(), 50, 0xCD);
    WriteBytes(path, file);
    CreateSoundInfo info;
    info.fileOffset = 100;
    info.length = unsigned(wav.size());
    Sound* sound = nullptr;
    ASSERT_EQ(system->CreateSound(path.c_str(), kModeDefault, &info, &sound), kOK);
    unsigned frames = 0;
    sound->GetLength(&frames, kTimeUnitPCM);
    EXPECT_EQ(frames, 100u);
    std::u16string wide(path.begin(), path.end() - 5);
    wide += u"\u00E9.bin";
    wide.push_back(0);
    // Six bytes come off the end: two for é in UTF-8 and four for ".bin".
    const std::string narrowPrefix(path.begin(), path.end() - 6); // path without "é.bin"
    // Each byte becomes one UTF-16 unit, which is right only while the folder's path is plain
    // ASCII.
    std::u16string name(narrowPrefix.begin(), narrowPrefix.end());
    name += u"\u00E9.bin";
    // The parameter stays a char pointer; kModeUnicode is what makes the call read it as UTF-16.
    ASSERT_EQ(system->CreateSound(reinterpret_cast<const char*>(name.c_str()), kModeUnicode, &info, &sound), kOK);
    // The offset is still 100, so a window as long as the whole file ends 100 bytes past its end.
    info.length = unsigned(file.size());
    EXPECT_EQ(system->CreateSound(path.c_str(), kModeDefault, &info, &sound), kErrFileEOF); // beyond the file
    // The variable held a sound from the call before, so this shows that a failed open sets it to
    // null.
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(system->CreateSound("/no/such/file.wav", kModeDefault, nullptr, &sound), kErrFileNotFound);
    std::remove(path.c_str());
}

TEST(AudioKitSystem, BadDataOfEveryTypeGivesAResultAndNoSound)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    std::vector<std::uint8_t> truncated = ShortWav();
    // Thirty bytes hold the 12-byte RIFF header, an 8-byte chunk header and only 10 of the format
    // chunk's 16 bytes, so the cut falls before any samples.
    truncated.resize(30);
    std::vector<std::uint8_t> garbage(300);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = std::uint8_t(i * 37 + 11);
    const struct
    {
        int type;
        const std::vector<std::uint8_t>* data;
    } cases[] = {{kTypeWAV, &truncated}, {kTypeWAV, &garbage},     {kTypeAIFF, &garbage}, {kTypeOGGVORBIS, &garbage},
                 {kTypeMPEG, &truncated}, {kTypeIT, &garbage},     {kTypeMOD, &garbage},  {kTypeS3M, &truncated},
                 {kTypeXM, &garbage},     {kTypeUnknown, &garbage}, {kTypeXMA, &garbage}, {kTypeAudioQueue, &garbage},
                 {7, &garbage}};
    for (const auto& c : cases)
    {
        CreateSoundInfo info;
        info.length = unsigned(c.data->size());
        info.suggestedSoundType = c.type;
        // A made-up non-null pointer that is never followed; it makes the null check below prove
        // that CreateSound wrote to it.
        Sound* sound = reinterpret_cast<Sound*>(1);
        const int result =
            system->CreateSound(reinterpret_cast<const char*>(c.data->data()), kModeOpenMemory, &info, &sound);
        // Which error comes back may differ by type, so the loop only demands a failure.
        EXPECT_NE(result, kOK) << "type " << c.type;
        EXPECT_EQ(sound, nullptr) << "type " << c.type;
    }
    CreateSoundInfo info;
    info.length = unsigned(garbage.size());
    info.suggestedSoundType = kTypeXMA;
    Sound* sound = nullptr;
    EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(garbage.data()), kModeOpenMemory, &info, &sound),
              kErrFormat);
    // Nothing else changes from the call above, so the move from kErrFormat to kErrInvalidParam
    // shows that the structure's size is checked ahead of the data's type.
    info.size = 8; // another layout
    EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(garbage.data()), kModeOpenMemory, &info, &sound),
              kErrInvalidParam);
}

TEST(AudioKitSystem, RawDataNeedsItsFormat)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    std::vector<std::uint8_t> pcm(400);
    CreateSoundInfo info;
    info.length = unsigned(pcm.size());
    Sound* sound = nullptr;
    // Raw bytes have no header to read a format from, so leaving the channel count, rate and
    // format unset is an error.
    EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(pcm.data()), kModeOpenMemory | kModeOpenRaw, &info, &sound),
              kErrInvalidParam);
    info.channelCount = 2;
    info.defaultFrequency = 22050;
    info.format = kFormatPCM16;
    ASSERT_EQ(system->CreateSound(reinterpret_cast<const char*>(pcm.data()), kModeOpenMemory | kModeOpenRaw, &info, &sound),
              kOK);
    int type = 0, format = 0, channels = 0, bits = 0;
    sound->GetFormat(&type, &format, &channels, &bits);
    EXPECT_EQ(type, kTypeRaw);
    EXPECT_EQ(format, kFormatPCM16);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(bits, 16);
    float frequency = 0;
    sound->GetDefaults(&frequency, nullptr, nullptr, nullptr);
    EXPECT_EQ(frequency, 22050.0f);
    unsigned frames = 0;
    sound->GetLength(&frames, kTimeUnitPCM);
    // Two channels of 16 bits make 4 bytes a frame, so 400 bytes are 100 frames.
    EXPECT_EQ(frames, 100u);
}

TEST(AudioKitSystem, DeviceListChangesReachTheSystemCallback)
{
    SetHostAudioDrivers({});
    SystemHolder system;
    // The callback captures nothing, so its counter has to be static; the reset below keeps a
    // repeated run from starting with the old count.
    static int s_Calls = 0;
    s_Calls = 0;
    system->SetCallback([](System*, int type, void*, void*) {
        // Any other event adds 100, so a total of 1 means exactly one device list change and
        // nothing else.
        s_Calls += type == kSystemCallbackDeviceListChanged ? 1 : 100;
        return 0;
    });
    ASSERT_EQ(system->Init(100, 0, nullptr), kOK);
    system->Update();
    EXPECT_EQ(s_Calls, 0);
    SetHostAudioDrivers({HostAudioDriver{}});
    system->Update();
    // The list has not changed since the Update before, so this one must not report it again.
    system->Update();
    EXPECT_EQ(s_Calls, 1);
    int drivers = 0;
    system->GetNumDrivers(&drivers);
    EXPECT_EQ(drivers, 1);
    EXPECT_EQ(system->SetDriver(0), kOK);
    SetHostAudioDrivers({});
}

TEST(AudioKitMemory, CallbacksServeTheTypesTheyWereInstalledFor)
{
    static int s_Allocs = 0;
    s_Allocs = 0;
    // The last argument limits the callbacks to sample data, which is why only the first of the
    // two allocations below is counted.
    ASSERT_EQ(InitializeMemory(nullptr, 0,
                               [](unsigned size, unsigned, const char*) {
                                   ++s_Allocs;
                                   return std::malloc(size);
                               },
                               nullptr, [](void* p, unsigned, const char*) { std::free(p); }, kMemorySampleData),
              kOK);
    void* sample = KitAlloc(64, kMemorySampleData, "test");
    void* other = KitAlloc(64, kMemoryNormal, "test");
    EXPECT_EQ(s_Allocs, 1);
    // Each block is freed under the type it was allocated with, so it goes back to the allocator
    // it came from, and before the callbacks are changed.
    KitFree(sample, kMemorySampleData, "test");
    KitFree(other, kMemoryNormal, "test");
    int dummy = 0;
    // A pool of 4 bytes with no callbacks is refused.
    EXPECT_EQ(InitializeMemory(&dummy, 4, nullptr, nullptr, nullptr, kMemoryAll), kErrInvalidParam);
    // Memory set-up belongs to no System and so outlasts the test; this call passes no pool,
    // callbacks or types, and it must succeed.
    ASSERT_EQ(InitializeMemory(nullptr, 0, nullptr, nullptr, nullptr, 0), kOK);
}
