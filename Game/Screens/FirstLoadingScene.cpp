/*
 * Runs the loading screen as coroutines that share the text model and the last progress seen.
 * Awake creates the model before Start and the coroutines read it. CheckProgressCoro polls the two
 * loaders until their mean reaches 1 and then calls OnLoaded, which stops the text rotation,
 * prepares the yearbook and reveals the controls. The bar is changed through UpdateLoadingBar and
 * the two text meshes through UpdateLoadingTexts.
 */
#include "Game/Screens/FirstLoadingScene.h"

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Map/YearBookController.h"
#include "Game/Map/YearBookLoader.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
void LogLoading(const std::string& text)
{
    DivivUvozev::Debug::Log(System::String::New(text));
}
} // namespace

void FirstLoadingScene::Awake()
{
    _loadingTextModel = MakeRef<LoadingBarTexts>();
    ZQUOverLayMsg::Instance()->Hide();
    CurrentScene::Instance()->gameObject()->set_name(System::String::New("FirstLoadingScene"));
}

void FirstLoadingScene::Start()
{
    ZQUOverLayMsg::Instance()->Hide();
    // Kept off until OnLoaded, so that the player cannot act on data still being loaded.
    controlsGo->SetActive(false);
    _progress = 0;
    UpdateLoadingBar(0);
    UpdateLoadingTexts(_loadingTextModel->Get());
    // A scene without loading music still loads (the music manager refuses a null clip).
    Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    // A clip that is already playing is left alone, so the music does not start over when this
    // scene opens with it running.
    if (bgMusic != nullptr && !music->IsPlayingClip(bgMusic))
        music->Play(bgMusic, true);
    StartCoroutine(CheckProgressCoro());
    // Started by name, with the same string that OnLoaded later passes to StopCoroutine. Change
    // one and the other must follow.
    StartCoroutine(System::String::New("UpdateTextsCoro"));
    StartCoroutine(System::String::New("InitGameCenter"));
    RestoreAudioFromPrefs();
}

void FirstLoadingScene::RestoreAudioFromPrefs()
{
    // A player who has never stored the setting gets the default false, and so a volume of 1. The
    // volume is the listener's, so it covers the music as well as the effects.
    const bool muted = ZQUPlayerPrefsWrapperSc::GetValue(System::String::New("SfxMute"), false);
    DivivUvozev::AudioListener::set_volume(muted ? 0.0f : 1.0f);
}

// Uses p, the progress from 0 to 1, as the bar's x scale and keeps its y and z scale.
void FirstLoadingScene::UpdateLoadingBar(float p)
{
    Ref<DivivUvozev::Transform> bar = loadingBarGo->transform();
    DivivUvozev::Vector3 scale = bar->localScale();
    // Zero is set at once, without a tween, so the bar starts empty instead of shrinking from the
    // width it had in the scene.
    if (p == 0)
    {
        scale.x = 0;
        bar->set_localScale(scale);
        return;
    }
    scale.x = p;
    Tween::Scale(loadingBarGo, scale, kBarTweenSeconds)->SetEase(TweenEase::SineInOut);
}

void FirstLoadingScene::UpdateLoadingTexts(Ref<System::String> s)
{
    loadingText->set_text(s);
    loadingTextOutline->set_text(s);
}

Ref<System::Collections::IEnumerator> FirstLoadingScene::CheckProgressCoro()
{
    // Gives the loaders one interval before they are first read.
    co_yield DivivUvozev::WaitForSeconds::New(kCheckSeconds);
    for (;;)
    {
        const float levelData = levelDownloaderRef->Progress();
        const float map = BrenvikRuvov::Map::MapInitializer::Instance()->Progress();
        // With the level data at 1 and the map at 0.5 the mean is 0.75 and the loop goes on. As
        // long as neither loader reports more than 1, the mean reaches 1 only when both have.
        const float p = (levelData + map) * 0.5f;
        LogLoading("CheckProgress: " + KitText::Of(p));
        LogLoading("DiffProgress: leveld: " + KitText::Of(levelData) + " map: " + KitText::Of(map));
        // A new tween starts only when the mean has moved, so an unchanged reading does not
        // restart the one under way.
        if (p != _progress)
        {
            _progress = p;
            UpdateLoadingBar(p);
        }
        UpdateLoadingTexts(_loadingTextModel->Get());
        // Leaves the loop before another wait, so OnLoaded runs in the same step as the final
        // reading, and once only.
        if (_progress >= 1)
            break;
        co_yield DivivUvozev::WaitForSeconds::New(kCheckSeconds);
    }
    OnLoaded();
}

