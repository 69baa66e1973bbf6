// The built-in filters: defaults, clamps, stored forms, their units'
// parameters and bypass, the reverb presets, and what they do to sources
// and the listener heard through the WAV output.
#include "Runtime/Audio/Tests/AudioSourceTestSupport.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

#include <bit>
#include <functional>
#include <limits>
#include <vector>

namespace
{
// Appends the float's raw bit pattern, so expected and written bytes are compared bit for bit and
// not within a tolerance.
void FilterFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

// Reads one parameter back from the unit itself, not from the filter's field. The unit must
// already exist, because GetDSP() is dereferenced without a check; a failed read is reported here
// and the test goes on.
float UnitParameter(AudioFilter& filter, int index)
{
    float value = -1.0f;
    EXPECT_EQ(filter.GetDSP()->GetParameter(index, &value), AudioKit::kOK);
    return value;
}

// Asks the unit, not the component, so it shows what the mixer will do. As with UnitParameter, a
// unit must have been made first.
bool UnitBypassed(AudioFilter& filter)
{
    bool bypass = false;
    filter.GetDSP()->GetBypass(&bypass);
    return bypass;
}

class AudioFilterTest : public AudioSourceTest
{
protected:
    // Root mean square of the left channel over frames [from, to), full scale 1.
    static double LeftRms(const AudioKitTesting::WavContents& wav, int from, int to)
    {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
        {
            // Samples are 16-bit, so dividing by 32767 puts full scale at 1.
            const double v = Left(wav, i) / 32767.0;
            sum += v * v;
        }
        // The range must hold at least one frame, since its length is the divisor.
        return std::sqrt(sum / (to - from));
    }
    // Half amplitude, mono, at 44100 Hz; the default 22050 frames last half a second. GainOfSine
    // relies on the 0.5.
    AudioClip* Sine(double frequency, int frames = 22050)
    {
        return MakeClip(ToneBytes(AudioKitTesting::Tone{frequency, 0.5, 44100, 1, frames}), AudioKit::kTypeWAV);
    }
    // The gain a 0.5 sine came through with, measured past the filter's settling.
    double GainOfSine(int frames = 22050)
    {
        const AudioKitTesting::WavContents wav = ReadMix();
        // Skips the first 2205 frames (50 ms), where the filter is still settling, so frames must
        // be larger than that. A sine of peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354; a
        // measured RMS of 0.0177 would therefore be a gain of 0.05.
        return LeftRms(wav, 2205, frames) / (0.5 / std::sqrt(2.0));
    }
};
} // namespace

TEST_F(AudioFilterTest, ConsistencyCheckClampsEveryFieldToItsRange)
{
    StartManager();
    auto* chorus = Track(NewAudioObject<AudioChorusFilter>());
    // Each value set here lies outside its field's range, some below and some above, so both ends
    // are covered: the rate of 30 comes back as 20 and the delay of 0 as 0.1.
    chorus->m_DryMix = -1;
    chorus->m_WetMix3 = 2;
    chorus->m_Delay = 0;
    chorus->m_Rate = 30;
    chorus->m_Depth = 5;
    chorus->CheckConsistency();
    EXPECT_EQ(chorus->m_DryMix, 0.0f);
    EXPECT_EQ(chorus->m_WetMix3, 1.0f);
    EXPECT_EQ(chorus->m_Delay, 0.1f);
    EXPECT_EQ(chorus->m_Rate, 20.0f);
    EXPECT_EQ(chorus->m_Depth, 1.0f);

    // The echo delay is compared as a signed integer.
    struct DelayCase
    {
        std::uint32_t stored, checked;
    };
    // The last two values separate signed from unsigned comparison. 0x80000000 and 0xFFFFFFFF are
    // negative as signed integers and go to the lower bound 10; compared unsigned they would go to
    // 5000.
    for (const DelayCase c : {DelayCase{0, 10}, DelayCase{6000, 5000}, DelayCase{700, 700}, DelayCase{0x80000000u, 10},
                              DelayCase{0xFFFFFFFFu, 10}})
    {
        auto* echo = Track(NewAudioObject<AudioEchoFilter>());
        echo->m_Delay = c.stored;
        echo->CheckConsistency();
        EXPECT_EQ(echo->m_Delay, c.checked) << c.stored;
    }

    auto* reverb = Track(NewAudioObject<AudioReverbFilter>());
    // The default rolloff itself does not survive the check, so a newly made filter and a checked
    // one differ in this field even when nobody has set it.
    EXPECT_EQ(reverb->m_RoomRolloff, 10.0f); // loads as 10 ...
    reverb->m_LFReference = 50000;
    reverb->m_DecayTime = 0;
    reverb->m_ReflectionsDelay = 7; // not clamped
    reverb->CheckConsistency();
    EXPECT_EQ(reverb->m_RoomRolloff, 0.0f); // ... and becomes 0
    EXPECT_EQ(reverb->m_LFReference, 10000.0f);
    EXPECT_EQ(reverb->m_DecayTime, 0.1f);
    EXPECT_EQ(reverb->m_ReflectionsDelay, 7.0f);

    auto* highPass = Track(NewAudioObject<AudioHighPassFilter>());
    highPass->m_CutoffFrequency = 1;
    highPass->m_HighpassResonanceQ = 11;
    highPass->CheckConsistency();
    EXPECT_EQ(highPass->m_CutoffFrequency, 10.0f);
    EXPECT_EQ(highPass->m_HighpassResonanceQ, 10.0f);
}

