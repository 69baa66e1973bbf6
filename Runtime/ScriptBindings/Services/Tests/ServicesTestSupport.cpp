#include "Runtime/ScriptBindings/Services/Tests/ServicesTestSupport.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/LocalNotificationCenter.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/EngineCoreBindingServices.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Services/Social.h"

namespace ServicesTests
{
namespace
{
void StartScripting()
{
    static bool started = [] {
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        InstallEngineCoreBindingServices();
        ScriptRuntime::RegisterClass<Listener>(ScriptRuntime::CreateImage("ServicesTests.dll"));
        return true;
    }();
    (void)started;
}

template <class Array>
std::string Joined(const Array& items)
{
    std::string all;
    for (const auto& item : items)
        all += (all.empty() ? "" : ",") + Utf8(item->id());
    return "[" + all + "]";
}
} // namespace

std::string Utf8(const Ref<System::String>& text) { return ScriptRuntime::ToUTF8(text.Get()); }

void Listener::OnScores(SP::Scores scores)
{
    std::string all;
    for (const Ref<SP::IScore>& s : scores)
        all += (all.empty() ? "" : ",") + Utf8(s->leaderboardID()) + "=" + std::to_string(s->value());
    heard.push_back("scores[" + all + "]");
}

void Listener::OnAchievements(SP::Achievements achievements) { heard.push_back("achievements" + Joined(achievements)); }
void Listener::OnDescriptions(SP::AchievementDescriptions d) { heard.push_back("descriptions" + Joined(d)); }
void Listener::OnUsers(SP::UserProfiles users) { heard.push_back("users" + Joined(users)); }

Ref<System::Action<bool>> Listener::Bool() { return System::Action<bool>::New<&Listener::OnBool>(Ref<Listener>(this)); }
Ref<System::Action<SP::Scores>> Listener::Scores()
{
    return System::Action<SP::Scores>::New<&Listener::OnScores>(Ref<Listener>(this));
}
Ref<System::Action<SP::Achievements>> Listener::Achievements()
{
    return System::Action<SP::Achievements>::New<&Listener::OnAchievements>(Ref<Listener>(this));
}
Ref<System::Action<SP::AchievementDescriptions>> Listener::Descriptions()
{
    return System::Action<SP::AchievementDescriptions>::New<&Listener::OnDescriptions>(Ref<Listener>(this));
}
Ref<System::Action<SP::UserProfiles>> Listener::Users()
{
    return System::Action<SP::UserProfiles>::New<&Listener::OnUsers>(Ref<Listener>(this));
}

void Listener::DescribeScriptClass(ScriptRuntime::ClassBuilder<Listener>& b)
{
    b.Name("ServicesTests", "Listener")
        .Method<&Listener::OnBool>("OnBool")
        .Method<&Listener::OnScores>("OnScores")
        .Method<&Listener::OnAchievements>("OnAchievements")
        .Method<&Listener::OnDescriptions>("OnDescriptions")
        .Method<&Listener::OnUsers>("OnUsers");
}

void ServicesTest::SetUp()
{
    StartScripting();
    // The scripting manager finds the engine classes by name, those of this module among them.
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = {"DivivUvozev.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetApplicationHomePath(home.Path());
    SetLocalNotificationsSupported(true);
    StopPlatformServices();
    GC::GameCenterPlatform::ResetStatics();
    SP::ActivePlatform::set_Instance(nullptr);
    listener = MakeRef<Listener>();
}

void ServicesTest::TearDown()
{
    CancelAllLocalNotifications();
    SetApplicationHomePath("");
    StopPlatformServices();
    GC::GameCenterPlatform::ResetStatics();
    SP::ActivePlatform::set_Instance(nullptr);
    GetMainRunLoop().Reset();
}

void ServicesTest::NextFrame()
{
    // A run-loop turn runs what other threads handed to the main thread, before the frame.
    GetMainRunLoop().RunOneTurn();
    GetPlayerFrameServices().deliverGameCenterResult();
}

int ServicesTest::DrainFrames()
{
    int frames = 0;
    while (GameCenterQueuedResultCount() > 0)
    {
        NextFrame();
        ++frames;
    }
    return frames;
}

void ServicesTest::MakeGameCenterAvailable()
{
    GameCenterService& gc = GetGameCenterService();
    gc.available = true;
    gc.localPlayer = {"Mira", "G:100", true, {}};
    gc.players = {{"Ann", "G:2", false, {}}, {"Bob", "G:3", false, {}}};
    gc.friendIDs = {"G:2", "G:3"};
    gc.descriptions = {{"first", "First", "Done", "Not yet", false, 10, {}}};
    gc.achievements = {{"ach.80", 80, false, false, 1000000000}};
    gc.leaderboardTitle = "Best";
    for (int rank = 1; rank <= 12; ++rank)
        gc.scores.push_back({"board", 1000 - rank, 0, "", "P" + std::to_string(rank), rank});
}
} // namespace ServicesTests
