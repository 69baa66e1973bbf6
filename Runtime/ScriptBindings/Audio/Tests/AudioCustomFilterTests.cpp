// Script audio filters: "OnAudioFilterRead" on the mixer thread, heard
// through the WAV output, with bypass, exceptions, direct play and teardown.
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Audio/Tests/AudioScriptTestSupport.h"

#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Mono/MonoBehaviour.h"

#include <atomic>
#include <cmath>
#include <limits>

using namespace AudioScriptTesting;

namespace
{
// What the filter script does with each block.
enum class FilterAction
{
    Nothing,
    Zeros,
    Throw,
    NotANumber,
    Constant, // writes 0.25 everywhere
};

struct FilterRecord
{
    static inline std::atomic<FilterAction> action{FilterAction::Nothing};
    static inline std::atomic<int> blocks{0};
    static inline std::atomic<int> length{0};
    static inline std::atomic<int> channels{0};
    static void Reset()
    {
        action = FilterAction::Nothing;
        blocks = length = channels = 0;
    }
};

class FilterScript : public DivivUvozev::MonoBehaviour
{
public:
    void OnAudioFilterRead(System::ArrayOf<float> data, int channelCount)
    {
        ++FilterRecord::blocks;
        FilterRecord::length = data.Count();
        FilterRecord::channels = channelCount;
        switch (FilterRecord::action.load())
        {
        case FilterAction::Nothing: break;
        case FilterAction::Zeros:
            for (float& sample : data)
                sample = 0.0f;
            break;
        case FilterAction::Throw: ScriptRuntime::Raise<System::InvalidOperationException>("filter failed");
        case FilterAction::NotANumber:
            for (float& sample : data)
                sample = std::numeric_limits<float>::quiet_NaN();
            break;
        case FilterAction::Constant:
            for (float& sample : data)
                sample = 0.25f;
            break;
        }
    }
};

class AudioCustomFilterTest : public AudioBindingsTest
{
protected:
    void SetUp() override
    {
        AudioBindingsTest::SetUp();
        InstallAudioModule();
        FilterRecord::Reset();
    }
    // A source on an object that also carries the filter script.
    ::AudioSource* MakeEngineSource()
    {
        Ruvov::GameObject* gameObject = CreateGameObject("Source", {"Transform"});
        made.push_back(gameObject);
        std::string error;
        return static_cast<::AudioSource*>(AddComponent(*gameObject, ::AudioSource::kClassID, nullptr, &error));
    }
    ::AudioSource* MakeFilteredSource(bool withClip)
    {
        ::AudioSource* source = MakeEngineSource();
        if (withClip)
            source->SetAudioClip(clip);
        behaviour = static_cast<::MonoBehaviour*>(Object::Produce(::MonoBehaviour::kClassID, 0, kMemBaseObject,
                                                                  kCreateObjectDefault));
        behaviour->SetClass(ScriptRuntime::ClassOf<FilterScript>());
        source->GetGameObjectPtr()->AttachComponent(*behaviour);
        return source;
    }
    AudioKit::DSP* FilterUnit() const
    {
        auto* filter = static_cast<AudioCustomFilter*>(behaviour->GetAudioCustomFilter());
        return filter != nullptr ? filter->GetDSP() : nullptr;
    }
    // Frames [from, to) of the left output against the tone from its start.
    double LeftError(int from, int to) const
    {
        const AudioKitTesting::WavContents wav = AudioKitTesting::ReadWav(wavPath);
        double worst = 0.0;
        for (int i = from; i < to; ++i)
            worst = std::max(worst, std::fabs(wav.samples[std::size_t(2 * i)] -
                                              AudioKitTesting::ToneValue(tone, i) * 32767.0));
        return worst;
    }

    ::MonoBehaviour* behaviour = nullptr;
};
} // namespace

void AudioScriptTesting::RegisterAudioTestScripts()
{
    ScriptRuntime::ClassBuilder<FilterScript>(ScriptRuntime::CreateImage("AudioFilterTests.dll"))
        .Name("AudioFilterTests", "FilterScript")
        .Base<S::MonoBehaviour>()
        .Method<&FilterScript::OnAudioFilterRead>("OnAudioFilterRead");
}

