// The audio script classes over their natives: delayed play, one-shots on
// destroyed sources, the listener, PlayClipAtPoint and the camera record.
#include "Runtime/ScriptBindings/Audio/Tests/AudioScriptTestSupport.h"

using namespace AudioScriptTesting;


TEST_F(AudioBindingsTest, PlayWithADelayWarnsOnceAndStartsThatManySamplesLater)
{
    const struct
    {
        std::uint64_t delay;
        // The number of deprecation warnings expected: none without a delay, one with it.
        int warnings;
    } cases[] = {{0, 0}, {44100, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delay);
        Ref<S::AudioSource> source = MakeSource();
        source->set_clip(ScriptClip());
        // Peak takes positions on the output's sample clock, so the clock is read just before Play
        // to mark where the wait begins.
        const int start = int(manager->GetDSPClock());
        LogCapture log;
        source->Play(c.delay);
        manager->Update();
        EXPECT_EQ(CountLines(log, kDelayedPlayWarning), c.warnings);
        EXPECT_TRUE(source->isPlaying());
        // Mixes 1000 samples past the delay. For 44100 that is 45100 samples: silence in the first
        // 44100, then the clip at its peak of 0.8. For 0 the silent range is empty.
        Mix(c.delay + 1000);
        EXPECT_EQ(Peak(start, start + int(c.delay)), 0.0f);
        EXPECT_NEAR(Peak(start + int(c.delay), start + int(c.delay) + 1000), 0.8f, 0.001f);
        source->Stop();
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioBindingsTest, DestroyedSourcesRaiseTheNullReferenceErrorButANullOneShotClipDoesNothing)
{
    Ref<S::AudioSource> source = MakeSource();
    source->set_clip(ScriptClip());
    EXPECT_EQ(source->clip().Get(), ScriptClip().Get());
    source->set_clip(nullptr);
    EXPECT_EQ(source->clip(), nullptr);
    // Destroys the source's game object while the script wrapper lives on, then takes it off the
    // list so that no dangling pointer stays there.
    DestroyObjectHighLevel(made.back());
    made.pop_back();
    // An empty result from RaisedBy means that nothing was raised. The null clip is seen before
    // the source, so the destroyed source goes unnoticed; with a real clip the next call raises.
    EXPECT_EQ(RaisedBy([&] { source->PlayOneShot(nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { source->PlayOneShot(ScriptClip()); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { source->Play(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { source->set_volume(0.5f); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { (void)source->isPlaying(); }), "System.NullReferenceException");
}

TEST_F(AudioBindingsTest, TheListenerSetsTheGlobalVolumeAndPause)
{
    Ref<S::AudioSource> source = MakeSource();
    // Clip peak, one-shot scale and listener volume multiply: 0.8 * 0.5 * 0.25 = 0.1, the level
    // expected below.
    source->PlayOneShot(ScriptClip(), 0.5f);
    S::AudioListener::set_volume(0.25f);
    EXPECT_EQ(S::AudioListener::volume(), 0.25f);
    Mix(1000);
    // The pause covers the second 1000 samples. The one-shot must be silent there and carry on at
    // the same level afterwards, not be stopped.
    S::AudioListener::set_pause(true);
    EXPECT_TRUE(manager->GetPause());
    Mix(1000);
    S::AudioListener::set_pause(false);
    Mix(1000);
    EXPECT_NEAR(Peak(0, 1000), 0.8f * 0.5f * 0.25f, 0.001f);
    EXPECT_EQ(Peak(1000, 2000), 0.0f);
    EXPECT_NEAR(Peak(2000, 3000), 0.8f * 0.5f * 0.25f, 0.001f);
}

TEST_F(AudioBindingsTest, PlayClipAtPointPlaysOnceAndIsDestroyedAfterTheScaledLength)
{
    const struct
    {
        float timeScale;
        // In game time, which runs faster with the scale: at scale 2 the one-second clip spans two
        // game seconds, so the object has to live twice as long.
        double destroyedAfter; // the clip lasts 1 s
    } cases[] = {{1.0f, 1.0}, {2.0f, 2.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.timeScale);
        time->SetTimeScale(c.timeScale);
        time->SetTime(10.0);
        S::AudioSource::PlayClipAtPoint(ScriptClip(), S::Vector3{1, 2, 3});
        Ruvov::GameObject* made = FindNamedGameObject("One shot audio");
        ASSERT_NE(made, nullptr);
        // The ID is kept because the pointer cannot be used once the object is destroyed.
        const int id = made->GetInstanceID();
        auto* source = made->QueryComponent<::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->GetVolume(), 1.0f);
        EXPECT_EQ(made->GetTransform()->GetPosition(), Vector3f(1, 2, 3));
        // Checked 0.05 s on either side of the moment. At scale 2 the object is still there at
        // 11.95 and gone at 12.05.
        time->SetTime(10.0 + c.destroyedAfter - 0.05);
        delayed->Update(kRunAfterUpdate);
        EXPECT_NE(Object::IDToPointer(id), nullptr);
        time->SetTime(10.0 + c.destroyedAfter + 0.05);
        delayed->Update(kRunAfterUpdate);
        EXPECT_EQ(Object::IDToPointer(id), nullptr);
    }
}

// The null clip fails after the object was made and started; nothing destroys it.
TEST_F(AudioBindingsTest, PlayClipAtPointWithANullClipRaisesAndLeavesTheObject)
{
    time->SetTime(10.0);
    EXPECT_EQ(RaisedBy([] { S::AudioSource::PlayClipAtPoint(nullptr, S::Vector3{0, 0, 0}); }),
              "System.NullReferenceException");
    Ruvov::GameObject* made = FindNamedGameObject("One shot audio");
    ASSERT_NE(made, nullptr);
    // Ninety seconds on, far past the length of any clip used here, so a scheduled destruction
    // would have run by now.
    time->SetTime(100.0);
    delayed->Update(kRunAfterUpdate);
    EXPECT_EQ(FindNamedGameObject("One shot audio"), made);
}

TEST_F(AudioBindingsTest, TheClipsCallbacksRunTheirSubscribersInOrderAndNothingWithoutThem)
{
    Ref<S::AudioClip> script = ScriptClip();
    System::ArrayOf<float> data = System::ArrayOf<float>::New(4);
    SampleFeeder::heard.clear();
    // With no subscribers both calls must do nothing, without raising.
    script->InvokePCMReaderCallback_Internal(Ref<System::Array>(data.Get()));
    script->InvokePCMSetPositionCallback_Internal(7);
    EXPECT_TRUE(SampleFeeder::heard.empty());

    Ref<SampleFeeder> feeder = MakeRef<SampleFeeder>();
    using Reader = S::AudioClip::PCMReaderCallback;
    // Combine keeps the order of its arguments, so OnRead, which notes the array's length of 4, is
    // heard before OnReadAgain.
    script->m_PCMReaderCallback = Reader::Combine(Reader::New<&SampleFeeder::OnRead>(feeder),
                                                  Reader::New<&SampleFeeder::OnReadAgain>(feeder));
    script->m_PCMSetPositionCallback = S::AudioClip::PCMSetPositionCallback::New<&SampleFeeder::OnPosition>(feeder);
    script->InvokePCMReaderCallback_Internal(Ref<System::Array>(data.Get()));
    script->InvokePCMSetPositionCallback_Internal(7);
    EXPECT_EQ(SampleFeeder::heard, (std::vector<std::string>{"read 4", "read again", "position 7"}));
    // ScriptClip gives the same clip to other tests, so the delegates are cleared to keep them
    // from calling this feeder later.
    script->m_PCMReaderCallback = nullptr;
    script->m_PCMSetPositionCallback = nullptr;
}

TEST(WebCamDevice, FacesTheUserWhenBitZeroIsSet)
{
    // The value 2 is the telling case: it is not zero but has bit zero clear, so it must give
    // false, while 3 has both low bits set and gives true.
    for (const auto& [flags, front] : {std::pair{0, false}, {1, true}, {2, false}, {3, true}})
    {
        S::WebCamDevice device;
        device.m_Flags = flags;
        EXPECT_EQ(device.isFrontFacing(), front) << flags;
    }
}
