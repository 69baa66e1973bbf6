// The kit's sound paths beside their baselines: a one-shot of the cached
// last clip, and one alternating between two cached clips, against the
// engine source's own PlayOneShot; one player frame during a cross-fade
// against a frame with the music simply playing; and the per-frame polling
// of the music state; a frame with the music and eight effects against the
// music alone. A frame is stepped every 64 one-shots, outside the
// timing, so that finished one-shots are released the same way for both.
#include <benchmark/benchmark.h>

#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitSounds.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUSoundSourceSc.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
using DivivUvozev::AudioClip;
using System::String;

constexpr int kOneShotsPerFrame = 64;

// The booted test player on a bundle with an audio manager and three clips.
class SoundScene
{
public:
    SoundScene()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        if (!BuildSoundBundle(m_Content.Path(), m_Bundle.Path(),
                              {{"bell", {0.1f, 0.05}}, {"chime", {0.1f, 0.05}}, {"music", {0.2f, 1.0}}}))
            return;
        m_Booted = m_Player.BootBundle(m_Bundle.Path());
        if (m_Booted)
            ResetGameStatics();
    }
    ~SoundScene()
    {
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted; }
    void StepFrame() { m_Player.StepFrames(1); }
    static Ref<AudioClip> Clip(const char* name)
    {
        return DivivUvozev::Resources::Load<AudioClip>(String::New(std::string("Sounds/") + name));
    }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};

template <class Body>
void InSoundScene(benchmark::State& state, Body body)
{
    SoundScene scene;
    if (!scene.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    body(scene);
}

// Runs playOne for every iteration, stepping a frame untimed every
// kOneShotsPerFrame calls.
template <class Play>
void RunOneShots(benchmark::State& state, SoundScene& scene, Play playOne)
{
    int sinceFrame = 0;
    for (auto _ : state)
    {
        playOne();
        if (++sinceFrame == kOneShotsPerFrame)
        {
            state.PauseTiming();
            scene.StepFrame();
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
}

void BM_SoundSourcePlayOneShotCached(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene& scene) {
        Ref<String> bell = String::New("bell");
        ZQUSoundSourceSc::PlayOneShot(bell);
        RunOneShots(state, scene, [&] { ZQUSoundSourceSc::PlayOneShot(bell); });
    });
}
BENCHMARK(BM_SoundSourcePlayOneShotCached);

void BM_SoundSourcePlayOneShotAlternating(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene& scene) {
        const Ref<String> names[] = {String::New("bell"), String::New("chime")};
        for (const Ref<String>& name : names)
            ZQUSoundSourceSc::PlayOneShot(name);
        int next = 0;
        RunOneShots(state, scene, [&] { ZQUSoundSourceSc::PlayOneShot(names[next ^= 1]); });
    });
}
BENCHMARK(BM_SoundSourcePlayOneShotAlternating);

// The baseline: the engine source's PlayOneShot with the clip in hand.
void BM_AudioSourcePlayOneShot(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene& scene) {
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(String::New("Baseline"));
        Ref<DivivUvozev::AudioSource> source = holder->AddComponent<DivivUvozev::AudioSource>();
        Ref<AudioClip> bell = SoundScene::Clip("bell");
        RunOneShots(state, scene, [&] { source->PlayOneShot(bell); });
    });
}
BENCHMARK(BM_AudioSourcePlayOneShot);

// One frame while a two-second cross-fade runs; every 100 frames, untimed,
// the fade starts again towards the other clip.
void BM_FrameDuringCrossFade(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene& scene) {
        Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
        const Ref<AudioClip> clips[] = {SoundScene::Clip("music"), SoundScene::Clip("chime")};
        music->Play(clips[0], true);
        scene.StepFrame();
        int frame = 0, target = 0;
        for (auto _ : state)
        {
            if (frame++ % 100 == 0)
            {
                state.PauseTiming();
                music->PlayCrossFade(clips[target ^= 1], 2.0f, true);
                state.ResumeTiming();
            }
            scene.StepFrame();
        }
    });
}
BENCHMARK(BM_FrameDuringCrossFade)->Unit(benchmark::kMicrosecond);

// The baseline: one frame with the music playing and nothing fading.
void BM_FrameWithMusicPlaying(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene& scene) {
        ZQUBgMusicMng::Instance()->Play(SoundScene::Clip("music"), true);
        for (auto _ : state)
            scene.StepFrame();
    });
}
BENCHMARK(BM_FrameWithMusicPlaying)->Unit(benchmark::kMicrosecond);

// A playing classroom's busiest sound: the music and eight effects at once
// (copying, steps, grades ...), each on a source of its own, looping so that
// all eight sound in every frame. Against the frame with the music alone.
void BM_FrameWithMusicAndEightEffects(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene& scene) {
        ZQUBgMusicMng::Instance()->Play(SoundScene::Clip("music"), true);
        Ref<DivivUvozev::GameObject> effects = DivivUvozev::GameObject::New(String::New("Effects"));
        for (int i = 0; i < 8; ++i)
        {
            Ref<DivivUvozev::AudioSource> source = effects->AddComponent<DivivUvozev::AudioSource>();
            source->set_clip(SoundScene::Clip(i % 2 == 0 ? "bell" : "chime"));
            source->set_loop(true);
            source->Play();
        }
        for (auto _ : state)
            scene.StepFrame();
    });
}
BENCHMARK(BM_FrameWithMusicAndEightEffects)->Unit(benchmark::kMicrosecond);

// What a screen asks the music manager each frame.
void BM_MusicPolling(benchmark::State& state)
{
    InSoundScene(state, [&](SoundScene&) {
        Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
        Ref<AudioClip> clip = SoundScene::Clip("music");
        music->Play(clip, true);
        for (auto _ : state)
        {
            benchmark::DoNotOptimize(ZQUBgMusicMng::Instance()->IsPlaying());
            benchmark::DoNotOptimize(music->IsPlayingClip(clip));
        }
    });
}
BENCHMARK(BM_MusicPolling);
} // namespace