void FirstLoadingScene::OnLoaded()
{
    // The last text is set and the rotation stopped with no yield in between, so the other
    // coroutine gets no turn to overwrite it.
    UpdateLoadingTexts(_loadingTextModel->GetLast());
    StopCoroutine(System::String::New("UpdateTextsCoro"));
    YearBookLoader::Instance()->Init();
    YearBookController::LastNewLevel = PersistenceManager::Instance()->MaxOpenNoneFinishedLevel();
    // Comes after the yearbook's setup and the newest level, so both are in place before the
    // controls can be used.
    controlsGo->SetActive(true);
    ZOLTWrapper::AppIsReady();
    DivivUvozev::Debug::LogWarning(System::String::New("=== Application.temporaryCachePath " +
                                                       KitText::Of(DivivUvozev::Application::temporaryCachePath())));
    ProbeLevelData();
}

// Serves the log alone. It follows the keys level1 and Tables into the level data, then logs the
// number of entries found there and at the top level.
void FirstLoadingScene::ProbeLevelData()
{
    const Ref<SceneBuilderSc::Dictionary> data = ZOLTWrapper::GetGLDInfo();
    try
    {
        System::ArrayOf<Ref<System::String>> path = System::ArrayOf<Ref<System::String>>::New(2);
        path[0] = System::String::New("level1");
        path[1] = System::String::New("Tables");
        const Ref<SceneBuilderSc::Dictionary> tables = SceneBuilderSc::PlistTraverse(data, path);
        if (!tables.Get() || !data.Get())
            return;
        LogLoading("=====[GLD] Students in level 1: " + std::to_string(tables->Count()));
        LogLoading("=====[GLD] : " + std::to_string(data->Count()));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // A missing key ends the probe; it changes nothing.
    }
}

// Has no exit of its own and runs until OnLoaded stops it. It waits before the first change, so
// the text set by Start stays up for a full interval. Only this loop advances the model;
// CheckProgressCoro just writes the current text again.
Ref<System::Collections::IEnumerator> FirstLoadingScene::UpdateTextsCoro()
{
    for (;;)
    {
        co_yield DivivUvozev::WaitForSeconds::New(kTextSeconds);
        _loadingTextModel->Next();
        UpdateLoadingTexts(_loadingTextModel->Get());
    }
}

Ref<System::Collections::IEnumerator> FirstLoadingScene::InitGameCenter()
{
    // Yields once, so Init runs on a later step and not within Start.
    co_yield nullptr;
    BrenvikSocialServices::GameCenter::GameCenterManager::Init();
}

void FirstLoadingScene::DescribeScriptClass(ScriptRuntime::ClassBuilder<FirstLoadingScene>& b)
{
    using F = FirstLoadingScene;
    // Includes the coroutines that Start launches by name, so those strings have to agree with the
    // ones here. The text model is marked as not serialized, as Awake makes it afresh.
    b.Name("", "FirstLoadingScene")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("bgMusic", &F::bgMusic, ScriptRuntime::kFieldPublic)
        .Field("loadingBarGo", &F::loadingBarGo, ScriptRuntime::kFieldPublic)
        .Field("controlsGo", &F::controlsGo, ScriptRuntime::kFieldPublic)
        .Field("loadingText", &F::loadingText, ScriptRuntime::kFieldPublic)
        .Field("loadingTextOutline", &F::loadingTextOutline, ScriptRuntime::kFieldPublic)
        .Field("levelDownloaderRef", &F::levelDownloaderRef, ScriptRuntime::kFieldPublic)
        .Field("_progress", &F::_progress, ScriptRuntime::kFieldPrivate)
        .Field("_loadingTextModel", &F::_loadingTextModel, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&F::Awake>("Awake")
        .Method<&F::Start>("Start")
        .Method<&F::UpdateLoadingBar>("UpdateLoadingBar")
        .Method<&F::UpdateLoadingTexts>("UpdateLoadingTexts")
        .Method<&F::CheckProgressCoro>("CheckProgressCoro")
        .Method<&F::UpdateTextsCoro>("UpdateTextsCoro")
        .Method<&F::InitGameCenter>("InitGameCenter")
        .Method<&F::RestoreAudioFromPrefs>("RestoreAudioFromPrefs");
}
