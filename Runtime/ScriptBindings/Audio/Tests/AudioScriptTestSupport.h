#pragma once
// The audio script classes over a fresh audio manager writing to a WAV file,
// with the time, delayed-call and script managers a scene has; script
// classes of the audio tests register once.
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

namespace AudioScriptTesting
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

// The test programs' own script classes (AudioCustomFilterTests.cpp).
void RegisterAudioTestScripts();

inline void StartAudioScripting()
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
        RegisterAudioTestScripts();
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
inline Ruvov::GameObject* FindNamedGameObject(const char* name)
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
        made.clear();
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

inline int CountLines(const LogCapture& log, const char* text)
{
    int count = 0;
    for (const std::string& line : log.Lines())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}
} // namespace AudioScriptTesting
