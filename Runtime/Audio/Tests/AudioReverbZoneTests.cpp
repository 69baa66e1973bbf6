// Reverb zones: defaults and clamps, the stored form, the record handed to
// the kit, activation and restart, and a zone heard by the listener's place.
#include "Runtime/Audio/Tests/AudioSourceTestSupport.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/ReverbPresetTable.h"

#include <bit>

namespace
{
// Writes the float's exact bit pattern, so the comparison with the stored bytes needs no
// tolerance.
void ZoneFloat(Bytes& b, float value) { Le32(b, std::bit_cast<std::uint32_t>(value)); }

class AudioReverbZoneTest : public AudioSourceTest
{
protected:
    // Needs a started manager. The object is recorded by MakeObject, so TearDown destroys the zone
    // along with it.
    AudioReverbZone* MakeZone(Vector3f position = {0, 0, 0})
    {
        return Add<AudioReverbZone>(*MakeObject("Zone", position));
    }
    // Root mean square of the left channel over frames [from, to), as a fraction of full scale.
    // The caller must pass to > from and have mixed at least `to` frames, since neither is checked
    // here. A result of exactly 0.0 means that each sample in the window is zero.
    static double TailRms(const AudioKitTesting::WavContents& wav, int from, int to)
    {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
        {
            const double v = Left(wav, i) / 32767.0;
            sum += v * v;
        }
        return std::sqrt(sum / (to - from));
    }
};
} // namespace

TEST_F(AudioReverbZoneTest, ANewZoneHoldsPresetOneAndTheChecksClampInTableOrder)
{
    StartManager();
    auto* zone = Track(NewAudioObject<AudioReverbZone>());
    // The defaults are compared with the table row itself, so an edit to the table does not break
    // this test.
    const AudioKit::ReverbProperties& row = GetReverbPreset(1);
    EXPECT_EQ(zone->m_MinDistance, 10.0f);
    EXPECT_EQ(zone->m_MaxDistance, 15.0f);
    EXPECT_EQ(zone->m_ReverbPreset, 1);
    EXPECT_EQ(zone->m_Room, row.room);
    EXPECT_EQ(zone->m_RoomHF, row.roomHF);
    EXPECT_EQ(zone->m_DecayTime, row.decayTime);
    EXPECT_EQ(zone->m_Reflections, row.reflections);
    EXPECT_EQ(zone->m_ReflectionsDelay, row.reflectionsDelay);
    EXPECT_EQ(zone->m_RoomRolloffFactor, 0.0f);

    struct Case
    {
        float minimum, maximum;
        float checkedMinimum, checkedMaximum;
    };
    // The minimum is clamped to 0 first, and the maximum is then raised to the clamped minimum.
    // {-5, -7} shows the order: the minimum becomes 0, then -7 is raised to 0. The other way
    // round, -7 would be raised only to -5 and end up below the minimum.
    for (const Case c : {Case{-5, 3, 0, 3}, Case{8, 3, 8, 8}, Case{-5, -7, 0, 0}})
    {
        zone->m_MinDistance = c.minimum;
        zone->m_MaxDistance = c.maximum;
        zone->CheckConsistency();
        EXPECT_EQ(zone->m_MinDistance, c.checkedMinimum);
        EXPECT_EQ(zone->m_MaxDistance, c.checkedMaximum);
    }
    // Each value lies beyond one limit: room above 0, the high reference below 1000, the low
    // reference above 1000.
    zone->m_Room = 5;
    zone->m_HFReference = 10;
    zone->m_LFReference = 5000;
    zone->m_RoomRolloffFactor = 5;
    zone->CheckConsistency();
    EXPECT_EQ(zone->m_Room, 0);
    EXPECT_EQ(zone->m_HFReference, 1000.0f);
    EXPECT_EQ(zone->m_LFReference, 1000.0f);
    EXPECT_EQ(zone->m_RoomRolloffFactor, 5.0f); // survives the check ...
    zone->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(zone->m_RoomRolloffFactor, 0.0f); // ... not the wake-up
}

