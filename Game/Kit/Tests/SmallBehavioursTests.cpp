// The preference wrapper, the no-ads cache, the line files and the active
// dependency.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "Game/Kit/PrefsErrorGuard.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQFileHandlerSc.h"
#include "Game/Kit/ZQUActiveDependencyOnMe.h"
#include "Game/Kit/ZQUAdsManagerSc.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::PlayerPrefs;
using System::String;
using W = ZQUPlayerPrefsWrapperSc;

// Exercises small kit classes one at a time against the real preferences, files and game objects
// of a booted player. What a class writes is mostly checked from outside it, through PlayerPrefs
// or by reading the file from disk, so the stored form is pinned as well as the answer.
// ResetGameStatics stands for the start of a new run: statics are forgotten while the preferences
// stay.
Ref<String> S(const char* text) { return String::New(text); }

class SmallBehavioursTest : public KitPlayerTest
{
};

TEST_F(SmallBehavioursTest, BooleansAreStoredAsOneAndZeroAndOnlyOneReadsTrue)
{
    W::SetValue(S("flag"), true);
    EXPECT_EQ(PlayerPrefs::GetInt(S("flag"), -1), 1);
    W::SetValue(S("flag"), false);
    EXPECT_EQ(PlayerPrefs::GetInt(S("flag"), -1), 0);
    PlayerPrefs::SetInt(S("two"), 2);
    // The default is true, yet the stored 2 reads false: a default answers only for a missing key,
    // and any stored number except 1 means false.
    EXPECT_FALSE(W::GetValue(S("two"), true));
    EXPECT_TRUE(W::GetValue(S("missing"), true));
    EXPECT_FALSE(W::GetValue(S("missing"), false));
    W::SetValue(S("f"), 0.5f);
    W::SetValue(S("s"), S("text"));
    // 0.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(W::GetValue(S("f"), 0.0f), 0.5f);
    EXPECT_EQ(W::GetValue(S("s"), S(""))->ToUTF8(), "text");
    W::DeleteKey(S("s"));
    EXPECT_FALSE(W::HasKey(S("s")));
}

TEST_F(SmallBehavioursTest, OnlyTheStoresRefusalIsAbsorbedAndLogged)
{
    auto refusal = [] {
        ScriptRuntime::Raise(DivivUvozev::PlayerPrefsException::New(S("Could not store preference value")));
        // Not reached after the raise; it gives the lambda an int result, so that Run can answer
        // with the fallback 9.
        return 5;
    };
    EXPECT_EQ(PrefsErrorGuard::Run(refusal, 9), 9);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"DivivUvozev.PlayerPrefsException: Could not store preference value"});
    // An exception of another type must pass through the guard to the caller unchanged.
    EXPECT_EQ(Raised([] { PrefsErrorGuard::Run([] { ScriptRuntime::Raise<System::ArgumentException>("other"); }); }),
              "System.ArgumentException: other");
}

TEST_F(SmallBehavioursTest, SwitchingAdsOffIsSeenAtOnceAndBackOnOnlyInTheNextRun)
{
    // This first read caches "ads on"; the next lines show that SetNoAds(true) updates the cached
    // answer too.
    EXPECT_FALSE(ZQUAdsManagerSc::IsNoAds());
    ZQUAdsManagerSc::SetNoAds(true);
    EXPECT_TRUE(ZQUAdsManagerSc::IsNoAds());
    ZQUAdsManagerSc::SetNoAds(false);
    // The preference already holds 0 while IsNoAds still answers true from its cache. Only a reset
    // of the statics makes the stored 0 count.
    EXPECT_EQ(PlayerPrefs::GetInt(S("NoAds"), -1), 0);
    EXPECT_TRUE(ZQUAdsManagerSc::IsNoAds());
    ResetGameStatics();  // the next run
    EXPECT_FALSE(ZQUAdsManagerSc::IsNoAds());
}

TEST_F(SmallBehavioursTest, TwoHandlersOfOneNameAppendLinesThatAreOnDiskAtOnce)
{
    Ref<ZQFileHandlerSc> first = ZQFileHandlerSc::New(S("events.txt"));
    Ref<ZQFileHandlerSc> second = ZQFileHandlerSc::New(S("events.txt"));
    const std::string path = first->fullPath()->ToUTF8();
    EXPECT_EQ(path, DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/analytics/events.txt");
    first->WriteLine(S("one"));
    second->WriteLine(S("zwei \xc3\xbc"));
    std::stringstream text;
    // Read through a separate stream while both handlers are still alive, so a line left in a
    // handler's buffer would be missing. The two bytes of the non-ASCII letter must come back
    // unchanged as UTF-8.
    text << std::ifstream(path).rdbuf();
    EXPECT_EQ(text.str(), "one\nzwei \xc3\xbc\n");
}

TEST_F(SmallBehavioursTest, AnUnwritableLineFileRaisesToTheCaller)
{
    Ref<ZQFileHandlerSc> handler = ZQFileHandlerSc::New(S("locked.txt"));
    const std::string path = handler->fullPath()->ToUTF8();
    // Makes just the last folder of the path, so it depends on the handler's constructor having
    // created the parent folder.
    std::filesystem::create_directory(path);  // a folder where the file should be
    EXPECT_NE(Raised([&] { handler->WriteLine(S("line")); }), "");
}

TEST_F(SmallBehavioursTest, DependentsFollowTheBehaviourOnAndOff)
{
    Ref<GameObject> owner = GameObject::New(S("Owner"));
    Ref<GameObject> a = GameObject::New(S("A"));
    Ref<GameObject> b = GameObject::New(S("B"));
    // The owner is switched off before the component is added, so OnEnable does not run until the
    // dependents are filled in.
    owner->SetActive(false);
    Ref<ZQUActiveDependencyOnMe> dependency = owner->AddComponent<ZQUActiveDependencyOnMe>();
    dependency->dependent = System::ArrayOf<Ref<GameObject>>::New(2);
    dependency->dependent[0] = a;
    dependency->dependent[1] = b;
    // Both start switched off, so that finding them active afterwards proves the owner's
    // activation did it.
    a->SetActive(false);
    b->SetActive(false);
    owner->SetActive(true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    owner->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // A null element raises there; the ones before it were switched.
    dependency->dependent[1] = nullptr;
    // Called directly, so the error reaches Raised. The owner was switched off above and "A" with
    // it, so "A" being active afterwards shows the loop got past the first element.
    EXPECT_NE(Raised([&] { dependency->OnEnable(); }), "");
    EXPECT_TRUE(a->activeSelf());
}
} // namespace
