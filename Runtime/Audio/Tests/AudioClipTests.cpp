// The audio clip: stored forms, load modes, the stream-instance pool,
// download and memory clips.
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <thread>

using AudioKitTesting::Tone;

namespace
{
// Builds the expected stored form by hand rather than with WriteObject, so that a change of layout
// fails a test instead of agreeing with itself. Name and data each follow their length and are
// padded with zeros to a multiple of four. For "bell" with 5 data bytes, the data starts at byte
// 28 and ends at 33, and padding brings the total to 36.
Bytes ClipBytes(const std::string& name, int format, int type, bool threeD, bool hardware, int stream,
                const std::vector<std::uint8_t>& data)
{
    Bytes b;
    Le32(b, std::uint32_t(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    while (b.size() % 4 != 0)
        b.push_back(0);
    Le32(b, std::uint32_t(format));
    Le32(b, std::uint32_t(type));
    b.push_back(threeD ? 1 : 0);
    b.push_back(hardware ? 1 : 0);
    // Two zero bytes bring the two flags up to a four-byte boundary.
    b.push_back(0);
    b.push_back(0);
    Le32(b, std::uint32_t(stream));
    Le32(b, std::uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    while (b.size() % 4 != 0)
        b.push_back(0);
    return b;
}

// Reads with a streamed companion at `companion`.
ReadResult ReadWithCompanion(Object& object, const Bytes& bytes, const std::string& companion)
{
    // The group keeps a pointer to this image and the reader works with the group, so both are
    // locals that last until the read has ended.
    ResourceImage image;
    image.path = companion;
    ResourceImageGroup group;
    group.images[kResourceImageStream] = &image;
    ByteSource source(bytes, 256);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().SetResourceImageGroup(group);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    object.VirtualTransfer(transfer);
    const bool outOfBounds = transfer.GetCachedReader().IsOutOfBounds();
    // End() gives the position where reading stopped; the tests compare it with the number of
    // stored bytes to see that nothing was left over.
    return {transfer.GetCachedReader().End(), outOfBounds};
}
} // namespace

using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, VersionFourStoredFormRoundTrips)
{
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5};
    const Bytes stored = ClipBytes("bell", 2, 20, false, true, 1, data);
    const ReadResult read = ReadObject(clip, stored);
    ASSERT_FALSE(read.outOfBounds);
    EXPECT_EQ(read.end, stored.size());
    EXPECT_STREQ(clip.GetName(), "bell");
    EXPECT_EQ(clip.m_Format, 2);
    EXPECT_EQ(clip.m_Type, 20);
    EXPECT_FALSE(clip.m_3D);
    EXPECT_TRUE(clip.m_UseHardware);
    EXPECT_EQ(clip.m_Stream, 1);
    EXPECT_EQ(clip.m_AudioData, data);
    // Writing the clip back must reproduce the input byte for byte, padding included.
    EXPECT_EQ(WriteObject(clip), stored);

    // The small targets store the length in samples (no sound: 0) and m_3D.
    auto small = [&](bool alignAfter3D) {
        // Targets 18 and 20 differ in the padding after m_3D. The flag sits at byte 12, so the
        // data count follows at byte 13 for target 18 and at byte 16 for target 20; the totals
        // come to 24 and 28 bytes.
        Bytes b = {4, 0, 0, 0, 'b', 'e', 'l', 'l'};
        Le32(b, 0);
        b.push_back(0); // m_3D
        while (alignAfter3D && b.size() % 4 != 0)
            b.push_back(0);
        Le32(b, 5);
        b.insert(b.end(), data.begin(), data.end());
        while (b.size() % 4 != 0)
            b.push_back(0);
        return b;
    };
    const Bytes small18 = small(false), small20 = small(true);
    EXPECT_EQ(WriteForTarget(clip, 18), small18);
    EXPECT_EQ(WriteForTarget(clip, 20), small20);
}

TEST_F(AudioClipTest, AStoredCountBeyondTheBytesLeftIsRefused)
{
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    Bytes stored = ClipBytes("x", 0, 20, true, false, 0, {});
    // With empty data the last four bytes are the count, 0. They are replaced by a huge count that
    // has no bytes behind it.
    stored.resize(stored.size() - 4);
    Le32(stored, 0x7FFFFFF0u);
    LogCapture log; // the reader reports the file as corrupted
    const ReadResult read = ReadObject(clip, stored);
    EXPECT_TRUE(read.outOfBounds);
    // The array must stay empty rather than be sized from the stored count.
    EXPECT_TRUE(clip.m_AudioData.empty());
}

TEST_F(AudioClipTest, StreamedClipsOfAFileWithACompanionKeepOnlyWhereTheirDataLies)
{
    StartManager();
    const std::vector<std::uint8_t> wav = ToneBytes(Tone{1000.0, 0.5, 44100, 1, 4410});
    const std::string companion = (folder / "level0.resS").string();
    // 64 filler bytes come before the WAV file, so a clip that ignored its offset would find no
    // WAV header at the start.
    std::vector<std::uint8_t> file(64, 0xEE);
    file.insert(file.end(), wav.begin(), wav.end());
    AudioKitTesting::WriteBytes(companion, file);

    Bytes stored = ClipBytes("bell", 0, 20, false, false, 2, {});
    stored.resize(stored.size() - 4); // the companion form has no inline count
    // The stored form has the size before the offset, while StreamingInfo's initializer takes the
    // offset first.
    Le32(stored, std::uint32_t(wav.size()));
    Le32(stored, 64);
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    const ReadResult read = ReadWithCompanion(clip, stored, companion);
    ASSERT_FALSE(read.outOfBounds);
    EXPECT_EQ(read.end, stored.size());
    EXPECT_EQ(clip.GetStreamingInfo().path, companion);
    EXPECT_EQ(clip.GetStreamingInfo().offset, 64u);
    EXPECT_EQ(clip.GetStreamingInfo().size, wav.size());
    EXPECT_TRUE(clip.m_AudioData.empty());
    // The clip writes back the size and offset it read, not an inline array.
    EXPECT_EQ(WriteObject(clip), stored);

    clip.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_NE(clip.GetSound(), nullptr);
    EXPECT_EQ(clip.CalculateMode() & AudioKit::kModeCreateStream, unsigned(AudioKit::kModeCreateStream));
    EXPECT_NEAR(clip.GetLength(), 0.1f, 0.001f);
    EXPECT_EQ(clip.GetFrequency(), 44100);

    // An offset or size outside the companion gives no sound.
    AudioClip& outside = *Track(NewAudioObject<AudioClip>());
    // The last word is the offset. It becomes the companion's full length while the size stays, so
    // the data would begin exactly where the file ends.
    stored.resize(stored.size() - 4);
    Le32(stored, std::uint32_t(file.size()));
    ASSERT_FALSE(ReadWithCompanion(outside, stored, companion).outOfBounds);
    outside.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(outside.GetSound(), nullptr);
    EXPECT_EQ(manager->GetLastErrorCode(), AudioKit::kErrFileEOF);

    // Without a companion the same clip reads its bytes inline.
    AudioClip& inline_ = *Track(NewAudioObject<AudioClip>());
    ASSERT_FALSE(ReadObject(inline_, ClipBytes("bell", 0, 20, false, false, 2, wav)).outOfBounds);
    EXPECT_EQ(inline_.m_AudioData, wav);
    EXPECT_TRUE(inline_.GetStreamingInfo().path.empty());
}

// No manager is started here: the mode and the creation info are worked out from the clip's fields
// alone.
TEST_F(AudioClipTest, CalculateModeByLoadTypeAndAudioType)
{
    struct Case
    {
        int stream;
        int type;
        bool threeD;
        bool streamedResource;
        unsigned expected;
    };
    // How the rows differ: 3D swaps the 0x08 bit of the base for 0x10. Inline rows carry 0x800,
    // companion rows have 0x80 in its place. Inline with load type 1 or 2, types 14 and 16 add
    // 0x80 and the others add 0x200. Types 10, 12, 13, 17 and 21 add 0x4000. A load type of 7
    // gives the same mode as 0, and the last row shows that a companion brings 0x80 even with load
    // type 0.
    const Case cases[] = {
        {0, 20, false, false, 0x0400804Au | 0x800},
        {0, 20, true, false, 0x04008052u | 0x800},
        {7, 20, false, false, 0x0400804Au | 0x800},
        {1, 13, false, false, 0x0400804Au | 0xA00 | 0x4000},
        {1, 14, false, false, 0x0400804Au | 0x880},
        {2, 14, true, false, 0x04008052u | 0x880},
        {1, 16, false, false, 0x0400804Au | 0x880},
        {2, 20, false, false, 0x0400804Au | 0xA00},
        {1, 21, false, false, 0x0400804Au | 0xA00 | 0x4000},
        {1, 10, false, false, 0x0400804Au | 0xA00 | 0x4000},
        {0, 12, false, false, 0x0400804Au | 0x800 | 0x4000},
        {1, 22, false, false, 0x0400804Au | 0xA00},
        {2, 20, false, true, 0x0400804Au | 0x80},
        {0, 17, true, true, 0x04008052u | 0x80 | 0x4000},
    };
    for (const Case& c : cases)
    {
        AudioClip& clip = *Track(NewAudioObject<AudioClip>());
        clip.m_Stream = c.stream;
        clip.m_Type = c.type;
        clip.m_3D = c.threeD;
        if (c.streamedResource)
            clip.SetStreamingInfo(StreamingInfo{0, 10, "level0.resS"});
        EXPECT_EQ(clip.CalculateMode(), c.expected) << "stream " << c.stream << " type " << c.type;
        const AudioKit::CreateSoundInfo info = clip.BuildCreateSoundInfo();
        EXPECT_EQ(info.suggestedSoundType, c.type);
        EXPECT_EQ(info.userData, &clip);
        // The length is that of the companion data when there is some; the inline rows have no
        // bytes, hence 0.
        EXPECT_EQ(info.length, c.streamedResource ? 10u : 0u);
    }
}

TEST_F(AudioClipTest, DecompressedClipsDropTheirBytesStreamedOnesKeepThem)
{
    StartManager();
    // 2205 frames at 22050 Hz give the 0.1 s checked below, and two channels make a wrong channel
    // count visible.
    const Tone tone{1000.0, 0.5, 22050, 2, 2205};
    AudioClip* decompressed = MakeClip(ToneBytes(tone), AudioKit::kTypeWAV);
    ASSERT_NE(decompressed->GetSound(), nullptr);
    // Once decoded, the sound no longer needs the file's bytes and the clip gives them up. A later
    // load of this clip therefore has nothing to read.
    EXPECT_TRUE(decompressed->m_AudioData.empty());
    EXPECT_EQ(decompressed->GetLoadState(), AudioClip::kLoaded);
    EXPECT_EQ(decompressed->GetChannelCount(), 2);
    EXPECT_EQ(decompressed->GetBitsPerSample(), 16);
    EXPECT_EQ(decompressed->GetFrequency(), 22050);
    EXPECT_EQ(decompressed->m_Format, AudioKit::kFormatPCM16);
    EXPECT_NEAR(decompressed->GetLength(), 0.1f, 0.001f);

    const std::vector<std::uint8_t> ogg = ToneBytes(tone, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    AudioClip* streamed = MakeClip(ogg, AudioKit::kTypeOGGVORBIS, AudioClip::kCompressedInMemory);
    ASSERT_NE(streamed->GetSound(), nullptr);
    // Here the encoded bytes stay in the clip unchanged, and the sound made by loading already
    // counts as the first stream instance.
    EXPECT_EQ(streamed->m_AudioData, ogg);
    EXPECT_EQ(streamed->GetStreamInstanceCount(), 1u);

    // Unknown type: found from the data, and recorded.
    AudioClip* found = MakeClip(ToneBytes(tone), AudioKit::kTypeUnknown);
    EXPECT_EQ(found->m_Type, AudioKit::kTypeWAV);

    // Corrupt data: no sound, the kit's result kept and logged once, the clip not loaded.
    LogCapture log;
    // The capture above is in place before this clip is made, so the first failed load is caught.
    // GetSound, CreateChannel and LoadSound then meet the same failure, and the count of one shows
    // that they do not log it again.
    AudioClip* broken = MakeClip(std::vector<std::uint8_t>(200, 0x42), AudioKit::kTypeWAV);
    broken->SetName("noise");
    EXPECT_EQ(broken->GetSound(), nullptr);
    EXPECT_EQ(broken->GetLoadState(), AudioClip::kNotLoaded);
    EXPECT_NE(manager->GetLastErrorCode(), 0);
    EXPECT_FALSE(broken->CreateChannel(nullptr));
    broken->LoadSound();
    EXPECT_EQ(log.CountContaining("could not be loaded: " + manager->GetLastError()), 1u);
}

TEST_F(AudioClipTest, ThreePlaysOfAStreamedClipUseThreeInstancesAndAnIdleOneIsReused)
{
    StartManager();
    const Tone tone{1000.0, 0.5, 44100, 1, 2000};
    AudioClip* clip = MakeClip(ToneBytes(tone, SF_FORMAT_OGG | SF_FORMAT_VORBIS), AudioKit::kTypeOGGVORBIS,
                               AudioClip::kStreamFromDisc);
    // A stream instance has one play position, so plays that overlap need one each; the pool grows
    // to three.
    TestPlayback first(*clip), second(*clip), third(*clip), fourth(*clip);
    for (TestPlayback* playback : {&first, &second, &third})
        playback->Play(0.0);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    EXPECT_TRUE(first.GetChannel() && second.GetChannel() && third.GetChannel());
    EXPECT_NE(first.GetChannel(), second.GetChannel());
    // 6000 samples are three times the clip's 2000 frames.
    Mix(6000); // all three end
    fourth.Play(0.0);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    // Taking over an idle instance releases the playback that last held it, and that one alone:
    // the first loses its channel while the second is left untouched until its own instance is
    // wanted.
    EXPECT_EQ(first.releases, 1);
    EXPECT_FALSE(first.GetChannel());
    EXPECT_EQ(second.releases, 0);
    ASSERT_TRUE(fourth.GetChannel());
    AudioKit::Sound* sound = nullptr;
    fourth.GetChannel().GetCurrentSound(&sound);
    // The reused instance is the clip's own sound, not an extra one.
    EXPECT_EQ(sound, clip->GetSound());
    // While the fourth plays, another play takes the next idle instance.
    second.Play(0.0);
    EXPECT_EQ(clip->GetStreamInstanceCount(), 3u);
    // The instance taken is the one the second playback held before, so its own new play releases
    // it once.
    EXPECT_EQ(second.releases, 1);
}

TEST_F(AudioClipTest, APlaybackIsLiveOnlyWithinTheRecordOfLivePlaybacksItWasMadeIn)
{
    StartManager();
    AudioClip* clip = MakeClip(ToneBytes(Tone{1000.0, 0.5, 44100, 1, 441}), AudioKit::kTypeWAV);
    const AudioPlayback* ended = nullptr;
    {
        TestPlayback playback(*clip);
        EXPECT_TRUE(AudioPlayback::IsLive(&playback));
        ended = &playback;
    }
    // The playback is gone and its pointer dangles. IsLive has to answer from the record of live
    // playbacks by address, without reading through the pointer.
    EXPECT_FALSE(AudioPlayback::IsLive(ended));
    EXPECT_FALSE(AudioPlayback::IsLive(nullptr));

    // The audio source class's cleanup and next start, with one playback
    // kept across them: it belongs to no record of the new start.
    TestPlayback survivor(*clip);
    DestroyLivePlaybacks();
    // Between cleanup and the next start there is no record at all, and the answer must still be
    // false.
    EXPECT_FALSE(AudioPlayback::IsLive(&survivor));
    CreateLivePlaybacks();
    // The new record starts empty and does not take in playbacks made earlier. The survivor's
    // destructor later runs while this record, which does not hold it, is in place.
    EXPECT_FALSE(AudioPlayback::IsLive(&survivor));
    TestPlayback fresh(*clip);
    EXPECT_TRUE(AudioPlayback::IsLive(&fresh));
}

TEST_F(AudioClipTest, ClipsLoadOnTheLoadingThread)
{
    StartManager();
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    clip.m_AudioData = ToneBytes(Tone{1000.0, 0.5, 44100, 1, 441});
    clip.m_Type = AudioKit::kTypeWAV;
    std::thread loader([&] { clip.AwakeFromLoadThreaded(); });
    // Joining first means the loading thread has finished with the clip before this thread touches
    // it.
    loader.join();
    AudioKit::Sound* sound = clip.GetSound();
    ASSERT_NE(sound, nullptr);
    // The threaded flag tells the clip that its sound was already made, so this call must keep it.
    // Without the flag, below, the clip drops the sound and tries to load afresh.
    clip.AwakeFromLoad(AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_EQ(clip.GetSound(), sound);
    clip.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(clip.GetSound(), nullptr); // bytes were released by the first load: nothing to load again
}

TEST_F(AudioClipTest, MemoryClipsCopyTheirBytesAndLoad)
{
    StartManager();
    const std::vector<std::uint8_t> wav = ToneBytes(Tone{1000.0, 0.5, 44100, 1, 441});
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    // The true argument is the 3D flag, as the m_3D check below shows; the load type is passed in
    // the same call.
    ASSERT_TRUE(clip.InitFromMemory(wav.data(), std::uint32_t(wav.size()), true, false,
                                    AudioClip::kCompressedInMemory, false, AudioKit::kTypeWAV, 0));
    ASSERT_NE(clip.GetSound(), nullptr);
    EXPECT_TRUE(clip.m_3D);
    EXPECT_EQ(clip.m_Stream, AudioClip::kCompressedInMemory);
    // A clip that already has its sound reports success.
    EXPECT_TRUE(clip.ReloadIfNeeded());
    AudioKit::Channel channel = clip.CreateChannel(nullptr);
    ASSERT_TRUE(channel);
    unsigned mode = 0;
    channel.GetMode(&mode);
    EXPECT_EQ(mode & AudioKit::kMode3D, unsigned(AudioKit::kMode3D));
    // Changing the flag after loading must reach the sound that exists, not just the field: its 3D
    // bit goes and its 2D bit is set.
    clip.Set3D(false);
    {
        unsigned soundMode = 0;
        clip.GetSound()->GetMode(&soundMode);
        EXPECT_EQ(soundMode & (AudioKit::kMode2D | AudioKit::kMode3D), unsigned(AudioKit::kMode2D));
    }
}

TEST_F(AudioClipTest, DownloadClipsNameTheirTypeFromTheUrlOrRefuseWithTheirError)
{
    StartManager();
    struct Case
    {
        const char* url;
        int type;
        bool stream;
        bool accepted;
        int expectedType;
        const char* error;
    };
    // A type of 0 asks for detection from the URL, which ignores case, so "Bell.MP3" gives 13.
    // Tracker files are accepted for full download but refused for streaming; Ogg is refused both
    // ways. The last row passes type 14 itself, and since its URL has no extension the message
    // quotes an empty one.
    const Case cases[] = {
        {"http://host/sounds/Bell.MP3", 0, false, true, 13, nullptr},
        {"http://host/sounds/bell.wav", 0, true, true, 20, nullptr},
        {"http://host/sounds/theme.xm", 0, false, true, 21, nullptr},
        {"http://host/sounds/bell", 0, false, false, 0,
         "Unable to determine the audio type from the URL (http://host/sounds/bell) . Please specify the type."},
        {"http://host/sounds/theme.xm", 0, true, false, 21,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can "
         "play."},
        {"http://host/music/theme.ogg", 0, false, false, 14, "Streaming of 'ogg' on this platform is not supported"},
        {"http://host/music/theme", 14, true, false, 14, "Streaming of '' on this platform is not supported"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        FedDownload download(c.url);
        AudioClip& clip = *Track(NewAudioObject<AudioClip>());
        LogCapture log;
        EXPECT_EQ(clip.InitStreamFromWWW(download.Get(), 0, c.stream, false, c.type), c.accepted);
        // The type is recorded even when the clip is refused: the streamed tracker row ends with
        // 21.
        EXPECT_EQ(clip.m_Type, c.expectedType);
        if (c.error != nullptr)
            EXPECT_EQ(log.CountContaining(c.error), 1u);
        else
        {
            EXPECT_TRUE(log.Empty()) << log.Text();
            EXPECT_EQ(download.Get().GetAudioClip(), &clip);
            // One reference belongs to the FedDownload and the second to the clip.
            EXPECT_EQ(download.Get().GetReferenceCount(), 2);
        }
        DestroySingleObject(&clip);
        EXPECT_EQ(download.Get().GetAudioClip(), nullptr);
        // This holds for refused rows as well, so a failed start must not leave a reference
        // behind.
        EXPECT_EQ(download.Get().GetReferenceCount(), 1);
    }
}

TEST_F(AudioClipTest, ADownloadClipHasNoLengthUntilTheDownloadIsCompleteAndPlayed)
{
    StartManager();
    const std::vector<std::uint8_t> wav = ToneBytes(Tone{1000.0, 0.5, 44100, 1, 4410});
    FedDownload download("http://host/bell.wav");
    download.Respond(unsigned(wav.size()));
    // The first 3000 bytes hold the WAV header and some samples, yet a clip that is not streamed
    // must wait for the rest.
    download.Receive(std::vector<std::uint8_t>(wav.begin(), wav.begin() + 3000));
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    ASSERT_TRUE(clip.InitStreamFromWWW(download.Get(), 0, false, false, 0));
    EXPECT_EQ(clip.GetSound(), nullptr);
    EXPECT_EQ(clip.GetLength(), 0.0f);
    EXPECT_FALSE(clip.CreateChannel(nullptr));
    EXPECT_EQ(clip.GetLoadState(), AudioClip::kNotLoaded);
    download.Receive(std::vector<std::uint8_t>(wav.begin() + 3000, wav.end()));
    download.Finish();
    // Finishing the download does not open the sound, and asking for the length does not either;
    // CreateChannel does, and then 4410 frames at 44100 Hz give 0.1 s.
    EXPECT_EQ(clip.GetLength(), 0.0f);
    EXPECT_TRUE(clip.CreateChannel(nullptr));
    EXPECT_NEAR(clip.GetLength(), 0.1f, 0.001f);
    // The clip refers to the download, which is local to this test, so the clip has to go first.
    DestroySingleObject(&clip); // before its download
}

TEST_F(AudioClipTest, AStreamedDownloadOpensOnceBytesHaveArrived)
{
    StartManager();
    const std::vector<std::uint8_t> wav = ToneBytes(Tone{1000.0, 0.5, 44100, 1, 4410});
    FedDownload download("http://host/bell.wav");
    download.Respond(unsigned(wav.size()));
    AudioClip& clip = *Track(NewAudioObject<AudioClip>());
    ASSERT_TRUE(clip.InitStreamFromWWW(download.Get(), 0, true, false, 0));
    EXPECT_EQ(clip.GetSound(), nullptr);
    // With no bytes yet the open fails as not ready. That failure must not be final, since the
    // play below has to succeed on the same clip.
    EXPECT_EQ(manager->GetLastErrorCode(), AudioKit::kErrNotReady);
    // 2048 bytes are enough to open the stream; the rest arrives while it is playing.
    download.Receive(std::vector<std::uint8_t>(wav.begin(), wav.begin() + 2048));
    TestPlayback playback(clip);
    playback.Play(0.0);
    ASSERT_TRUE(playback.GetChannel());
    download.Receive(std::vector<std::uint8_t>(wav.begin() + 2048, wav.end()));
    download.Finish();
    // 5000 samples run past the clip's 4410 frames, so the bytes that came late are played too.
    Mix(5000);
    // The playback outlives the clip in this scope, so it is taken out of the manager before the
    // clip is destroyed.
    manager->RemoveAudioSource(playback);
    DestroySingleObject(&clip); // before its download
}