TEST_F(AudioFilterTest, LowPassCurveGetsOneKeyFromTheClampedCutoffWhenEmpty)
{
    // A new low pass starts with an empty curve. CheckConsistency fills it with one key of value 1
    // - cutoff / 22000, and Reset does the same from the default cutoff.
    StartManager();
    auto* lowPass = Track(NewAudioObject<AudioLowPassFilter>());
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKeyCount(), 0);
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetPreInfinity(), 2);
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetPostInfinity(), 2);
    // The order shows in the key: from 22000 the value is 1 - 22000 / 22000 = 0, while the raw
    // 30000 would have given about -0.36.
    lowPass->m_CutoffFrequency = 30000; // clamped to 22000 first
    lowPass->CheckConsistency();
    ASSERT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKeyCount(), 1);
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKey(0).value, 0.0f);
    lowPass->m_CutoffFrequency = 100;
    lowPass->CheckConsistency(); // a curve with keys is kept
    // A key rebuilt from the cutoff of 100 would be about 0.995, so the unchanged 0 shows that the
    // old key stayed.
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKey(0).value, 0.0f);
    // Unlike the check, Reset replaces a curve that already has a key. With the cutoff back at
    // 5000 the value becomes 1 - 5000 / 22000, about 0.773.
    lowPass->Reset();
    ASSERT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKey(0).value, 1.0f - 5000.0f / 22000.0f);
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKey(0).time, 0.0f);
    EXPECT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKey(0).outSlope, 0.0f);
}

