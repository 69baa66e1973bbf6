/*
 * Boots the game in steps tied to the script lifecycle: Awake logs and names the scene object,
 * Start clears the label and calls Init, and Init hooks up two callbacks before it starts the
 * ContinuePreloading coroutine. The callbacks and the coroutine meet only in the flags ZOLTReady
 * and InternetCheckDone: the callbacks set them, and the coroutine reads them once to choose
 * whether to pause. The managers are started after that choice and before the next scene is
 * loaded.
 */
#include "Game/Screens/PreLoadingScreen.h"

#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "Sdk/Scripts/PlayerSettingsReader.h"

namespace
{
constexpr int kDebugMessages = 16;

void LogPreloading(const std::string& text)
{
    DivivUvozev::Debug::Log(System::String::New(text));
}

std::string NowText()
{
    return KitText::Of(System::DateTime::Now().ToString());
}

System::ArrayOf<Ref<System::String>> DebugMessages()
{
    // Slot i holds the text of i + 1, so slot 0 is "1" and slot 15 is "16".
    System::ArrayOf<Ref<System::String>> messages = System::ArrayOf<Ref<System::String>>::New(kDebugMessages);
    for (int i = 0; i < kDebugMessages; ++i)
        messages[size_t(i)] = System::String::New(std::to_string(i + 1));
    return messages;
}
} // namespace

// DEBUG_MSG is const, so it has to be filled here and cannot be set later in Awake or Start.
PreLoadingScreen::PreLoadingScreen() : DEBUG_MSG(DebugMessages()) {}

void PreLoadingScreen::Awake()
{
    LogPreloading("PreLoading scene started:" + NowText());
    CurrentScene::Instance()->gameObject()->set_name(System::String::New("Preloading"));
    LogPreloading("DataPath: " + KitText::Of(DivivUvozev::Application::dataPath()));
    LogPreloading("BundleVersion: " + KitText::Of(Brenvik::Plugins::ZOLT::PlayerSettingsReader::bundleVersion()));
}

void PreLoadingScreen::Start()
{
    // The label is optional; a scene without one still boots.
    if (debugLabel != nullptr)
        debugLabel->set_text(System::String::New(""));
    Init();
}

void PreLoadingScreen::Init()
{
    // Cleared before the subscription below, so that a notice arriving from then on is not
    // overwritten.
    ZOLTReady = false;
    print(System::String::New("Preloading Init at:  " + KitText::Of(DivivUvozev::Time::time())));
    // Subscribed before the wrapper's Init, so that a ready notice raised inside that call is not
    // missed.
    ZOLTWrapper::zoltReadyEvent += ZOLTWrapper::Notice::New<&PreLoadingScreen::OnZoltReady>(Ref(this));
    ZOLTWrapper::Instance()->Init();
    DeltaDNA::DeltaDNAHelper::InitDeltaDNA();
    InternetVerifier::Instance()->Init(
        DivivUvozev::Events::RuvovAction::New<&PreLoadingScreen::OnInternetCheckComplete>(Ref(this)));
    // Started last, because a coroutine runs at once up to its first yield: if the calls above
    // have already set both flags, the boot goes on without any pause.
    StartCoroutine(ContinuePreloading());
}

void PreLoadingScreen::OnZoltReady()
{
    LogPreloading("Preloading: zolt ready");
    ZOLTReady = true;
}

void PreLoadingScreen::OnInternetCheckComplete()
{
    LogPreloading("Preloading: internet check done");
    InternetCheckDone = true;
}

// The flags are not read again after the pause. If the SDK or the internet test is still
// unanswered by then, the steps below run all the same, so they must not count on either being
// finished.
Ref<System::Collections::IEnumerator> PreLoadingScreen::ContinuePreloading()
{
    LogPreloading("-------------------------" + KitText::Of(gameObject()->name()));
    // One pause at most: the boot never waits longer for the SDK or the internet test.
    if (!(InternetCheckDone && ZOLTReady))
        co_yield DivivUvozev::WaitForSeconds::New(kPauseSeconds);
    LogPreloading("=== Appsflyer stuff");
    ZQUBgMusicMng::Instance()->Init();
    ZQUSfxMng::Instance()->Init();
    ZQUSessionMng::Instance()->Init(System::String::New(""));
    ZQUFaceBookService::Instance()->Init();
    FlurryWrapper::Instance()->Init();
    FlurryWrapper::ReportPhoneModel();
    BrenvikRuvov::Map::MapInitializer::Instance()->Init();
    print(System::String::New("Preloading finish at:  " + KitText::Of(DivivUvozev::Time::time())));
    // Loaded last, so that each manager above has had its Init called before the next scene's
    // scripts run.
    DivivUvozev::Application::LoadLevel(System::String::New("FirstLoadingScene"));
    LogPreloading("PreLoading scene Init finished:" + NowText());
}

Ref<System::Collections::IEnumerator> PreLoadingScreen::UpdateDebugLabel()
{
    // Runs for as long as the coroutine lives. The index keeps growing and its remainder picks the
    // slot: 15 shows "16", then 16 shows "1" again, so one round of 16 messages takes about 0.8 s.
    // A missing label does not stop the count.
    for (;;)
    {
        if (debugLabel != nullptr)
            debugLabel->set_text(DEBUG_MSG[size_t(debugIndex % kDebugMessages)]);
        ++debugIndex;
        co_yield DivivUvozev::WaitForSeconds::New(0.05f);
    }
}

void PreLoadingScreen::DescribeScriptClass(ScriptRuntime::ClassBuilder<PreLoadingScreen>& b)
{
    using P = PreLoadingScreen;
    b.Name("", "PreLoadingScreen")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("bgMusic", &P::bgMusic, ScriptRuntime::kFieldPublic)
        .Field("debugLabel", &P::debugLabel, ScriptRuntime::kFieldPublic)
        .Field("debugIndex", &P::debugIndex, ScriptRuntime::kFieldPrivate)
        .Field("ZOLTReady", &P::ZOLTReady, ScriptRuntime::kFieldPublic)
        .Field("InternetCheckDone", &P::InternetCheckDone, ScriptRuntime::kFieldPublic)
        .Method<&P::Awake>("Awake")
        .Method<&P::Start>("Start")
        .Method<&P::Init>("Init")
        .Method<&P::OnZoltReady>("OnZoltReady")
        .Method<&P::OnInternetCheckComplete>("OnInternetCheckComplete")
        .Method<&P::ContinuePreloading>("ContinuePreloading")
        .Method<&P::UpdateDebugLabel>("UpdateDebugLabel");
}