TEST_F(AudioReverbZoneTest, StoredFormIsTheBehaviourThenSeventeenFourByteFields)
{
    StartManager();
    // The listener serves as a sample of the behaviour's own bytes. This works only as long as a
    // listener stores no fields of its own.
    const Bytes behaviour = WriteObject(*Track(NewAudioObject<AudioListener>()));
    auto* zone = Track(NewAudioObject<AudioReverbZone>());
    Bytes expected = behaviour;
    // From here on the order of the calls is the stored order. Seventeen fields of four bytes add
    // 68 bytes to the behaviour's part.
    ZoneFloat(expected, 10.0f);
    ZoneFloat(expected, 15.0f);
    Le32(expected, 1);
    // Negative integers are stored in two's complement: -1000 becomes 4294966296.
    Le32(expected, std::uint32_t(-1000));
    Le32(expected, std::uint32_t(-100));
    ZoneFloat(expected, 1.49f);
    ZoneFloat(expected, 0.83f);
    Le32(expected, std::uint32_t(-2602));
    ZoneFloat(expected, 0.007f);
    Le32(expected, 200);
    ZoneFloat(expected, 0.011f);
    ZoneFloat(expected, 5000.0f);
    ZoneFloat(expected, 0.0f);
    ZoneFloat(expected, 100.0f);
    ZoneFloat(expected, 100.0f);
    ZoneFloat(expected, 250.0f);
    Le32(expected, 0);
    EXPECT_EQ(WriteObject(*zone), expected);
    auto* copy = Track(NewAudioObject<AudioReverbZone>());
    // Moved off the default, because a fresh zone already holds preset 1 and the last check would
    // pass even if nothing were read.
    copy->m_ReverbPreset = 5;
    const ReadResult read = ReadObject(*copy, expected);
    // The reader must stop exactly at the end, with no field left over.
    EXPECT_EQ(read.end, expected.size());
    EXPECT_EQ(copy->m_ReverbPreset, 1);
}

TEST_F(AudioReverbZoneTest, TheKitGetsAPresetRowOrTheUserRecordFromTheFields)
{
    StartManager();
    AudioReverbZone* zone = MakeZone({1, 2, 3});
    // Adding the component is enough to create the kit's reverb; no explicit update has been made
    // yet.
    ASSERT_NE(zone->GetReverb(), nullptr);
    AudioKit::ReverbProperties sent;
    ASSERT_EQ(zone->GetReverb()->GetProperties(&sent), AudioKit::kOK);
    EXPECT_EQ(sent.environment, 0); // row 1
    EXPECT_EQ(sent.flags, 63u);

    // Preset 27 selects the record built from the zone's own fields instead of a table row.
    zone->m_ReverbPreset = 27;
    zone->m_Room = -500;
    zone->m_Reverb = 900;
    zone->m_DecayTime = 3.0f;
    zone->m_RoomRolloffFactor = 4.0f;
    // Writing the fields changes nothing in the kit until this call sends the record.
    zone->UpdateReverb();
    ASSERT_EQ(zone->GetReverb()->GetProperties(&sent), AudioKit::kOK);
    // Instance, environment, diffusion, the low decay ratio, the modulation values and the flags
    // were not set above; the user record supplies them.
    EXPECT_EQ(sent.instance, 0);
    EXPECT_EQ(sent.environment, -1);
    EXPECT_EQ(sent.environmentDiffusion, 1.0f);
    EXPECT_EQ(sent.room, -500);
    EXPECT_EQ(sent.reverb, 900);
    EXPECT_EQ(sent.decayTime, 3.0f);
    EXPECT_EQ(sent.decayLFRatio, 1.0f);
    EXPECT_EQ(sent.modulationTime, 0.25f);
    EXPECT_EQ(sent.modulationDepth, 0.0f);
    EXPECT_EQ(sent.flags, 831u);

    // Preset 0 turns the reverb off while the zone stays active.
    zone->m_ReverbPreset = 0;
    // Off shows as a room level of -10000, unlike SetEnabled(false), which makes GetActive answer
    // false.
    zone->UpdateReverb();
    ASSERT_EQ(zone->GetReverb()->GetProperties(&sent), AudioKit::kOK);
    EXPECT_EQ(sent.room, -10000);
    bool active = false;
    zone->GetReverb()->GetActive(&active);
    EXPECT_TRUE(active);
}

