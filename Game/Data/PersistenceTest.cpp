/*
 * Keeps the steps of a start in a fixed order: the JSON round trip is made and logged inside
 * Start, and the persistence manager is reached only from the callback handed to the internet
 * verifier. The event coroutine, the attribution request and the local save stand outside that
 * chain and take nothing from it. The two string fields feed the attribution request alone. The
 * descriptions at the end give the script runtime the names under which it knows these classes and
 * their members.
 */
#include "Game/Data/PersistenceTest.h"

#include <functional>
#include <iterator>

#include "Game/Data/JsonMapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/AppsFlyer.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void PersistenceTest::Start()
{
    auto record = MakeRef<foo>();
    record->set_d(System::DateTime::Now());
    const Ref<System::String> json = JsonMapper::ToJson(record);
    DivivUvozev::Debug::Log(json);
    Ref<foo> back = JsonMapper::ToObject<foo>(json);
    DivivUvozev::Debug::Log(back->d().ToString());
    // Comes after both logs, so an exception in the round trip also keeps the internet check from
    // starting. The action carries a Ref to this object as its target.
    InternetVerifier::Instance()->Init(
        DivivUvozev::Events::RuvovAction::New<&PersistenceTest::OnInternetChecked>(Ref<PersistenceTest>(this)));
}

void PersistenceTest::OnInternetChecked()
{
    // Offline the callback just ends: the manager is not initialised here, and nothing in this
    // method tries again.
    if (!InternetVerifier::HasInternetConnection())
        return;
    Ref<PersistenceManager> manager = PersistenceManager::Instance();
    manager->Init();
    manager->SyncData();
}

Ref<System::Collections::IEnumerator> PersistenceTest::SendTestEvents()
{
    using DeltaDNA::DeltaDNAHelper;
    using Modes = DeltaDNAHelper::GameModes;
    constexpr float kPause = 5.0f;
    // The table lives in the coroutine's frame and so outlasts the pauses. The lambdas capture
    // nothing, which lets them run unchanged however late their turn comes.
    const std::function<void()> events[] = {
        [] { DeltaDNAHelper::GateOpen(1, 10, 100); },
        [] { DeltaDNAHelper::LevelEndUI(false, "test", true, 5, 1, 3, 10); },
        [] {
            DeltaDNAHelper::LevelFailed(3, DeltaDNAHelper::FailReason::TimeOut, Modes::Normal,
                                        DeltaDNAHelper::FailScore::C, 10, 100);
        },
        [] { DeltaDNAHelper::LevelQuit(3, 10, 100, "Normal"); },
        [] { DeltaDNAHelper::LevelStarted(3, false, 1.0f, 10, 100, 60, Modes::Normal); },
        [] { DeltaDNAHelper::LevelSucessfull(3, 4, Modes::Normal, 10, 100); },
        [] { DeltaDNAHelper::LevelUp(10, 100, 2, 50); },
        [] { DeltaDNAHelper::PowerUpShown(PowerUpType::Teleport, 3, 10, 100); },
        [] { DeltaDNAHelper::PowerUpUsed(PowerUpType::Teleport, 3, 10, 100); },
        [] { DeltaDNAHelper::RewardedVideoStarted(3, 10); },
        [] { DeltaDNAHelper::TimeExtended(10, OnBonusState::RewardType::RV, 3, 10, 100); },
    };
    for (size_t i = 0; i < std::size(events); ++i)
    {
        // Waits before each event but the first: eleven events take ten pauses, 50 seconds of
        // waiting, and none follows the last one.
        if (i > 0)
            co_yield DivivUvozev::WaitForSeconds::New(kPause);
        events[i]();
        // Logged once the helper has returned, which does not show that the event was delivered.
        DivivUvozev::Debug::Log(System::String::New("event sent"));
    }
}

void PersistenceTest::ReportAppsFlyer()
{
    AppsFlyer::setAppsFlyerKey(appsFlyerDevKey);
    AppsFlyer::setAppID(appStoreId);
    AppsFlyer::trackAppLaunch();
    // The answer is addressed by text, as an object name and a method name. Renaming
    // handleConversionData means changing this string too, and the compiler will not notice a
    // mismatch.
    AppsFlyer::loadConversionData(gameObject()->name(), System::String::New("handleConversionData"));
}

void PersistenceTest::handleConversionData(Ref<System::String> json) { DivivUvozev::Debug::Log(json); }

void PersistenceTest::SaveLocally(Ref<System::Object> obj, Ref<System::String> path)
{
    PersistenceManager::Instance()->SaveLocally(obj.Get(), path);
}

void PersistenceTest::test::DescribeScriptClass(ScriptRuntime::ClassBuilder<test>& b)
{
    b.Name("", "PersistenceTest/test").Flags(ScriptRuntime::kClassSerializable).Field("Levels", &test::Levels);
}

void PersistenceTest::foo::DescribeScriptClass(ScriptRuntime::ClassBuilder<foo>& b)
{
    b.Name("", "PersistenceTest/foo")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("<d>k__BackingField", &foo::_d, ScriptRuntime::kFieldPrivate)
        .Method<&foo::d>("get_d")
        .Method<&foo::set_d>("set_d");
}

void PersistenceTest::DescribeScriptClass(ScriptRuntime::ClassBuilder<PersistenceTest>& b)
{
    b.Name("", "PersistenceTest")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&PersistenceTest::Start>("Start")
        .Method<&PersistenceTest::Update>("Update")
        .Method<&PersistenceTest::OnGUI>("OnGUI")
        .Method<&PersistenceTest::OnInternetChecked>("OnInternetChecked")
        .Field("appsFlyerDevKey", &PersistenceTest::appsFlyerDevKey, ScriptRuntime::kFieldPublic)
        .Field("appStoreId", &PersistenceTest::appStoreId, ScriptRuntime::kFieldPublic)
        .Method<&PersistenceTest::SendTestEvents>("SendTestEvents")
        .Method<&PersistenceTest::ReportAppsFlyer>("ReportAppsFlyer")
        .Method<&PersistenceTest::handleConversionData>("handleConversionData")
        .Method<&PersistenceTest::SaveLocally>("SaveLocally");
}
