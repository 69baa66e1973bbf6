// 3D sound: the distance rolloff, sources heard at a distance from the
// listener, the listener's velocity, and the source's stored form.
#include "Runtime/Audio/Tests/AudioSourceTestSupport.h"

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"

#include <bit>

namespace
{
// Writes the exact bits of the float, so the expected bytes can be compared for equality.
void SpatialFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

// A curve's stored form: key count, (time, value, in slope, out slope) per key, the two wrap modes.
void SpatialCurve(Bytes& b, std::initializer_list<std::pair<float, float>> keys)
{
    // A two-key curve takes 4 + 2 * 16 + 8 = 44 bytes; an empty one is just the count and the wrap
    // modes, 12 bytes.
    Le32(b, std::uint32_t(keys.size()));
    for (const auto& [time, value] : keys)
        for (float f : {time, value, 0.0f, 0.0f})
            SpatialFloat(b, f);
    Le32(b, 2);
    Le32(b, 2);
}
} // namespace

TEST_F(AudioSourceTest, RolloffFollowsTheModeAndTheManagersScale)
{
    StartManager();
    AudioSource* source = MakeSource(nullptr);
    // The logarithmic gains fit min / (min + scale * (distance - min)): at 10 that is 1 / (1 + 9)
    // = 0.1, and with scale 2 at distance 2 it is 1 / (1 + 2). The linear ones fit (max -
    // distance) / (max - min). Where either would divide zero by zero or by zero, the result is
    // fixed: 0 for logarithmic at 0, 1 for linear with equal limits. The custom curve is read at
    // distance / max, so 5 of 10 gives 0.5 whatever the minimum.
    const struct
    {
        const char* name;
        int mode;
        float minimum, maximum, scale, distance, gain;
    } cases[] = {
        {"log inside min", 0, 1, 500, 1, 0.5f, 1.0f},
        {"log at 2", 0, 1, 500, 1, 2, 0.5f},
        {"log at 10", 0, 1, 500, 1, 10, 0.1f},
        {"log scale 2", 0, 1, 500, 2, 2, 1.0f / 3.0f},
        {"log at 0", 0, 0, 500, 1, 0, 0.0f},
        {"linear at max", 1, 1, 500, 1, 500, 0.0f},
        {"linear beyond max", 1, 1, 500, 1, 800, 0.0f},
        {"linear at min", 1, 1, 500, 1, 1, 1.0f},
        {"linear halfway", 1, 0, 10, 1, 5, 0.5f},
        {"linear max equals min", 1, 4, 4, 1, 2, 1.0f},
        {"custom default halfway", 2, 1, 10, 1, 5, 0.5f},
        {"custom default at max", 2, 1, 10, 1, 10, 0.0f},
        {"unknown mode", 7, 1, 10, 1, 5, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager->m_RolloffScale = c.scale;
        source->SetRolloffMode(c.mode);
        // Written directly, because the setters adjust one distance to the other and the previous
        // case's values would leak into this one.
        source->m_MinDistance = c.minimum;
        source->m_MaxDistance = c.maximum;
        EXPECT_NEAR(source->EvaluateRolloff(c.distance), c.gain, 1e-6f);
    }
}

TEST_F(AudioSourceTest, TheRolloffCallbackAnswersForMainAndOneShotChannelsAndZeroForOthers)
{
    StartManager();
    AudioClip* clip = ToneClip(44100, true);
    AudioSource* source = MakeSource(clip);
    source->Play(0.0);
    // Kept because the callback gets only a channel and must find the source from it, for
    // one-shots as well as for the main channel.
    const AudioKit::Channel oneShot = source->PlayOneShot(*clip, 1.0f);
    EXPECT_EQ(AudioSource::FromChannel(source->GetChannel()), source);
    EXPECT_EQ(AudioSource::FromChannel(oneShot), source);
    // With the default minimum distance of 1 the logarithmic gain at 4 is 1 / 4.
    EXPECT_FLOAT_EQ(AudioSourceRolloffCallback(oneShot, 4.0f), 0.25f);
    // A channel that belongs to no source must come out silent, not at full volume.
    EXPECT_EQ(AudioSourceRolloffCallback(AudioKit::Channel(), 4.0f), 0.0f);
}

TEST_F(AudioSourceTest, A3DSourceFadesWithDistanceByTheLogarithmicRolloff)
{
    const struct
    {
        float distance;
        float gain;
    } cases[] = {{2.0f, 0.5f}, {10.0f, 0.1f}};
    float peaks[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        // A fresh system for each distance, so that each peak is read from a mix of its own.
        StartManager();
        Ruvov::GameObject* ear = MakeObject("Listener");
        Add<AudioListener>(*ear);
        // Straight ahead of the listener, so neither side is panned away.
        AudioSource* source = MakeSource(ToneClip(44100, true), {0, 0, cases[i].distance});
        source->SetPan(0.0f);
        source->Play(0.0);
        // Runs before the mix so that the first mixed frames already use the positions of listener
        // and source.
        manager->Update();
        Mix(2000);
        peaks[i] = Peak(ReadMix(), 0, 2000);
        EXPECT_NEAR(peaks[i], 0.8f * cases[i].gain, 0.001f) << cases[i].distance;
    }
    // The ratio 0.4 / 0.08 = 5 holds whatever the tone's amplitude, so it tests the rolloff alone.
    EXPECT_NEAR(peaks[0] / peaks[1], 5.0f, 0.05f);
}

TEST_F(AudioSourceTest, TheListenerReportsItsVelocityOverTheStep)
{
    StartManager();
    time->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The clock is set by hand: 0.02 s between the two updates allows one fixed step, and its
    // inverse delta of 50 turns a move into a velocity.
    SetManualTimeSinceStartup(100.0);
    time->Update();
    SetManualTimeSinceStartup(100.02);
    time->Update();
    ASSERT_TRUE(time->StepFixedTime());
    ASSERT_NEAR(time->GetInvDeltaTime(), 50.0f, 1e-3f);
    Ruvov::GameObject* ear = MakeObject("Listener", {3, 0, 0});
    AudioListener* listener = Add<AudioListener>(*ear);
    listener->DoUpdate();
    // The listener was added at x = 3 and has not moved since, so its starting place must not
    // count as a jump from the origin.
    EXPECT_EQ(listener->GetLastVelocity().x, 0.0f);
    ear->GetTransform()->SetPosition({4, 0, 0});
    listener->DoUpdate();
    // One unit in 0.02 s is 50 units per second.
    EXPECT_NEAR(listener->GetLastVelocity().x, 50.0f, 1e-3f);
    EXPECT_EQ(listener->GetLastPosition().x, 4.0f);
}

namespace
{
// Rising zero crossings of the left side per second.
double LeftFrequency(const AudioKitTesting::WavContents& wav)
{
    // Left and right samples alternate, so there are half as many frames as samples. The mix must
    // hold at least one frame, as the result is divided by this count.
    const std::size_t frames = wav.samples.size() / 2;
    int crossings = 0;
    // Starts at 1 because each frame is compared with the one before. Zero counts as already
    // risen, so a wave that touches zero on its way up is counted once.
    for (std::size_t i = 1; i < frames; ++i)
        crossings += wav.samples[2 * (i - 1)] < 0 && wav.samples[2 * i] >= 0;
    return double(crossings) * 44100.0 / double(frames);
}
} // namespace

// The source's velocity comes from its move over the step; a step that took no
// time gives none, so the pitch stays, however far the source was moved.
TEST_F(AudioSourceTest, ASourceMovingTowardsTheListenerSoundsHigherButNotOverAStepOfNoTime)
{
    for (bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "a 20 ms step" : "no time");
        StartManager();
        time->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManualTimeSinceStartup(100.0);
        time->Update();
        // In the second case the clock does not advance, so the same move happens over no time.
        SetManualTimeSinceStartup(timed ? 100.02 : 100.0);
        time->Update();
        if (timed)
            ASSERT_TRUE(time->StepFixedTime());
        else
            ASSERT_LE(time->GetDeltaTime(), 0.00001f); // the least step the time manager reports
        Ruvov::GameObject* ear = MakeObject("Listener");
        Add<AudioListener>(*ear)->DoUpdate();
        AudioSource* source = MakeSource(ToneClip(44100, true), {0, 0, 10});
        // The raised pitch plays the one-second clip in about 41506 frames; without the loop the
        // last part of the mix would be silent and the count too low.
        source->SetLoop(true);
        source->Play(0.0);
        // Records the starting place; the velocity comes from the difference at the next call,
        // after the move.
        source->UpdateChannels();
        source->GetGameObjectPtr()->GetTransform()->SetPosition({0, 0, 9.6f}); // 20 m/s over 20 ms
        source->UpdateChannels();
        Mix(44100);
        // At a speed of sound of 340 the factor is 340 / (340 - 20) = 1.0625, which gives 1062.5
        // Hz. Without a shift it is 999 and not 1000, because the tone's first rise has no
        // negative frame before it.
        const double expected = timed ? 1000.0 * 340.0 / 320.0 : 999.0; // unshifted: 999 rising crossings
        // The unshifted count must match exactly, so even a slight pitch change over a step of no
        // time is caught.
        EXPECT_NEAR(LeftFrequency(ReadMix()), expected, timed ? 2.0 : 0.0);
    }
}

