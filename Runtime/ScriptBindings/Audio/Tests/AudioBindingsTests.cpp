// The audio script classes over their natives: delayed play, one-shots on
// destroyed sources, the listener, PlayClipAtPoint and the camera record.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <unistd.h>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/DelayedCall.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Audio/AudioBindings.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Audio/AudioInternalCalls.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Audio/WebCamDevice.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
namespace S = DivivUvozev;

// Writes down what the clip's callbacks hand it.
class SampleFeeder : public System::Object
{
public:
    static inline std::vector<std::string> heard;
    void OnRead(Ref<System::Array> data) { heard.push_back("read " + std::to_string(data ? data->Length() : 0)); }
    void OnReadAgain(Ref<System::Array>) { heard.push_back("read again"); }
    void OnPosition(int32_t position) { heard.push_back("position " + std::to_string(position)); }
};

void StartAudioScripting()
{
    static bool started = [] {
        InstallAudioBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        S::RegisterAudioClasses();
        ScriptRuntime::ClassBuilder<SampleFeeder>(ScriptRuntime::CreateImage("AudioBindingsTests.dll"))
            .Name("AudioBindingsTests", "SampleFeeder")
            .Method<&SampleFeeder::OnRead>("OnRead")
            .Method<&SampleFeeder::OnReadAgain>("OnReadAgain")
            .Method<&SampleFeeder::OnPosition>("OnPosition");
        return true;
    }();
    (void)started;
}

template<class T> T* ProduceForAudio()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The script exception a call raises: its class name; empty when none.
template<class F> std::string RaisedBy(F&& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName();
    }
    return {};
}

// The live game object of that name, or null.
Ruvov::GameObject* FindNamedGameObject(const char* name)
{
    std::vector<Object*> found;
    Object::FindObjectsOfType(Ruvov::GameObject::kClassID, &found, false);
    for (Object* object : found)
        if (std::string(static_cast<Ruvov::GameObject*>(object)->GetName()) == name)
            return static_cast<Ruvov::GameObject*>(object);
    return nullptr;
}

// The life-cycle clock over the test's time manager, as the player installs it.
struct TimeManagerClock : FrameClock
{
    double GetCurTime() const override { return time->GetCurTime(); }
    int GetFrameCount() const override { return time->GetFrameCount(); }
    const TimeManager* time = nullptr;
};

class AudioBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartAudioScripting();
        auto* scripts = ProduceForAudio<MonoManager>();
        scripts->GetAssemblyNames() = {"DivivUvozev.dll"};
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        RegisterDefaultTagsAndLayers();
        SetManualTimeSinceStartup(100.0);
        time = ProduceForAudio<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        time->AwakeFromLoad(kDefaultAwakeFromLoad);
        clock.time = time;
        SetFrameClock(&clock);
        delayed = ProduceForAudio<DelayedCallManager>();
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, delayed);
        folder = std::filesystem::temp_directory_path() / ("audio-bindings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        wavPath = (folder / "mix.wav").string();
        AudioKit::HostAudioDriver driver;
        driver.wavPath = wavPath;
        AudioKit::SetHostAudioDrivers({driver});
        manager = ProduceForAudio<AudioManager>();
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        clip = ProduceForAudio<AudioClip>();
        clip->m_AudioData = AudioKitTesting::MakeToneFile(tone, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        clip->m_Type = AudioKit::kTypeWAV;
        clip->m_3D = false;
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : made)
            DestroyObjectHighLevel(gameObject);
        if (Ruvov::GameObject* oneShot = FindNamedGameObject("One shot audio"))
            DestroyObjectHighLevel(oneShot);
        DestroySingleObject(clip);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
        DestroySingleObject(delayed);
        SetFrameClock(nullptr);
        SetManagerPtrInContext(ManagerContext::kAudioManager, nullptr);
        DestroySingleObject(manager);
        AudioKit::SetHostAudioDrivers({});
        ClearManualTimeSinceStartup();
        std::filesystem::remove_all(folder);
    }
    Ref<S::AudioSource> MakeSource()
    {
        Ruvov::GameObject* gameObject = CreateGameObject("Source", {"Transform"});
        made.push_back(gameObject);
        std::string error;
        Object* source = AddComponent(*gameObject, ::AudioSource::kClassID, nullptr, &error);
        return ScriptingWrapperFor<S::AudioSource>(source);
    }
    Ref<S::AudioClip> ScriptClip() { return ScriptingWrapperFor<S::AudioClip>(clip); }
    void Mix(std::uint64_t samples) { ASSERT_EQ(manager->GetSoundSystem()->MixSamples(samples), AudioKit::kOK); }
    // The left channel's largest magnitude over frames [from, to), as a fraction of full scale.
    float Peak(int from, int to) const
    {
        const AudioKitTesting::WavContents wav = AudioKitTesting::ReadWav(wavPath);
        int peak = 0;
        for (int i = from; i < to && std::size_t(i) * 2 < wav.samples.size(); ++i)
            peak = std::max(peak, std::abs(int(wav.samples[std::size_t(i) * 2])));
        return float(peak) / 32767.0f;
    }

    const AudioKitTesting::Tone tone{1000.0, 0.8, 44100, 1, 44100};
    std::filesystem::path folder;
    std::string wavPath;
    TimeManager* time = nullptr;
    TimeManagerClock clock;
    DelayedCallManager* delayed = nullptr;
    AudioManager* manager = nullptr;
    AudioClip* clip = nullptr;
    std::vector<Ruvov::GameObject*> made;
};