TEST_F(AudioFilterTest, StoredFormsAreTheBehaviourThenTheFieldsInOrder)
{
    StartManager();
    auto* listener = Track(NewAudioObject<AudioListener>());
    // A listener stores nothing beyond the behaviour part, so its bytes serve as the common prefix
    // of every filter's expected form.
    const Bytes behaviour = WriteObject(*listener);

    struct Case
    {
        const char* name;
        std::function<Object*()> make;
        std::function<void(Bytes&)> fields;
    };
    // The values are copied: an initializer list's array ends with the call.
    auto floats = [](std::initializer_list<float> list) {
        // The returned function owns its vector, so it can be called later, when the case loop
        // reaches it.
        return [values = std::vector<float>(list)](Bytes& b) {
            for (float f : values)
                FilterFloat(b, f);
        };
    };
    const Case cases[] = {
        {"chorus", [&] { return Track(NewAudioObject<AudioChorusFilter>()); },
         floats({0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f})},
        {"distortion", [&] { return Track(NewAudioObject<AudioDistortionFilter>()); }, floats({0.5f})},
        {"echo", [&] { return Track(NewAudioObject<AudioEchoFilter>()); },
         [](Bytes& b) {
             // The delay is stored as an integer, unlike the three floats after it; writing 500 as
             // a float would give different bytes.
             Le32(b, 500);
             for (float f : {0.5f, 1.0f, 1.0f})
                 FilterFloat(b, f);
         }},
        {"high-pass", [&] { return Track(NewAudioObject<AudioHighPassFilter>()); }, floats({5000.0f, 1.0f})},
        {"low-pass", [&] {
             auto* lowPass = Track(NewAudioObject<AudioLowPassFilter>());
             // Without Reset the curve would be empty and its key count would be stored as 0, so
             // there would be no key to compare.
             lowPass->Reset();
             return lowPass;
         },
         [](Bytes& b) {
             FilterFloat(b, 5000.0f);
             FilterFloat(b, 1.0f);
             Le32(b, 1); // one key: time, value, in and out slope
             for (float f : {0.0f, 1.0f - 5000.0f / 22000.0f, 0.0f, 0.0f})
                 FilterFloat(b, f);
             // The curve ends with its two infinity modes, both 2, as the getters report for a new
             // filter.
             Le32(b, 2);
             Le32(b, 2);
         }},
        {"reverb", [&] { return Track(NewAudioObject<AudioReverbFilter>()); },
         [](Bytes& b) {
             for (float f : {0.0f, 0.0f, 0.0f, 10.0f, 1.0f, 0.5f, -10000.0f, 0.0f, 0.04f, 100.0f, 100.0f, 5000.0f, 0.0f,
                             250.0f, 0.0f})
                 FilterFloat(b, f);
             // The preset is an integer after fifteen floats. Its default, 27, is not a row of the
             // preset table, so a new filter keeps its own fields.
             Le32(b, 27);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* filter = c.make();
        Bytes expected = behaviour;
        c.fields(expected);
        const Bytes written = WriteObject(*filter);
        EXPECT_EQ(written, expected);
        // And read back from exactly those bytes.
        Object* copy = Object::Produce(filter->GetClassIDVirtual(), 0, kMemBaseObject, kCreateObjectDefault);
        Track(copy);
        // The copy is read from the hand-built bytes, not from the filter's own output. Ending
        // exactly at their size shows that no field was missed or read twice, and writing the copy
        // again shows that each value went into its own place.
        const ReadResult read = ReadObject(*copy, expected);
        EXPECT_EQ(read.end, expected.size());
        EXPECT_FALSE(read.outOfBounds);
        EXPECT_EQ(WriteObject(*copy), expected);
    }

    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    Track(NewAudioObject<AudioLowPassFilter>())->VirtualTransfer(transfer);
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "AudioLowPassFilter");
    EXPECT_EQ(tree.m_Version, 3);
    // The curve is the last child, which matches its place at the end of the stored bytes.
    EXPECT_EQ(std::string(tree.m_Children.back().m_Type.c_str()), "AnimationCurve");
    TypeTree echoTree;
    TypeTreeTransfer echoTransfer(echoTree, kNoTransferInstructionFlags);
    Track(NewAudioObject<AudioEchoFilter>())->VirtualTransfer(echoTransfer);
    // The delay is the third child: two come before the filter's own first field. Its declared
    // type is unsigned although CheckConsistency compares it as signed.
    const TypeTree& delay = *std::next(echoTree.m_Children.begin(), 2);
    EXPECT_EQ(std::string(delay.m_Type.c_str()) + " " + delay.m_Name.c_str(), "unsigned int m_Delay");
}

TEST_F(AudioFilterTest, TheUnitTakesTheFieldsInParameterOrderAndBypassFollowsEnabled)
{
    StartManager();
    // The source has no clip because nothing is played here; it just supplies an active object to
    // hold the filters.
    Ruvov::GameObject* gameObject = MakeSource(nullptr)->GetGameObjectPtr();
    auto* echo = Add<AudioEchoFilter>(*gameObject);
    ASSERT_NE(echo->GetDSP(), nullptr); // made when enabled on an active object
    EXPECT_FALSE(UnitBypassed(*echo));
    echo->m_Delay = 300;
    echo->m_DecayRatio = 0.25f;
    echo->m_DryMix = 0.75f;
    echo->m_WetMix = 0.6f;
    // Setting the fields does not touch the unit; Update pushes them. The values are all
    // different, so two swapped parameters would be noticed.
    echo->Update();
    EXPECT_EQ(UnitParameter(*echo, 0), 300.0f);
    EXPECT_EQ(UnitParameter(*echo, 1), 0.25f);
    EXPECT_EQ(UnitParameter(*echo, 2), 0.0f); // the channel limit is never set
    EXPECT_EQ(UnitParameter(*echo, 3), 0.75f);
    EXPECT_EQ(UnitParameter(*echo, 4), 0.6f);

    echo->SetEnabled(false);
    EXPECT_TRUE(UnitBypassed(*echo)); // kept, bypassed
    // A unit made anew while the filter is disabled starts bypassed, with the kit's defaults.
    echo->ReleaseDSP();
    ASSERT_NE(echo->GetOrCreateDSP(), nullptr);
    EXPECT_TRUE(UnitBypassed(*echo));
    // 500 is the unit's own default. The field still holds 300, so this shows that a unit made
    // while disabled has not been given the fields yet.
    EXPECT_EQ(UnitParameter(*echo, 0), 500.0f);
    // Enabling both lifts the bypass and pushes the fields, with no Update in between, so the
    // delay goes from 500 to 300.
    echo->SetEnabled(true);
    EXPECT_FALSE(UnitBypassed(*echo));
    EXPECT_EQ(UnitParameter(*echo, 0), 300.0f);

    // A field that is not a number or lies outside the unit's range leaves the last good value.
    echo->m_DecayRatio = std::numeric_limits<float>::quiet_NaN();
    // 4.0 is refused, not clamped: the dry mix stays at the 0.75 pushed earlier. The refusal of
    // one parameter must not disturb the others.
    echo->m_DryMix = 4.0f;
    echo->Update();
    EXPECT_EQ(UnitParameter(*echo, 1), 0.25f);
    EXPECT_EQ(UnitParameter(*echo, 3), 0.75f);

    // Chorus: seven parameters in field order, the eighth (feedback) keeps the kit's 0.
    auto* chorus = Add<AudioChorusFilter>(*gameObject);
    chorus->m_Rate = 3.0f;
    chorus->m_Depth = 0.2f;
    chorus->Update();
    EXPECT_EQ(UnitParameter(*chorus, 5), 3.0f);
    EXPECT_EQ(UnitParameter(*chorus, 6), 0.2f);
    EXPECT_EQ(UnitParameter(*chorus, 7), 0.0f);
}

TEST_F(AudioFilterTest, WithoutASoundSystemNoUnitIsMade)
{
    // No manager has been started, so there is nothing to make a unit with. Update must accept the
    // missing unit, since a filter can exist before the sound system does.
    auto* distortion = Track(NewAudioObject<AudioDistortionFilter>());
    EXPECT_EQ(distortion->GetOrCreateDSP(), nullptr);
    distortion->Update(); // nothing to push to
}

TEST_F(AudioFilterTest, AReverbPresetOverridesTwelveFieldsAtEveryUpdate)
{
    StartManager();
    auto* reverb = Add<AudioReverbFilter>(*MakeSource(nullptr)->GetGameObjectPtr());
    // The dry level, rolloff and reflections delay are not among the overridden fields, so the
    // values given here must survive Update. The room is overridden, and its -7 must disappear.
    reverb->m_DryLevel = -300;
    reverb->m_RoomRolloff = -5;
    reverb->m_ReflectionsDelay = 0.05f;
    reverb->m_Room = -7;
    reverb->m_ReverbPreset = 1;
    reverb->Update();
    const AudioKit::ReverbProperties& row = GetReverbPreset(1);
    EXPECT_EQ(reverb->m_Room, float(row.room));
    EXPECT_EQ(reverb->m_RoomHF, -100.0f);
    EXPECT_EQ(reverb->m_DecayTime, 1.49f);
    EXPECT_EQ(reverb->m_ReflectionsLevel, -2602.0f);
    EXPECT_EQ(reverb->m_ReverbLevel, 200.0f);
    EXPECT_EQ(reverb->m_ReverbDelay, 0.011f);
    EXPECT_EQ(reverb->m_Zarezuruz, 100.0f);
    EXPECT_EQ(reverb->m_DryLevel, -300.0f);
    EXPECT_EQ(reverb->m_RoomRolloff, -5.0f);
    EXPECT_EQ(reverb->m_ReflectionsDelay, 0.05f);
    // The unit receives the mixture: the room from the preset row and the reflections delay from
    // the filter's own field.
    EXPECT_EQ(UnitParameter(*reverb, 1), -1000.0f);
    EXPECT_EQ(UnitParameter(*reverb, 6), 0.05f);
    // None of these is a row of the table, so Update leaves the fields alone. The marker -2222
    // matches no row's room, which is either -10000 or -1000.
    for (int preset : {27, 30, -1})
    {
        reverb->m_ReverbPreset = preset;
        reverb->m_Room = -2222;
        reverb->Update();
        EXPECT_EQ(reverb->m_Room, -2222.0f) << preset;
    }
}

TEST(ReverbPresetTable, RowsShareTheirFixedColumnsAndDifferWhereTheTableSays)
{
    for (int row = 0; row < kReverbPresetCount; ++row)
    {
        SCOPED_TRACE(row);
        const AudioKit::ReverbProperties& p = GetReverbPreset(row);
        EXPECT_EQ(p.instance, 0);
        // The environment runs one behind the row, from -1 in row 0 to 25 in row 26. Row 0 is also
        // the one whose room is -10000.
        EXPECT_EQ(p.environment, row - 1);
        EXPECT_EQ(p.roomLF, 0);
        EXPECT_EQ(p.decayLFRatio, 1.0f);
        EXPECT_EQ(p.hfReference, 5000.0f);
        EXPECT_EQ(p.lfReference, 250.0f);
        EXPECT_EQ(p.room, row == 0 ? -10000 : -1000);
        // Rows 23 and 25 have modulation values of their own, checked further down.
        if (row != 23 && row != 25)
        {
            EXPECT_EQ(p.modulationTime, 0.25f);
            EXPECT_EQ(p.modulationDepth, 0.0f);
        }
    }
    EXPECT_EQ(GetReverbPreset(0).flags, 831u);
    EXPECT_EQ(GetReverbPreset(23).modulationTime, 1.18f);
    EXPECT_EQ(GetReverbPreset(23).modulationDepth, 0.348f);
    EXPECT_EQ(GetReverbPreset(25).modulationDepth, 0.31f);
    EXPECT_EQ(GetReverbPreset(18).reflectionsDelay, 0.3f);
    EXPECT_EQ(GetReverbPreset(22).density, 60.0f);
    EXPECT_EQ(GetReverbPreset(26).flags, 31u);
    // Row 26 is the last valid one, so 27, the filter's default, falls just outside the table.
    EXPECT_FALSE(IsReverbPreset(27));
}

TEST_F(AudioFilterTest, ALowPassAt500HzOnTheSourceCutsHighTonesPassesLowOnesAndDisabledChangesNothing)
{
    struct Case
    {
        const char* name;
        double frequency;
        bool enabled;
        double minimumGain, maximumGain;
    };
    // 5 kHz lies a decade above the 500 Hz cutoff and must nearly vanish; 100 Hz lies well below
    // it and must pass almost whole. The disabled case uses the high tone, where a filter still at
    // work would show most clearly.
    const Case cases[] = {
        {"5 kHz", 5000.0, true, 0.0, 0.05},
        {"100 Hz", 100.0, true, 0.9, 1.05},
        {"5 kHz, filter disabled", 5000.0, false, 0.98, 1.02},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // GainOfSine measures from near the start of the mix, so each case needs a new fixture and
        // a mix of its own.
        TearDown();
        SetUp();
        StartManager();
        AudioSource* source = MakeSource(Sine(c.frequency));
        auto* lowPass = Add<AudioLowPassFilter>(*source->GetGameObjectPtr());
        lowPass->m_CutoffFrequency = 500.0f;
        lowPass->Update();
        // Disabled after Update, so the unit already has its 500 Hz cutoff and the bypass alone
        // must keep the tone whole.
        lowPass->SetEnabled(c.enabled);
        source->Play(0.0);
        Mix(22050);
        const double gain = GainOfSine();
        EXPECT_GE(gain, c.minimumGain);
        EXPECT_LE(gain, c.maximumGain);
    }
}

TEST_F(AudioFilterTest, AnEchoOnTheSourceRepeatsTheSoundAfterItsDelay)
{
    StartManager();
    AudioSource* source = MakeSource(ToneClip(441));
    auto* echo = Add<AudioEchoFilter>(*source->GetGameObjectPtr());
    // 50 ms at 44100 Hz is 2205 frames, far beyond the 441-frame clip, so the sound and its repeat
    // do not overlap.
    echo->m_Delay = 50; // 2205 frames
    echo->m_WetMix = 0.5f;
    echo->Update();
    source->Play(0.0);
    Mix(5000);
    const AudioKitTesting::WavContents wav = ReadMix();
    EXPECT_TRUE(FollowsTone(wav, 0, 0, 441, 1.0f));
    // The clip ends at frame 441, and the dead time up to the repeat must be exactly silent.
    EXPECT_EQ(Peak(wav, 450, 2205), 0.0f);
    // The first repeat comes at the wet mix of 0.5. The default decay ratio, also 0.5, is not
    // applied to it, or it would come back at 0.25.
    EXPECT_TRUE(FollowsTone(wav, 2205, 0, 441, 0.5f));
}

TEST_F(AudioFilterTest, ListenerFiltersActOnlyOnSourcesKeepingListenerEffects)
{
    for (const bool bypass : {false, true})
    {
        SCOPED_TRACE(bypass ? "bypasses listener effects" : "keeps listener effects");
        TearDown();
        SetUp();
        StartManager();
        Ruvov::GameObject* ear = MakeObject("Ear");
        Add<AudioListener>(*ear);
        auto* lowPass = Add<AudioLowPassFilter>(*ear); // joins "FX_IgnoreVol" when added
        lowPass->m_CutoffFrequency = 500.0f;
        lowPass->Update();
        AudioSource* source = MakeSource(Sine(5000.0));
        // Set before Play, so that the sound is routed by it from its first frame. The same filter
        // then either removes the 5 kHz tone or never meets it.
        source->m_BypassListenerEffects = bypass;
        source->Play(0.0);
        Mix(22050);
        const double gain = GainOfSine();
        if (bypass)
            EXPECT_NEAR(gain, 1.0, 0.02);
        else
            EXPECT_LT(gain, 0.05);
    }
}

TEST_F(AudioFilterTest, BypassEffectsRoutesAroundTheSourcesFilters)
{
    StartManager();
    AudioSource* source = MakeSource(Sine(5000.0));
    auto* lowPass = Add<AudioLowPassFilter>(*source->GetGameObjectPtr());
    lowPass->m_CutoffFrequency = 500.0f;
    lowPass->Update();
    source->m_BypassEffects = true;
    source->Play(0.0);
    // Starts as true, so the check below cannot pass unless GetActive really wrote false.
    bool active = true;
    lowPass->GetDSP()->GetActive(&active);
    EXPECT_FALSE(active);
    Mix(22050);
    EXPECT_NEAR(GainOfSine(), 1.0, 0.02);
}

TEST_F(AudioFilterTest, TheSourceDrivesTheLowPassCutoffByItsDistanceCurve)
{
    StartManager();
    Add<AudioListener>(*MakeObject("Ear"));
    // At 50 units with a maximum distance of 100, the curve is read at 0.5.
    AudioSource* source = MakeSource(ToneClip(44100, true), Vector3f(50, 0, 0));
    source->SetMaxDistance(100.0f);
    auto* lowPass = Add<AudioLowPassFilter>(*source->GetGameObjectPtr());
    ASSERT_EQ(lowPass->GetCustomLowpassLevelCurve().GetKeyCount(), 1);
    source->Play(0.0);
    source->Update();
    EXPECT_EQ(lowPass->m_CutoffFrequency, 5000.0f); // one key never drives the cutoff

    AnimationCurve curve;
    for (float t : {0.0f, 1.0f})
    {
        Keyframe key(t, t);
        // Flat tangents at (0, 0) and (1, 1) give an S-shaped curve that passes through 0.5
        // halfway: 3 * 0.25 - 2 * 0.125 = 0.5.
        key.inSlope = key.outSlope = 0.0f;
        curve.AddKey(key);
    }
    const_cast<AnimationCurve&>(lowPass->GetCustomLowpassLevelCurve()) = curve;
    source->Update();
    // A curve value of 0.5 lands midway between 10 and 22000: (10 + 22000) / 2 = 11005.
    EXPECT_FLOAT_EQ(lowPass->m_CutoffFrequency, 11005.0f);
    // The source's Update also passes the new cutoff on to the unit; the filter's own Update was
    // not called.
    EXPECT_FLOAT_EQ(UnitParameter(*lowPass, 0), 11005.0f);
}
