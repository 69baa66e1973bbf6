// The audio module's interface: supported types and clips made from downloads.
#include "Runtime/Audio/Tests/AudioTestSupport.h"

#include "Runtime/Audio/AudioModule.h"

using AudioModuleTest = AudioTest;

namespace
{
// Counts the AudioClip objects alive in the whole process, so a clip that was created and then
// dropped on a failure path still shows up when the counts before and after are compared.
int CountAudioClips()
{
    std::vector<Object*> clips;
    Object::FindObjectsOfType(AudioClip::kClassID, &clips, false);
    return int(clips.size());
}
} // namespace

TEST_F(AudioModuleTest, SupportedTypesAreTheDecodableNonVorbisOnes)
{
    AudioModule module;
    // "WAV" beside "wav" pins that case does not matter. The empty string must be refused like any
    // unknown type.
    const std::pair<const char*, bool> cases[] = {{"mp3", true}, {"wav", true}, {"WAV", true}, {"xm", true},
                                                  {"ogg", false}, {"", false}, {"flac", false}};
    for (const auto& [type, supported] : cases)
        EXPECT_EQ(module.IsAudioTypeSupported(type), supported) << type;
}

TEST_F(AudioModuleTest, ADownloadGivesAClipOrNullWithTheClipsErrorAndNothingLeftBehind)
{
    StartManager();
    AudioModule module;
    // 4410 frames at 44100 Hz last 0.1 s, the length checked at the end.
    const std::vector<std::uint8_t> wav = ToneBytes(AudioKitTesting::Tone{1000.0, 0.5, 44100, 1, 4410});
    {
        FedDownload download("http://host/sounds/bell");
        // Taken after the manager has started, so the comparison covers only what the failing call
        // creates.
        const int before = CountAudioClips();
        LogCapture log;
        EXPECT_EQ(module.CreateAudioClipFromWWW(download.Get(), false, false, false, 0), nullptr);
        EXPECT_EQ(CountAudioClips(), before);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("Unable to determine the audio type from the URL (http://host/sounds/bell)"),
                  std::string::npos);
    }
    FedDownload download("http://host/sounds/bell.wav");
    download.Respond(unsigned(wav.size()));
    download.Receive(wav);
    download.Finish();
    // The first flag is the one that comes out as m_3D. The bytes must be complete before this
    // call, hence Finish above.
    AudioClip* clip = module.CreateAudioClipFromWWW(download.Get(), true, false, false, 0);
    ASSERT_NE(clip, nullptr);
    Track(clip);
    EXPECT_NE(clip->GetInstanceID(), 0);
    EXPECT_TRUE(clip->m_3D);
    EXPECT_EQ(clip->m_Type, AudioKit::kTypeWAV);
    EXPECT_TRUE(clip->CreateChannel(nullptr));
    EXPECT_NEAR(clip->GetLength(), 0.1f, 0.001f);
    DestroySingleObject(clip); // before its download
}