constexpr const char* kDelayedPlayWarning =
    "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!";

int CountLines(const LogCapture& log, const char* text)
{
    int count = 0;
    for (const std::string& line : log.Lines())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}
} // namespace

TEST_F(AudioBindingsTest, PlayWithADelayWarnsOnceAndStartsThatManySamplesLater)
{
    const struct
    {
        std::uint64_t delay;
        int warnings;
    } cases[] = {{0, 0}, {44100, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delay);
        Ref<S::AudioSource> source = MakeSource();
        source->set_clip(ScriptClip());
        const int start = int(manager->GetDSPClock());
        LogCapture log;
        source->Play(c.delay);
        manager->Update();
        EXPECT_EQ(CountLines(log, kDelayedPlayWarning), c.warnings);
        EXPECT_TRUE(source->isPlaying());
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
    DestroyObjectHighLevel(made.back());
    made.pop_back();
    EXPECT_EQ(RaisedBy([&] { source->PlayOneShot(nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { source->PlayOneShot(ScriptClip()); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { source->Play(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { source->set_volume(0.5f); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { (void)source->isPlaying(); }), "System.NullReferenceException");
}

TEST_F(AudioBindingsTest, TheListenerSetsTheGlobalVolumeAndPause)
{
    Ref<S::AudioSource> source = MakeSource();
    source->PlayOneShot(ScriptClip(), 0.5f);
    S::AudioListener::set_volume(0.25f);
    EXPECT_EQ(S::AudioListener::volume(), 0.25f);
    Mix(1000);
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
        const int id = made->GetInstanceID();
        auto* source = made->QueryComponent<::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->GetVolume(), 1.0f);
        EXPECT_EQ(made->GetTransform()->GetPosition(), Vector3f(1, 2, 3));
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
    time->SetTime(100.0);
    delayed->Update(kRunAfterUpdate);
    EXPECT_EQ(FindNamedGameObject("One shot audio"), made);
}

TEST_F(AudioBindingsTest, TheClipsCallbacksRunTheirSubscribersInOrderAndNothingWithoutThem)
{
    Ref<S::AudioClip> script = ScriptClip();
    System::ArrayOf<float> data = System::ArrayOf<float>::New(4);
    SampleFeeder::heard.clear();
    script->InvokePCMReaderCallback_Internal(Ref<System::Array>(data.Get()));
    script->InvokePCMSetPositionCallback_Internal(7);
    EXPECT_TRUE(SampleFeeder::heard.empty());

    Ref<SampleFeeder> feeder = MakeRef<SampleFeeder>();
    using Reader = S::AudioClip::PCMReaderCallback;
    script->m_PCMReaderCallback = Reader::Combine(Reader::New<&SampleFeeder::OnRead>(feeder),
                                                  Reader::New<&SampleFeeder::OnReadAgain>(feeder));
    script->m_PCMSetPositionCallback = S::AudioClip::PCMSetPositionCallback::New<&SampleFeeder::OnPosition>(feeder);
    script->InvokePCMReaderCallback_Internal(Ref<System::Array>(data.Get()));
    script->InvokePCMSetPositionCallback_Internal(7);
    EXPECT_EQ(SampleFeeder::heard, (std::vector<std::string>{"read 4", "read again", "position 7"}));
    script->m_PCMReaderCallback = nullptr;
    script->m_PCMSetPositionCallback = nullptr;
}

TEST(WebCamDevice, FacesTheUserWhenBitZeroIsSet)
{
    for (const auto& [flags, front] : {std::pair{0, false}, {1, true}, {2, false}, {3, true}})
    {
        S::WebCamDevice device;
        device.m_Flags = flags;
        EXPECT_EQ(device.isFrontFacing(), front) << flags;
    }
}