TEST_F(AudioReverbZoneTest, EnablingListsAndActivatesDisablingDeactivatesAndARestartMakesANewReverb)
{
    StartManager();
    AudioReverbZone* zone = MakeZone();
    // Kept to prove below that disabling and enabling reuse this object instead of making another.
    AudioKit::Reverb3D* first = zone->GetReverb();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(zone->m_Node.GetList() == &manager->GetAudioReverbZones());
    zone->SetEnabled(false);
    // Starts as the opposite of the expected answer, so the check fails if GetActive writes
    // nothing.
    bool active = true;
    first->GetActive(&active);
    EXPECT_FALSE(active);
    EXPECT_FALSE(zone->m_Node.IsInList());
    zone->SetEnabled(true);
    EXPECT_EQ(zone->GetReverb(), first); // the same object again
    first->GetActive(&active);
    EXPECT_TRUE(active);

    // Moving the zone reaches the kit at the next frame's audio update; properties do not.
    zone->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(4, 5, 6));
    // Changed without UpdateReverb on purpose. The frame update below must carry the position over
    // and leave these two behind.
    zone->m_Room = -4321;
    zone->m_ReverbPreset = 27;
    manager->Update();
    AudioKit::Vector position;
    float minimum = 0, maximum = 0;
    zone->GetReverb()->Get3DAttributes(&position, &minimum, &maximum);
    EXPECT_EQ(position.x, 4.0f);
    EXPECT_EQ(position.z, 6.0f);
    EXPECT_EQ(maximum, 15.0f);
    AudioKit::ReverbProperties sent;
    zone->GetReverb()->GetProperties(&sent);
    // Still the room of row 1, although the fields now say preset 27 and -4321.
    EXPECT_EQ(sent.room, -1000);

    // The restart replaces the sound system, so `first` must not be used from here on and the
    // reverb is fetched from the zone again.
    manager->ReinitializeSoundSystem();
    ASSERT_NE(zone->GetReverb(), nullptr);
    zone->GetReverb()->GetProperties(&sent);
    EXPECT_EQ(sent.room, -4321); // re-activated with the current fields
    zone->GetReverb()->Get3DAttributes(&position, nullptr, nullptr);
    EXPECT_EQ(position.y, 5.0f);
}

TEST_F(AudioReverbZoneTest, TheZoneIsHeardOnlyWhileTheListenerIsInsideIt)
{
    for (const float listenerX : {0.0f, 30.0f})
    {
        SCOPED_TRACE(listenerX);
        // The framework has already run SetUp once, so each pass first closes the previous one and
        // then opens its own. Without this the second pass would still contain the first one's
        // zone and listener.
        TearDown();
        SetUp();
        StartManager();
        Ruvov::GameObject* ear = MakeObject("Ear", {listenerX, 0, 0});
        auto* listener = Add<AudioListener>(*ear);
        AudioReverbZone* zone = MakeZone();
        zone->m_ReverbPreset = 26; // a long tail
        // At 0 the listener is within the minimum of 5; at 30 it is well past the maximum of 10.
        zone->m_MinDistance = 5.0f;
        zone->m_MaxDistance = 10.0f;
        zone->UpdateReverb();
        // Takes the listener's place from its transform before anything is mixed.
        listener->DoUpdate();
        // The clip is not 3D, so the listener's distance does not change the dry sound and only
        // the zone can make the two passes differ.
        AudioSource* source = MakeSource(ToneClip(4410));
        source->Play(0.0);
        Mix(4410 + 22050);
        // The clip ends at frame 4410. Starting 2205 frames (50 ms) later leaves the dry tone out,
        // so whatever is measured is reverb.
        const double tail = TailRms(ReadMix(), 4410 + 2205, 4410 + 22050);
        if (listenerX == 0.0f)
            EXPECT_GT(tail, 0.001);
        else
            EXPECT_EQ(tail, 0.0);
    }
}

TEST_F(AudioReverbZoneTest, ASourceBypassingReverbZonesIsNotReverberated)
{
    StartManager();
    Add<AudioListener>(*MakeObject("Ear"))->DoUpdate();
    // Zone and listener both sit at the origin, so the zone would be heard if the source did not
    // bypass it.
    AudioReverbZone* zone = MakeZone();
    zone->m_ReverbPreset = 26;
    zone->UpdateReverb();
    AudioSource* source = MakeSource(ToneClip(4410));
    source->m_BypassReverbZones = true;
    source->Play(0.0);
    Mix(4410 + 22050);
    // Exactly zero is expected: once the 4410 frames of the tone are over, nothing may follow.
    EXPECT_EQ(TailRms(ReadMix(), 4410 + 100, 4410 + 22050), 0.0);
}
