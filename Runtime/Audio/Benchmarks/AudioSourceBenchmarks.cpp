// A frame's audio update with 16 playing 3D sources mixing 1/30 s, beside
// the kit mixing the same channels with no source update; the rolloff
// callback beside EvaluateRolloff called directly.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/AudioKit/Testing/ToneFiles.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Time/TimeClasses.h"

namespace
{
constexpr int kSources = 16;
// 1470 samples; 44100 divides by 30 without remainder, so the integer division loses nothing.
constexpr std::uint64_t kFrameSamples = 44100 / 30;

template<class T> T* ProduceForBench()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The manager on the no-sound output, a listener and 16 looping 3D sources around it.
struct AudioScene
{
    AudioScene()
    {
        // The static's initializer runs once per process, so building a second AudioScene would
        // not start the object environment again.
        static bool started = [] {
            ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetAudioClassImplementations()});
            StartObjectTestEnvironment(startup);
            return true;
        }();
        (void)started;
        SetManualTimeSinceStartup(100.0);
        manager = ProduceForBench<AudioManager>();
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        clip = ProduceForBench<AudioClip>();
        // One second of a mono 440 Hz tone: 44100 frames at 44100 Hz. Data, type and 3D flag are
        // filled in before AwakeFromLoad, which makes the sound from them.
        clip->m_AudioData = AudioKitTesting::MakeToneFile(AudioKitTesting::Tone{440.0, 0.1, 44100, 1, 44100},
                                                          SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        clip->m_Type = AudioKit::kTypeWAV;
        clip->m_3D = true;
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        std::string error;
        Ruvov::GameObject* ear = CreateGameObject("Listener", {"Transform"});
        AddComponent(*ear, AudioListener::kClassID, nullptr, &error);
        for (int i = 0; i < kSources; ++i)
        {
            Ruvov::GameObject* gameObject = CreateGameObject("Source", {"Transform"});
            // The sources stand at x = 1 to 16, so no two share a position.
            gameObject->GetTransform()->SetPosition(Vector3f(float(i + 1), 0, 0));
            auto* source = static_cast<AudioSource*>(AddComponent(*gameObject, AudioSource::kClassID, nullptr, &error));
            source->SetAudioClip(clip);
            // A timed iteration mixes 1470 samples, so 30 of them use up the one-second clip.
            // Without looping the channels would end and later iterations would measure silence.
            source->SetLoop(true);
            source->Play(0.0);
            sources.push_back(source);
        }
        // One update runs ahead of the timed loops, so the work of the first update after Play is
        // not measured.
        manager->Update();
    }

    AudioManager* manager = nullptr;
    AudioClip* clip = nullptr;
    std::vector<AudioSource*> sources;
};

// Built on the first call and shared by the four benchmarks, which call it before their timed
// loops so that set-up stays out of the result. State carries over: a benchmark finds the channels
// where the one before left them.
AudioScene& Scene()
{
    static AudioScene scene;
    return scene;
}

// The sources' update (3D attributes, curves) and the mix of one 30 Hz frame.
void BM_AudioFrameUpdate16Sources(benchmark::State& state)
{
    AudioScene& scene = Scene();
    for (auto _ : state)
    {
        scene.manager->Update();
        scene.manager->GetSoundSystem()->MixSamples(kFrameSamples);
    }
}
BENCHMARK(BM_AudioFrameUpdate16Sources)->Unit(benchmark::kMicrosecond);

// Baseline: the kit mixing the same channels, with no source update.
void BM_KitMixOnly16Sources(benchmark::State& state)
{
    AudioScene& scene = Scene();
    for (auto _ : state)
        scene.manager->GetSoundSystem()->MixSamples(kFrameSamples);
}
BENCHMARK(BM_KitMixOnly16Sources)->Unit(benchmark::kMicrosecond);

void BM_RolloffCallback(benchmark::State& state)
{
    AudioScene& scene = Scene();
    // The channel is fetched once, outside the loop, so that the timing covers the callback and
    // not GetChannel.
    const AudioKit::Channel channel = scene.sources[3]->GetChannel();
    float distance = 1.0f;
    for (auto _ : state)
    {
        // Steps by 0.5 up to 100 and then returns to 1, a cycle of 199 distances starting at 1.5,
        // so that consecutive calls differ in their argument.
        distance = distance < 100.0f ? distance + 0.5f : 1.0f;
        benchmark::DoNotOptimize(AudioSourceRolloffCallback(channel, distance));
    }
}
BENCHMARK(BM_RolloffCallback);

// Baseline: the source's rolloff called directly.
void BM_EvaluateRolloffDirect(benchmark::State& state)
{
    AudioScene& scene = Scene();
    // The same source and the same run of distances as BM_RolloffCallback, so the gap between the
    // two times is what the callback adds to the evaluation.
    const AudioSource* source = scene.sources[3];
    float distance = 1.0f;
    for (auto _ : state)
    {
        distance = distance < 100.0f ? distance + 0.5f : 1.0f;
        benchmark::DoNotOptimize(source->EvaluateRolloff(distance));
    }
}
BENCHMARK(BM_EvaluateRolloffDirect);
} // namespace
