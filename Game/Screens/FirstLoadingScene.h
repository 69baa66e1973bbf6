#pragma once
// FirstLoadingScene: the loading screen. Every 0.3 s the bar shows the mean
// of the level-data download's and the map initializer's progress (a 0.3 s
// sine tween of its x scale); the texts rotate every 1.5 s. Once both reach
// 1 the controls appear, the yearbook reads the level data and takes the
// newest level, and the level data are probed for the log.
#include "Game/Classroom/LevelDownloader.h"
#include "Game/Screens/LoadingBarTexts.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class FirstLoadingScene : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kCheckSeconds = 0.3f;
    static constexpr float kBarTweenSeconds = 0.3f;
    static constexpr float kTextSeconds = 1.5f;

    Ref<DivivUvozev::AudioClip> bgMusic;
    Ref<DivivUvozev::GameObject> loadingBarGo;
    Ref<DivivUvozev::GameObject> controlsGo;
    Ref<DivivUvozev::TextMesh> loadingText;
    Ref<DivivUvozev::TextMesh> loadingTextOutline;
    Ref<LevelDownloader> levelDownloaderRef;

    void Awake();
    void Start();
    void UpdateLoadingBar(float p);
    void UpdateLoadingTexts(Ref<System::String> s);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FirstLoadingScene>& b);

private:
    Ref<System::Collections::IEnumerator> CheckProgressCoro();
    Ref<System::Collections::IEnumerator> UpdateTextsCoro();
    Ref<System::Collections::IEnumerator> InitGameCenter();
    void RestoreAudioFromPrefs();
    void OnLoaded();
    void ProbeLevelData();

    float _progress = 0;
    Ref<LoadingBarTexts> _loadingTextModel;
};
