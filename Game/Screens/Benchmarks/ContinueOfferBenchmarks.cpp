// One player frame with the grown pause popup, a running video countdown
// (its halves turning and its number rewritten), the excuse bar with its
// breathing button and the excuse counter text, beside one frame of the same
// player with an empty scene. The difference is what the offer adds to a
// level's frame.
#include <benchmark/benchmark.h>

#include "Game/Kit/Testing/KitScene.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/ExcusesMng.h"
#include "Game/Screens/PausePopupSc.h"
#include "Game/Screens/VideoTimer.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

Ref<GameObject> OfferChild(const char* name, const Ref<GameObject>& parent)
{
    Ref<GameObject> child = GameObject::New(String::New(name));
    if (parent.Get())
        child->transform()->set_parent(parent->transform());
    return child;
}

Ref<VideoTimer> RunningVideoTimer()
{
    Ref<GameObject> holder = OfferChild("VideoTimer", nullptr);
    Ref<GameObject> background = OfferChild("BgRight", holder);
    background->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<GameObject> fill = OfferChild("FillRight", holder);
    fill->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<GameObject> seconds = OfferChild("Seconds", holder);
    holder->SetActive(false);
    Ref<VideoTimer> timer = holder->AddComponent<VideoTimer>();
    timer->bgRight = background;
    timer->fillRight = fill;
    timer->text = seconds->AddComponent<DivivUvozev::TextMesh>();
    holder->SetActive(true);
    return timer;
}

void BM_FrameWithPauseAndContinueOffer(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<GameObject> pause = OfferChild("PausePopup", nullptr);
        pause->AddComponent<DivivUvozev::AudioSource>();
        pause->AddComponent<PausePopupSc>();
        Ref<VideoTimer> video = RunningVideoTimer();
        Ref<GameObject> button = OfferChild("ExcuseButton", nullptr);
        Ref<ContinueButtonTimer> bar = OfferChild("Bar", button)->AddComponent<ContinueButtonTimer>();
        Ref<GameObject> counter = OfferChild("Excuses", nullptr);
        counter->AddComponent<DivivUvozev::TextMesh>();
        counter->AddComponent<NoOfExcusesTxt>();
        scene.StepFrames(1);
        bar->StartTimer();
        scene.StepFrames(40);  // the pause popup has grown and stopped the time
        if (DivivUvozev::Time::timeScale() != 0.0f)
            return state.SkipWithError("the pause popup did not pause");
        int frames = 0;
        for (auto _ : state)
        {
            // Keep the countdowns in their busy first seconds.
            if (++frames % 60 == 0)
                video->_startTime = bar->_startTime = System::DateTime::Now();
            scene.StepFrames(1);
        }
    });
}
BENCHMARK(BM_FrameWithPauseAndContinueOffer)->Unit(benchmark::kMicrosecond);

// The baseline: a frame of the same player with nothing in the scene.
void BM_FrameWithoutTheOffer(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        scene.StepFrames(41);
        for (auto _ : state)
            scene.StepFrames(1);
    });
}
BENCHMARK(BM_FrameWithoutTheOffer)->Unit(benchmark::kMicrosecond);
} // namespace
