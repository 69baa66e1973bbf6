/*
 * Wires up the map's services at boot through a chain of callbacks. Init creates the gate service
 * and starts the social services; BrenvikSocialAfterInit leads to OnSocialInitializationDone,
 * which registers the player and queues InitLevelServices; once the levels are loaded,
 * FinishedLoadingLevels queues FinishedMapInitializer. The steps share _map, set in Init before
 * the chain starts, and _didFinishLoading, which tells TimeoutTest whether the chain reached its
 * end. With initBrenvikSocial false, Init does not start the chain.
 */
#include "Game/Map/MapInitializer.h"

#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Data/FacebookPermissions.h"
#include "Game/Kit/KitText.h"
#include "Game/Classroom/GameController.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapFacebookDecorationService.h"
#include "Game/Map/MapGate1PopUpCommand.h"
#include "Game/Map/MapGateConnectToFacebookKey.h"
#include "Game/Map/MapGateCreditsKey.h"
#include "Game/Map/MapGatePassKey.h"
#include "Game/Map/MapGatePersistencyKey.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"

namespace BrenvikRuvov::Map
{
namespace
{
using BrenvikSocialServices::BrenvikFacebook;
using BrenvikSocialServices::BrenvikSocial;
using BrenvikSocialServices::FacebookPermissions;

void LogInitializer(const std::string& text)
{
    DivivUvozev::Debug::Log(System::String::New(text));
}
} // namespace

// Call this once per service, since a repeated key name or gate number raises. Init meets this by
// passing a service it has just created.
void MapInitializer::RegisterGateCommands(MapGateService& service)
{
    auto key = [](Ref<System::Object> object) { return IGateService::InterfaceRef<IMapGateKey>(std::move(object)); };
    service.RegisterKeyCallback(System::String::New("CreditsKey"), key(MakeRef<MapGateCreditsKey>()));
    service.RegisterKeyCallback(System::String::New("Persistency"), key(MakeRef<MapGatePersistencyKey>()));
    service.RegisterKeyCallback(System::String::New("ConnectToFacebookKey"),
                                key(MakeRef<MapGateConnectToFacebookKey>()));
    service.RegisterKeyCallback(System::String::New("GatePassKey"), key(MakeRef<MapGatePassKey>()));
    // Each gate gets its own command object. A configured gate 11 would have none, and
    // OpenPopUpForGate would only log an error for it.
    for (int32_t gate = 1; gate <= kGatesWithPopUps; ++gate)
        service.RegisterPopUpCallback(gate,
                                      IGateService::InterfaceRef<IMapGatePopUp>(MakeRef<MapGate1PopUpCommand>()));
}

void MapInitializer::SetProgress(float value)
{
    _progress = value;
    LogInitializer("Progress: " + KitText::Of(value));
}

void MapInitializer::Init()
{
    // Reset before the timer is armed, so that a repeated boot is not taken for finished because
    // of the previous one.
    _didFinishLoading = false;
    // The timer is armed only with a connection, so a slow offline boot is not restarted.
    if (BrenvikSocial::HasInternetConnection())
        Invoke(System::String::New("TimeoutTest"), kTimeoutSeconds);
    SetProgress(0);
    _startTime = System::DateTime::Now();

    Ref<Map> map = Map::Instance();
    _map = map.Get();
    _map->set_Levels(kRegularLevels);
    _gateService = MapGateService::New();
    // The gate service must be in _gateService by now, because the map receives only a plain
    // pointer.
    _map->set_GateService(_gateService.Get());
    RegisterGateCommands(*_gateService);

    // A repeated boot keeps one subscription per handler, so a tap loads one level.
    const Ref<LoadLevelHandler> load = LoadLevelHandler::New<&MapInitializer::LoadLevel>(Ref(this));
    const Ref<ShowMapHandler> show = ShowMapHandler::New<&MapInitializer::ShowMap>(Ref(this));
    // Removal works with a newly made handler because it matches by target and method; on the
    // first boot there is nothing to remove.
    _map->LoadLevelEvent() -= load;
    _map->LoadLevelEvent() += load;
    _map->ShowMapEvent() -= show;
    _map->ShowMapEvent() += show;

    // Started before the social services, whose completion reads the persistence manager in
    // RegisterPlayer.
    PersistenceManager::Instance()->Init();
    if (initBrenvikSocial)
        InitBrenvikSocial();
}

void MapInitializer::InitBrenvikSocial()
{
    // The social-network start-up refuses a null focus handler; the map wants no focus notices.
    BrenvikSocial::Initialize(false, System::Action<bool>::New<&MapInitializer::IgnoreGameFocus>(Ref(this)),
                              BrenvikSocial::Action::New<&MapInitializer::BrenvikSocialAfterInit>(Ref(this)));
}

void MapInitializer::BrenvikSocialAfterInit()
{
    SetProgress(0.2f);
    BrenvikFacebook::set_Permissions(FacebookPermissions::GetPermissions({"public_profile", "email"}));
    SetProgress(0.4f);
    // Must be set before OnSocialInitializationDone runs, because RegisterPlayer hands this
    // pointer to the map.
    _zquser = &_persistenceServices;
    // Login is given no completion handler here, so the boot goes on without waiting for its
    // outcome.
    if (FB::IsLoggedIn())
        BrenvikFacebook::Login();
    OnSocialInitializationDone();
}

void MapInitializer::OnSocialInitializationDone()
{
    SetProgress(0.7f);
    LogInitializer("OnSocialInitializationDone");
    RegisterPlayer();
    socialInitialized = true;
    // Queued, not called, because this step may run off the main thread. The player service and
    // socialInitialized are set by the time the queue is served.
    BrenvikSocial::QueueOnMainThread(BrenvikSocial::Action::New<&MapInitializer::InitLevelServices>(Ref(this)));
}

void MapInitializer::RegisterPlayer()
{
    // With persistent off, no player service is registered here; MapGateView treats a missing one
    // as a player who has not reached the gate.
    if (!persistent)
        return;
    LogInitializer("RegisterPlayer");
    _map->set_PlayerService(_zquser);
    LogInitializer("Registering Persistent Player " + KitText::Of(PersistenceManager::Instance()->ToString()));
}

void MapInitializer::InitLevelServices()
{
    _map->set_DecorationService(MapFacebookDecorationService::Instance().Get());
    try
    {
        LogInitializer("Initializing Levels !!!! ==================");
        ILevelService* levels = &_persistenceServices;
        Map::Instance()->set_LevelService(levels);
        // Subscribed before Init, so that levels which finish loading inside that call are still
        // noticed.
        levels->LevelsLoadedEvent() += ILevelService::LevelsLoadedHandler::New<&MapInitializer::FinishedLoadingLevels>(Ref(this));
        levels->Init();
    }
    catch (const ScriptRuntime::ScriptException& error)
    {
        // The error ends here and no finishing step is queued by this handler; if the levels never
        // report back, a boot started online is ended by TimeoutTest.
        DivivUvozev::Debug::LogError(System::String::New(std::string("MapInitializer: ") + error.what()));
    }
}

void MapInitializer::FinishedLoadingLevels(bool)
{
    SetProgress(0.9f);
    // Unsubscribes after the first notice, so a later level load does not finish the boot again.
    // The status passed in has no effect on the steps that follow.
    _persistenceServices.LevelsLoadedEvent() -=
        ILevelService::LevelsLoadedHandler::New<&MapInitializer::FinishedLoadingLevels>(Ref(this));
    BrenvikSocial::QueueOnMainThread(BrenvikSocial::Action::New<&MapInitializer::FinishedMapInitializer>(Ref(this)));
}

void MapInitializer::FinishedMapInitializer()
{
    // From here on a pending TimeoutTest returns without doing anything.
    _didFinishLoading = true;
    const double elapsed = (System::DateTime::Now() - _startTime).TotalSeconds();
    LogInitializer("MoveToNextScene ===================== " + KitText::Of(elapsed) +
                   ", time from game start:" + KitText::Of(DivivUvozev::Time::realtimeSinceStartup()));
    SetProgress(1);
}

void MapInitializer::TimeoutTest()
{
    if (_didFinishLoading)
        return;
    LogInitializer("MapInitializer: TIMEOUT");
    // Both social settings are changed before the scene load, so the restarted boot finds itself
    // offline and starts the social services anew.
    BrenvikSocial::SimulateNoInternet(true);
    BrenvikSocial::set_Initialized(false);
    DivivUvozev::Application::LoadLevel(0);
}

void MapInitializer::LoadLevel(int32_t level)
{
    // Keeps the map's own number, while the controller below gets one less: map level 1 is stored
    // as 1 and loaded as 0.
    _level = level;
    // The overlay only covers the wait; a bundle without it still loads the level.
    Ref<DivivUvozev::Object> overlay = DivivUvozev::Resources::Load(System::String::New("Prefabs/LoadingMsg"));
    if (overlay.Get())
        DivivUvozev::Object::Instantiate(overlay);
    else
        DivivUvozev::Debug::LogError(System::String::New("MapInitializer: no resource Prefabs/LoadingMsg"));
    GameController::LoadLevel(level - 1);
}

void MapInitializer::ShowMap()
{
    // Skips the load when the map scene is already showing, which would otherwise restart it.
    if (KitText::Of(DivivUvozev::Application::loadedLevelName()) != "MapScene")
        DivivUvozev::Application::LoadLevel(System::String::New("MapScene"));
}

void MapInitializer::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapInitializer>& b)
{
    using M = MapInitializer;
    b.Name("BrenvikRuvov.Map", "MapInitializer")
        .Base<ZQUSingleton<MapInitializer>>()
        .Field("initBrenvikSocial", &M::initBrenvikSocial, ScriptRuntime::kFieldPublic)
        .Field("persistent", &M::persistent, ScriptRuntime::kFieldPublic)
        .Field("socialInitialized", &M::socialInitialized, ScriptRuntime::kFieldPublic)
        .Field("_level", &M::_level, ScriptRuntime::kFieldPrivate)
        .Field("_progress", &M::_progress, ScriptRuntime::kFieldPrivate)
        .Field("_didFinishLoading", &M::_didFinishLoading, ScriptRuntime::kFieldPrivate)
        .Field("_gateService", &M::_gateService, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&M::Init>("Init")
        .Method<&M::Progress>("get_Progress")
        .Method<&M::Level>("get_Level")
        .Method<&M::set_Level>("set_Level")
        .Method<&M::LoadLevel>("LoadLevel")
        .Method<&M::ShowMap>("ShowMap")
        .Method<&M::TimeoutTest>("TimeoutTest")
        .Method<&M::InitBrenvikSocial>("InitBrenvikSocial")
        .Method<&M::BrenvikSocialAfterInit>("BrenvikSocialAfterInit")
        .Method<&M::OnSocialInitializationDone>("OnSocialInitializationDone")
        .Method<&M::RegisterPlayer>("RegisterPlayer")
        .Method<&M::FinishedLoadingLevels>("FinishedLoadingLevels")
        .Method<&M::FinishedMapInitializer>("FinishedMapInitializer")
        .Method<&M::IgnoreGameFocus>("IgnoreGameFocus")
        .Method<&M::InitLevelServices>("InitLevelServices");
}
} // namespace BrenvikRuvov::Map