TEST_F(AudioSourceTest, TheLatestEnabledListenerCounts)
{
    StartManager();
    AudioListener* first = Add<AudioListener>(*MakeObject("First"));
    AudioListener* second = Add<AudioListener>(*MakeObject("Second"));
    EXPECT_EQ(manager->GetAudioListener(), second);
    // Disabling the current listener hands the role back to the earlier one that is still enabled;
    // with none left the manager answers null.
    second->SetEnabled(false);
    EXPECT_EQ(manager->GetAudioListener(), first);
    first->SetEnabled(false);
    EXPECT_EQ(manager->GetAudioListener(), nullptr);
}

TEST_F(AudioSourceTest, StoredFormIsVersionThreeWithThreeDefaultCurvesAndLoadClamps)
{
    StartManager();
    AudioSource* source = Track(NewAudioObject<AudioSource>());
    // Gives the source its default settings and curves before it is written.
    source->Reset();
    const Bytes whole = WriteObject(*source);
    // After the behaviour's fields: the clip, play on awake, then the settings.
    Bytes tail;
    tail.push_back(1); // m_PlayOnAwake
    // One byte for the flag and three of padding bring the next float to a four-byte boundary.
    tail.insert(tail.end(), {0, 0, 0});
    for (float f : {1.0f, 1.0f})
        SpatialFloat(tail, f);
    tail.insert(tail.end(), {0, 0, 0, 0}); // Loop, Mute, align
    Le32(tail, 128);
    for (float f : {1.0f, 1.0f, 500.0f, 0.0f})
        SpatialFloat(tail, f);
    Le32(tail, 0);
    tail.insert(tail.end(), {0, 0, 0, 0}); // the three bypass flags, align
    SpatialCurve(tail, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    SpatialCurve(tail, {{0.0f, 1.0f}});
    SpatialCurve(tail, {{0.0f, 0.0f}});
    // Guards the subtraction below, which would otherwise reach before the start of the buffer.
    ASSERT_GT(whole.size(), tail.size());
    EXPECT_EQ(Bytes(whole.end() - std::ptrdiff_t(tail.size()), whole.end()), tail);

    // Out-of-range values from a stored file are clamped at load, not by the setters.
    Bytes stored(whole.begin(), whole.end() - std::ptrdiff_t(tail.size()));
    stored.push_back(0);
    stored.insert(stored.end(), {0, 0, 0});
    // Volume and pitch, both too high: 2 must come back as 1, and 5 as 3.
    for (float f : {2.0f, 5.0f})
        SpatialFloat(stored, f);
    stored.insert(stored.end(), {1, 0, 0, 0});
    Le32(stored, 300);
    // Doppler level 9, then a minimum of 3 with a maximum of 1, so the pair is in the wrong order.
    for (float f : {9.0f, 3.0f, 1.0f, 0.0f})
        SpatialFloat(stored, f);
    Le32(stored, 1);
    stored.insert(stored.end(), {0, 0, 0, 0});
    // Empty curves must not survive the load; the key counts at the end show the defaults in their
    // place.
    for (int i = 0; i < 3; ++i)
        SpatialCurve(stored, {});
    AudioSource* loaded = Track(NewAudioObject<AudioSource>());
    ASSERT_FALSE(ReadObject(*loaded, stored).outOfBounds);
    // The limits checked below are read only after this call.
    loaded->CheckConsistency();
    EXPECT_EQ(loaded->GetVolume(), 1.0f);
    EXPECT_EQ(loaded->GetPitch(), 3.0f);
    EXPECT_TRUE(loaded->GetLoop());
    EXPECT_EQ(loaded->GetPriority(), 255);
    EXPECT_EQ(loaded->GetDopplerLevel(), 5.0f);
    // At load the maximum is pushed slightly above the minimum, while SetMaxDistance lets the two
    // be equal.
    EXPECT_FLOAT_EQ(loaded->GetMaxDistance(), 3.0f + 0.000001f);
    EXPECT_EQ(loaded->GetRolloffMode(), 1);
    EXPECT_EQ(loaded->m_RolloffCustomCurve.GetKeyCount(), 2);
    EXPECT_EQ(loaded->m_SpreadCustomCurve.GetKeyCount(), 1);
}

TEST_F(AudioSourceTest, ARigidBodyOnTheObjectOrAnAncestorMovesAudioToTheFixedStep)
{
    StartManager();
    time->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManualTimeSinceStartup(100.0);
    time->Update();
    SetManualTimeSinceStartup(100.02);
    time->Update();
    // Makes the inverse delta 50 for all the cases below, so a move of one unit reads as a
    // velocity of 50.
    ASSERT_TRUE(time->StepFixedTime());
    const struct
    {
        const char* name;
        bool bodyOnParent, bodyOnSelf;
        int mode;
    } cases[] = {
        {"no body", false, false, kVelocityUpdateFrame},
        {"body on the object", false, true, kVelocityUpdateFixed},
        {"body on the parent", true, false, kVelocityUpdateFixed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ruvov::GameObject* parent = MakeObject("Parent");
        Ruvov::GameObject* ear = MakeObject("Listener", {1, 0, 0});
        // Hierarchy and bodies are set up before the listener is added, so they are there whenever
        // it works out its step.
        ear->GetTransform()->SetParent(parent->GetTransform());
        if (c.bodyOnParent)
            Add<RigidbodyStandIn>(*parent);
        if (c.bodyOnSelf)
            Add<RigidbodyStandIn>(*ear);
        AudioListener* listener = Add<AudioListener>(*ear);
        ear->GetTransform()->SetPosition({2, 0, 0});
        // Only the listener's own step moves it: the velocity comes from the position change.
        listener->Update();
        // Both steps are called, but only one may act. If both did, the second would find the
        // listener unmoved and the velocity would drop from 50 to 0.
        listener->FixedUpdate();
        const bool fixed = c.mode == kVelocityUpdateFixed;
        EXPECT_EQ(listener->GetLastPosition().x, 2.0f);
        EXPECT_NEAR(listener->GetLastVelocity().x, 50.0f, 1e-3f);
        // Now only the step that does not belong to this case runs, so the recorded position must
        // stay at 2 although the object is at 3.
        ear->GetTransform()->SetPosition({3, 0, 0});
        (fixed ? static_cast<Behaviour*>(listener)->Update() : static_cast<Behaviour*>(listener)->FixedUpdate());
        EXPECT_EQ(listener->GetLastPosition().x, 2.0f) << "the other step leaves it";
        // The static query must agree with the step the listener was seen to follow.
        EXPECT_EQ(AudioManager::GetAutomaticUpdateMode(ear), c.mode);
    }
}