TEST_F(AudioCustomFilterTest, TheScriptSeesEachBlockAndWhatItLeavesIsHeard)
{
    struct Case
    {
        const char* name;
        FilterAction action;
        bool unchanged; // else silent
    };
    const Case cases[] = {
        {"does nothing", FilterAction::Nothing, true},
        {"writes zeros", FilterAction::Zeros, false},
        {"writes NaN", FilterAction::NotANumber, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ::AudioSource* source = MakeFilteredSource(true);
        ASSERT_NE(FilterUnit(), nullptr);
        FilterRecord::action = c.action;
        source->Play(0.0);
        Mix(2048);
        EXPECT_EQ(FilterRecord::blocks, 2);
        EXPECT_EQ(FilterRecord::length, 2048); // 1024 stereo frames
        EXPECT_EQ(FilterRecord::channels, 2);
        if (c.unchanged)
            EXPECT_LE(LeftError(0, 2048), 2.0); // two 16-bit roundings
        else
            EXPECT_EQ(Peak(0, 2048), 0.0f);
    }
}

TEST_F(AudioCustomFilterTest, AnExceptionIsLoggedForEveryBlockAndLeavesThatBlockAsTheKitHadIt)
{
    ::AudioSource* source = MakeFilteredSource(true);
    FilterRecord::action = FilterAction::Throw;
    LogCapture log;
    source->Play(0.0);
    Mix(3 * 1024);
    EXPECT_EQ(CountLines(log, "filter failed"), 3);
    EXPECT_LE(LeftError(0, 3 * 1024), 2.0); // two 16-bit roundings
}

TEST_F(AudioCustomFilterTest, DisablingBypassesTheSameUnitAndEnablingResumesIt)
{
    ::AudioSource* source = MakeFilteredSource(true);
    AudioKit::DSP* unit = FilterUnit();
    ASSERT_NE(unit, nullptr);
    FilterRecord::action = FilterAction::Zeros;
    source->Play(0.0);
    behaviour->SetEnabled(false);
    Mix(1024);
    EXPECT_EQ(FilterRecord::blocks, 0);
    behaviour->SetEnabled(true);
    EXPECT_EQ(FilterUnit(), unit);
    Mix(1024);
    EXPECT_EQ(FilterRecord::blocks, 1);
    EXPECT_LE(LeftError(0, 1024), 2.0); // two 16-bit roundings
    EXPECT_EQ(Peak(1024, 2048), 0.0f);
}

TEST_F(AudioCustomFilterTest, AClipLessSourcePlaysTheFilterAndDestroyingTheBehaviourStopsItFirst)
{
    ::AudioSource* source = MakeFilteredSource(false);
    FilterRecord::action = FilterAction::Constant;
    source->Play(0.0);
    ASSERT_TRUE(source->IsPlaying());
    auto* filter = static_cast<AudioCustomFilter*>(behaviour->GetAudioCustomFilter());
    EXPECT_EQ(filter->GetPlayingSource(), source);
    Mix(1024);
    EXPECT_NEAR(Peak(0, 1024), 0.25f, 0.001f);
    DestroyObjectHighLevel(behaviour);
    EXPECT_FALSE(source->IsPlaying());
    Mix(1024);
    EXPECT_EQ(Peak(1024, 2048), 0.0f);
}

TEST_F(AudioCustomFilterTest, OnlyCustomFiltersPlayWithoutAClip)
{
    ::AudioSource* source = MakeEngineSource();
    LogCapture log;
    source->Play(0.0); // no filter at all: silently nothing
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AudioCustomFilterTest, ARestartOfTheSoundSystemGivesTheBehaviourANewUnit)
{
    MakeFilteredSource(true);
    ASSERT_NE(FilterUnit(), nullptr);
    manager->ReinitializeSoundSystem();
    ASSERT_NE(FilterUnit(), nullptr);
    bool bypass = true;
    FilterUnit()->GetBypass(&bypass);
    EXPECT_FALSE(bypass); // enabled behaviour: not bypassed
}
