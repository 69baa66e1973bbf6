// The persistence manager: start-up offline and online, the save files and
// their failures, the level service and its repairs, synchronisation
// answers, merges and the error handler.
#include <filesystem>
#include <fstream>
#include <map>
#include "Game/Data/JsonMapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/PersistenceTest.h"
#include "Game/Data/Testing/ConnectionTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Map/Map.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/DeltaDNA/SDK.h"
#include "Platform/Application/Testing/ReadFileBytes.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
using Status = InternetVerifier::ConnectionStatus;

// Gates in front of some levels, open or closed.
class TestGates : public BrenvikRuvov::Map::IGateService
{
public:
    using KeyDetails = BrenvikRuvov::Map::KeyDetails;
    using String = Ref<System::String>;
    // Only the open flag has an effect. The other members are inert answers that the interface
    // requires.
    class StubGate : public BrenvikRuvov::Map::IMapGate
    {
    public:
        bool open = false;
        bool IsOpen() override { return open; }
        int32_t Level() const override { return 0; }
        void set_Level(int32_t) override {}
        int32_t Gate() const override { return 0; }
        void set_Gate(int32_t) override {}
        Ref<KeyDetails> KeyDictParam() const override { return nullptr; }
        void set_KeyDictParam(Ref<KeyDetails>) override {}
        void OpenPopUp() override {}
        bool ShouldOpenPopUp() override { return false; }
        BrenvikRuvov::Map::IMapGateKey* GetKeyCommand(const String&) override { return nullptr; }
        Ref<KeyDetails> GetKeyCommandDict(const String&) override { return nullptr; }
    };
    // Keyed by the level behind the gate. Indexing with a new level creates a closed gate, and map
    // nodes do not move, so a pointer handed out by GateForLevel survives later insertions.
    std::map<int32_t, StubGate> gates;
    BrenvikRuvov::Map::IMapGate* GateForLevel(int32_t level) override
    {
        // Null means that no gate stands before the level, which is different from a gate that is
        // closed.
        auto found = gates.find(level);
        return found == gates.end() ? nullptr : &found->second;
    }
    BrenvikRuvov::Map::IMapGate* GetGate(int32_t) override { return nullptr; }
    void RegisterKeyCallback(const String&, InterfaceRef<BrenvikRuvov::Map::IMapGateKey>) override {}
    void RegisterPopUpCallback(int32_t, InterfaceRef<BrenvikRuvov::Map::IMapGatePopUp>) override {}
    BrenvikRuvov::Map::IMapGateKey* GetKeyCommand(const String&) override { return nullptr; }
    bool CanContinueToLevel(int32_t) override { return true; }
    bool ShouldOpenGatePopUpForLevel(int32_t, BrenvikRuvov::Map::IMapGate*& gate) override
    {
        // The out parameter is cleared as well, so a caller never reads an unset pointer after the
        // false.
        gate = nullptr;
        return false;
    }
    void OpenPopUpForGate(bool, int32_t, int32_t, KeyDetails*) override {}
};

class PersistenceManagerTest : public ConnectionTest
{
protected:
    void SetUp() override
    {
        ConnectionTest::SetUp();
        // Set before any Init, because Init reads the status to choose between the offline and the
        // online start.
        InternetVerifier::connectionStatus = Status::OFF;
        // The map gets the address of a member of this fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        BrenvikRuvov::Map::Map::Instance()->set_GateService(&gates);
        pm = PersistenceManager::Instance();
        ASSERT_NE(pm.Get(), nullptr);
        // Each report that the levels are loaded adds one entry to recorder->flags, so the length
        // of that list counts the reports.
        pm->LevelsLoadedEvent += PersistenceManager::LevelsLoadedHandler::New<&DataTests::ReplyRecorder::Flag>(recorder);
        folder = DivivUvozev::Application::persistentDataPath()->ToUTF8();
    }
    void TearDown() override
    {
        BrenvikRuvov::Map::Map::Instance()->set_GateService(nullptr);
        ConnectionTest::TearDown();
    }
    std::string File(const char* name) const { return folder + "/" + name; }
    // Levels 1..count with these highscores.
    void SetLevels(std::initializer_list<std::pair<int32_t, int32_t>> indexAndHighscore)
    {
        // Replaces the list without saving or marking anything. The indices are taken as given, so
        // a test can build gaps, repeats and wild values. The Level arguments are index, tries,
        // highscore and stars.
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (auto [index, highscore] : indexAndHighscore)
            pm->Levels->Add(MakeRef<Level>(index, 1, highscore, 0));
    }
    // Levels 1 to count, each with highscore 3. A highscore above 0 is what makes a level count as
    // finished.
    void SetFinishedLevels(int32_t count)
    {
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (int32_t i = 1; i <= count; ++i)
            pm->Levels->Add(MakeRef<Level>(i, 1, 3, 0));
    }
    // Counts the entries for one index in the change set, so a level marked twice would show as 2.
    size_t Marked(int32_t index) const
    {
        size_t count = 0;
        for (const Ref<Level>& level : *pm->LevelsToSave)
            count += level->Index() == index;
        return count;
    }

    TestGates gates;
    Ref<PersistenceManager> pm;
    std::string folder;
};

TEST_F(PersistenceManagerTest, AFirstStartOfflineMakesANewPlayerAndWritesNoFile)
{
    pm->Init();
    ASSERT_TRUE(pm->Initialized());
    ASSERT_EQ(pm->Levels->Count(), 1);
    EXPECT_EQ((*pm->Levels)[0]->Index(), 1);
    ASSERT_EQ(pm->ExtraLevels->Count(), 1);
    // Extra levels are numbered from 101, directly after the 100 regular ones.
    EXPECT_EQ((*pm->ExtraLevels)[0]->Index(), 101);
    EXPECT_EQ(pm->User->Coins(), 1000);
    EXPECT_EQ(recorder->flags, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(File("User.dat")));
    EXPECT_EQ(LinesStartingWith("Internet Status == OFF"), 1u);
    // Later calls only report the levels again.
    Ref<UserWrapper> user = pm->User;
    pm->Init();
    EXPECT_EQ(recorder->flags, (std::vector<bool>{true, true}));
    // The same object, not an equal one: a repeated Init must not replace a user that others may
    // hold.
    EXPECT_EQ(pm->User.Get(), user.Get());
}

TEST_F(PersistenceManagerTest, SavedProgressLoadsOnTheNextStart)
{
    pm->Init();
    // Not written by itself. The coins reach the file with the SaveLevelScore calls that follow.
    pm->User->set_Coins(40);
    pm->SaveLevelScore(1, 3, false);
    // Level 2 does not exist yet. One past the last level is allowed, so the result is appended
    // with one try.
    pm->SaveLevelScore(2, 1, false);
    EXPECT_TRUE(std::filesystem::exists(File("ExtraLevels.dat")));
    // The next start: a manager that has not run Init.
    pm->Levels.Reset();
    pm->User.Reset();
    // This is the same instance under another name. Dropping the levels and the user above is what
    // makes Init load from the files again and not merely report.
    Ref<PersistenceManager> next = pm;
    next->Init();
    EXPECT_EQ(next->User->Coins(), 40);
    ASSERT_EQ(next->Levels->Count(), 2);
    EXPECT_EQ((*next->Levels)[0]->Highscore(), 3);
    EXPECT_EQ((*next->Levels)[1]->Tries(), 1);
    EXPECT_EQ(next->LevelsToSave->size(), 2u) << "the first synchronisation sends everything";
}

TEST_F(PersistenceManagerTest, AFailedWriteKeepsTheOldFileAndRaisesTheIOError)
{
    pm->Init();
    // A first good save, so that there is an old User.dat to compare with.
    pm->SaveLevelScore(1, 2, false);
    const std::string before = ReadFileBytes(File("User.dat"));
    // A folder where the level file belongs: its write fails at the rename.
    std::filesystem::remove(File("Levels.dat"));
    // The folder is not empty, and a file cannot be renamed over such a folder. The failure thus
    // comes at the last step, after the new content was written elsewhere.
    std::filesystem::create_directories(File("Levels.dat") + "/blocked");
    pm->User->set_Coins(5);
    const std::string raised = Raised([&] { pm->SaveLevelScore(1, 4, false); });
    EXPECT_EQ(raised, "System.UnauthorizedAccessException: Access to the path \"" + File("Levels.dat") +
                          "\" is denied.");
    // The coins were changed to 5 in memory, so a user file written despite the error would differ
    // from the earlier bytes.
    EXPECT_EQ(ReadFileBytes(File("User.dat")), before) << "written after the failed file: untouched";
    // Looks for leftovers of the failed write. A name such as "User.dat" passes, since the search
    // needs another dot after "dat".
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".dat."), std::string::npos) << entry.path();
}

TEST_F(PersistenceManagerTest, AnUnreadableFileIsKeptAsideAndTakenAsMissing)
{
    // Init has not run yet, so the folder for the prepared files may not exist.
    std::filesystem::create_directories(folder);
    std::ofstream(File("User.dat"), std::ios::binary) << "garbage";
    // Takes the first name for a file set aside, which forces the manager on to the "-2" name and
    // shows that an earlier copy is not overwritten.
    std::ofstream(File("User.dat.unreadable"), std::ios::binary) << "older garbage";
    // Built with the formatter that the save files use. The list returned by the lambda lives
    // until the end of the whole expression, so the pointer from Get stays valid during Serialize.
    const std::string levels = BinaryFormatter::Serialize([] {
        auto list = MakeRef<PersistenceManager::LevelList>();
        list->Add(MakeRef<Level>(1, 2, 4, 0));
        list->Add(MakeRef<Level>(2, 1, 0, 0));
        return list;
    }().Get());
    std::ofstream(File("Levels.dat"), std::ios::binary) << levels;
    pm->Init();
    EXPECT_EQ(pm->User->Coins(), 1000);
    // Each file is judged alone: the broken user file gives a new user with 1000 coins, while the
    // two saved levels still load.
    EXPECT_EQ(pm->Levels->Count(), 2);
    EXPECT_EQ(pm->ExtraLevels->Count(), 1) << "a missing extra-level file starts as a new player's";
    EXPECT_EQ(ReadFileBytes(File("User.dat.unreadable")), "older garbage");
    EXPECT_EQ(ReadFileBytes(File("User.dat.unreadable-2")), "garbage");
    EXPECT_EQ(LinesHolding({"Unreadable save file"}).size(), 1u);
}

TEST_F(PersistenceManagerTest, TheHighestPlayableLevelFollowsResultsAndGates)
{
    pm->Init();
    // Levels 1 to 4 have results and 5 has none, so 5 is the answer. Once 5 has a highscore of 1,
    // the answer moves on to 6, which is not in the list yet.
    SetLevels({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 0}});
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 5);
    (*pm->Levels)[4]->set_Highscore(1);
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 6);
    // A closed gate before 6 holds the player at 5 although 5 is finished. Opening the same gate
    // gives 6 again.
    gates.gates[6].open = false;
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 5);
    gates.gates[6].open = true;
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 6);
    SetFinishedLevels(100);
    // All 100 are finished, but the answer does not move on to 101, which is an extra level.
    EXPECT_EQ(pm->MaxOpenNoneFinishedLevel(), 100);
}

TEST_F(PersistenceManagerTest, ResultsAppendOrRaiseAndAreMarkedOnce)
{
    pm->Init();
    SetFinishedLevels(5);
    pm->SaveLevelScore(6, 2, false);
    ASSERT_EQ(pm->Levels->Count(), 6);
    EXPECT_EQ((*pm->Levels)[5]->ToString()->ToUTF8(), "[Level: Index=6, Tries=1, Highscore=2, Stars=0]");
    EXPECT_TRUE(std::filesystem::exists(File("Levels.dat")));
    // Nothing goes out here: the status is OFF and the save was called with false.
    EXPECT_TRUE(server.RequestsTo("sync").empty());
    pm->SaveLevelScore(3, 1, false);
    pm->SaveLevelScore(3, 2, false);
    // Level 3 started with one try and highscore 3. Two more results raise the tries to 3, and
    // neither 1 nor 2 beats the old highscore.
    EXPECT_EQ((*pm->Levels)[2]->Tries(), 3);
    EXPECT_EQ((*pm->Levels)[2]->Highscore(), 3);
    EXPECT_EQ(Marked(3), 1u);

    const std::string before = ReadFileBytes(File("Levels.dat"));
    // The list ends at 6, so 7 could be appended but 8 would leave a gap. The call is refused
    // before anything changes, which the unchanged count and file bytes below confirm.
    EXPECT_EQ(Raised([&] { pm->SaveLevelScore(8, 1, false); }),
              "System.IO.InvalidDataException: Tried to create level 8 when max reached level is 6");
    EXPECT_EQ(pm->Levels->Count(), 6);
    EXPECT_EQ(ReadFileBytes(File("Levels.dat")), before);
    // CreateLevel has its own limit, the highest open level: with 6 levels finished that is 7.
    EXPECT_EQ(Raised([&] { pm->CreateLevel(9); }),
              "System.ArgumentOutOfRangeException: Cant create level 9 when max open level is only 7");
}

TEST_F(PersistenceManagerTest, CreatingAndReadingLevelsHandsOutCopies)
{
    pm->Init();
    SetFinishedLevels(2);
    gates.gates[3].open = false;
    // A closed gate is an ordinary answer, null, while a level beyond the open one raises.
    EXPECT_EQ(pm->CreateLevel(3).Get(), nullptr) << "behind a closed gate";
    gates.gates[3].open = true;
    Ref<LevelWrapper> created = pm->CreateLevel(3);
    ASSERT_NE(created.Get(), nullptr);
    // Creating a level also moves the user's highest level along.
    EXPECT_EQ(pm->User->MaxLevel(), 3);
    created->set_Score(4);
    EXPECT_EQ((*pm->Levels)[2]->Highscore(), 0) << "a copy";
    EXPECT_EQ(pm->GetLevel(0).Get(), nullptr);
    // One past the end of either list, like index 0, gives null and creates nothing. From 101 on,
    // the extra list is the one searched.
    EXPECT_EQ(pm->GetLevel(4).Get(), nullptr);
    EXPECT_EQ(pm->GetLevel(102).Get(), nullptr);
    EXPECT_EQ(pm->GetLevel(101)->Index(), 101);
    EXPECT_EQ(pm->CreateLevel(102)->Index(), 102);
    // The map holds the three regular levels; the extra levels 101 and 102 are not in it.
    EXPECT_EQ(pm->LevelsMap()->Count(), 3);
    // The level controller's save: an unfinished result counts as grade 0.
    auto result = MakeRef<LevelWrapper>(3, 0, 0, 0);
    pm->UpdateLevel(result.Get(), false);
    // The try is counted although the result brought no score.
    EXPECT_EQ((*pm->Levels)[2]->Tries(), 1);
    // 100 stands for no extra level completed, being one below the first of them.
    EXPECT_EQ(pm->LastCompletedExtraLevel(), 100);
    for (int i = 0; i < 25; ++i)
        pm->ExtraLevels->Add(MakeRef<Level>(103 + i, 1, 2, 0));
    // The loop adds finished levels 103 to 127, yet the answer is 120, the upper limit for extra
    // levels.
    EXPECT_EQ(pm->LastCompletedExtraLevel(), 120);
}

TEST_F(PersistenceManagerTest, ValidationRebuildsBrokenListsAndFinishesSkippedLevels)
{
    pm->Init();
    // Level 3 is missing. The last entry has index 4, so the rebuilt list must hold four levels.
    SetLevels({{1, 2}, {2, 3}, {4, 0}});
    // Emptied so that the count below covers just what the validation marks.
    pm->LevelsToSave->clear();
    pm->ValidateData();
    ASSERT_EQ(pm->Levels->Count(), 4);
    // The missing level is filled in as finished, since a later one had been reached. Level 4 is
    // the last and may stay without a result.
    EXPECT_EQ((*pm->Levels)[2]->ToString()->ToUTF8(), "[Level: Index=3, Tries=1, Highscore=4, Stars=0]");
    EXPECT_EQ((*pm->Levels)[3]->Highscore(), 0);
    // A rebuild marks the whole list for sending, not just the level it filled in.
    EXPECT_EQ(pm->LevelsToSave->size(), 4u);

    // No index is missing here, so there is no rebuild. Level 2 has no result although 3 exists
    // and gets the lowest passing highscore, 1. That one repair is the single mark expected below.
    SetLevels({{1, 2}, {2, 0}, {3, 0}});
    pm->LevelsToSave->clear();
    pm->ValidateData();
    EXPECT_EQ((*pm->Levels)[1]->Highscore(), 1);
    EXPECT_EQ((*pm->Levels)[2]->Highscore(), 0);
    EXPECT_EQ(pm->LevelsToSave->size(), 1u);

    // Duplicates: the later one wins; an index past the last is skipped and logged.
    SetLevels({{1, 2}, {1, 4}, {7, 1}, {3, 0}});
    pm->ValidateData();
    // The length follows the index of the last entry, which is 3 and not the largest, 7. Entry 7
    // then has no slot, and one log line is expected for it.
    ASSERT_EQ(pm->Levels->Count(), 3);
    EXPECT_EQ((*pm->Levels)[0]->Highscore(), 4);
    EXPECT_EQ(LinesHolding({"Exception while fixing broken levels. "}).size(), 1u);

    // A last index beyond the regular levels is logged, never allocated.
    SetLevels({{1, 2}, {2000000000, 0}});
    pm->ValidateData();
    // The list keeps its two entries: the bad index stops the repair before the list is replaced.
    EXPECT_EQ(pm->Levels->Count(), 2);
    EXPECT_EQ(LinesHolding({"PersistenceManager: Exception While Validating Data: "}).size(), 1u);
}

TEST_F(PersistenceManagerTest, FindsTheLastVanquishedLevelAndTheBannerRule)
{
    pm->Init();
    SetLevels({{1, 2}, {2, 3}, {3, 0}});
    pm->FindLastVanquishedLevel();
    // Level 3 has no result, so the search ends at 2.
    EXPECT_EQ(pm->lastVanquishedLevel, 2);
    EXPECT_FALSE(pm->ShowDL3_CrossPromotionBanner());
    // The same call with the same levels now answers true: the manager remembers that it has been
    // asked, and just the first request is turned down.
    EXPECT_TRUE(pm->ShowDL3_CrossPromotionBanner());
    EXPECT_TRUE(pm->ShowDL3_CrossPromotionBanner());
}

TEST_F(PersistenceManagerTest, UserUpdatedHandlersAreDedupedByMethod)
{
    pm->Init();
    auto other = MakeRef<DataTests::ReplyRecorder>();
    pm->add_OnUserUpdated(PersistenceManager::UserHandler::New<&DataTests::ReplyRecorder::UserSeen>(recorder));
    // A different recorder but the same method, and that is enough to count as a duplicate. Save
    // therefore reaches the first recorder once and the second not at all.
    pm->add_OnUserUpdated(PersistenceManager::UserHandler::New<&DataTests::ReplyRecorder::UserSeen>(other));
    pm->Save();
    EXPECT_EQ(recorder->users.size(), 1u);
    EXPECT_TRUE(other->users.empty());
}

TEST_F(PersistenceManagerTest, OnlineStartRegistersSynchronisesAndWritesTheFiles)
{
    // Set before Init, so that the start takes the online path: register, synchronise, then report
    // the levels.
    InternetVerifier::connectionStatus = Status::ON;
    pm->Init();
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_EQ(recorder->flags, std::vector<bool>{true});
    // 0 is the username of a player who has not registered.
    EXPECT_NE(pm->User->Username(), 0);
    EXPECT_EQ(server.RequestsTo("sync").size(), 1u);
    EXPECT_EQ(LinesStartingWith("==== Data Synced"), 1u);
    Ref<System::Object> saved = BinaryFormatter::Deserialize(ReadFileBytes(File("User.dat")));
    ASSERT_NE(dynamic_cast<UserWrapper*>(saved.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<UserWrapper*>(saved.Get())->Username(), pm->User->Username());
    // A result goes to the server: the answer (the same levels) is adopted.
    recorder->flags.clear();
    auto result = MakeRef<LevelWrapper>(1, 0, 3, 0);
    // Without the false that other tests pass, the result is sent to the server as well as saved.
    pm->UpdateLevel(result.Get());
    // The log keeps the line from the start-up, so the wait is for the second one.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("==== Data Synced") == 2; }, 10.0));
    EXPECT_EQ((*pm->Levels)[0]->Highscore(), 3);
    ASSERT_EQ(pm->Levels->Count(), 1) << "the level marked before the first answer is sent once";
    EXPECT_NE(server.RequestsTo("sync").back().body.find(
                  "\"Levels\":[{\"Index\":1,\"Tries\":1,\"Highscore\":3,\"Stars\":0}]"),
              std::string::npos);
    EXPECT_EQ(pm->User->MaxDance(), 0);
    // The next start reads what the answer left in the files.
    pm->Levels.Reset();
    pm->User.Reset();
    // Offline from here on, so the values checked below can have come from the files alone.
    InternetVerifier::connectionStatus = Status::OFF;
    pm->Init();
    ASSERT_EQ(pm->Levels->Count(), 1);
    EXPECT_EQ((*pm->Levels)[0]->Highscore(), 3);
    EXPECT_NE(pm->User->Username(), 0);
}

TEST_F(PersistenceManagerTest, AStoredLosePopupTypeOneIsRewrittenButSentAsOne)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    ASSERT_TRUE(Register());
    const Ref<System::String> key = System::String::New("LosePopupType");
    // The value has to be stored before the call, since it decides both what is rewritten and what
    // is sent.
    DivivUvozev::PlayerPrefs::SetInt(key, 1);
    server.Queue("losePopup", StandInGameServer::Body(R"({"losePopupType":2})"));
    pm->GetLosePopupType();
    // Read before any frame has run, so this is the local rewrite of 1 to 3. The server's 2
    // arrives later and replaces it. The default of -1 would show a missing key.
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(key, -1), 3);
    ASSERT_TRUE(StepUntil(m_Player, [&] { return DivivUvozev::PlayerPrefs::GetInt(key, -1) == 2; }, 10.0));
    EXPECT_EQ(server.RequestsTo("losePopup").back().target, "/losePopup?currentType=1");
    EXPECT_EQ(LinesStartingWith("-------- Getting popupType existing value 1"), 1u);
}

// Adds a builder for the server's side of a synchronisation, which the tests turn into JSON and
// queue as the reply.
class SyncAnswerTest : public PersistenceManagerTest
{
protected:
    Ref<SyncDataObject> Answer(int32_t levels, bool withUser = true)
    {
        auto answer = MakeRef<SyncDataObject>();
        if (withUser)
        {
            // The 7 coins and the year 2024 differ from a new user's values, so a test can tell
            // which parts of the answer were taken over.
            answer->UserState = MakeRef<::User>(Ref<::User>());
            answer->UserState->set_Coins(7);
            answer->UserState->set_ServerUpdateDate(System::DateTime::New(2024, 5, 6));
        }
        if (levels >= 0)
        {
            // A negative count skips this and leaves the member unset, which is not the same as an
            // empty array. For 3 the indices are stored as 3, 2, 1, so a list in rising order
            // afterwards shows that the manager sorted it.
            answer->Levels = PersistenceManager::LevelArray::New(size_t(levels));
            for (int32_t i = 0; i < levels; ++i)
                answer->Levels[size_t(i)] = MakeRef<Level>(levels - i, 1, 1, 2);  // reversed
        }
        return answer;
    }
};

TEST_F(SyncAnswerTest, TheServersCopyWinsWhenItIsAsFarAsTheDevice)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    ASSERT_TRUE(Register());
    // The device has three levels in each case. An answer with three or four replaces its data,
    // and one with two does not. An answer without levels still replaces the user.
    const struct
    {
        const char* name;
        int32_t levels;  // -1: no "Levels" member
        bool replaced;
    } cases[] = {{"as many", 3, true}, {"more", 4, true}, {"fewer", 2, false}, {"no levels", -1, true}};
    for (const auto& c : cases)
    {
        // Each case starts from the same levels and a new user with 1000 coins, so nothing adopted
        // by the case before carries over.
        SetFinishedLevels(3);
        pm->User = MakeRef<UserWrapper>();
        server.Queue("sync", StandInGameServer::Body(JsonMapper::ToJsonUTF8(Answer(c.levels).Get())));
        // The log grows over the cases, so the wait is for one line more than before this request.
        const size_t synced = LinesStartingWith("==== Data Synced");
        pm->SyncData();
        ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("==== Data Synced") == synced + 1; }, 10.0))
            << c.name;
        // The server's date is taken over in all four cases, even where the rest of its user is
        // rejected.
        EXPECT_EQ(pm->User->ServerUpdateDate().Year(), 2024) << c.name;
        EXPECT_EQ(pm->User->Coins(), c.replaced ? 7 : 1000) << c.name;
        // With four levels the answer's list counts. With two it is rejected, and with -1 there is
        // no list to adopt, so both leave the device's three.
        const int32_t expected = c.levels > 0 && c.replaced ? c.levels : 3;
        ASSERT_EQ(pm->Levels->Count(), expected) << c.name;
        for (int32_t i = 0; i < expected; ++i)
            EXPECT_EQ((*pm->Levels)[i]->Index(), i + 1) << c.name;
    }
    EXPECT_EQ(recorder->users.size(), 0u);
}

TEST_F(SyncAnswerTest, AnAnswerWithoutAUserChangesNothing)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    ASSERT_TRUE(Register());
    SetFinishedLevels(3);
    // Five levels against three would win by length, so the missing user is the one reason for
    // rejecting this answer.
    server.Queue("sync", StandInGameServer::Body(JsonMapper::ToJsonUTF8(Answer(5, false).Get())));
    pm->SyncData();
    // No synchronised line can be waited for here; the logged complaint shows that the answer has
    // been handled.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return !LinesHolding({"without \"UserState\""}).empty(); }, 10.0));
    EXPECT_EQ(pm->Levels->Count(), 3);
    EXPECT_EQ(pm->User->Coins(), 1000);
}

// Calls MergeData directly with the other side's user, its regular and its extra levels. The first
// flag gives that user's identity authority, and the second allows the server to be told.
class MergeTest : public PersistenceManagerTest
{
protected:
    void TearDown() override
    {
        // Runs after each merge test, so the fixed clock of one test does not reach the next.
        ScriptRuntime::ClearCalendarClock();
        PersistenceManagerTest::TearDown();
    }
    static PersistenceManager::LevelArray Levels(std::initializer_list<Ref<Level>> levels)
    {
        auto array = PersistenceManager::LevelArray::New(levels.size());
        size_t i = 0;
        for (const auto& level : levels)
            array[i++] = level;
        return array;
    }
    Ref<::User> Other(int64_t username, const char* facebookId, int32_t coins)
    {
        // The creation year 2010 lies far from that of a new user, which shows whose date a merge
        // kept.
        auto other = MakeRef<::User>(Ref<::User>());
        other->set_Username(username);
        other->set_FacebookId(System::String::New(facebookId));
        other->set_Coins(coins);
        other->set_CreatedDate(System::DateTime::New(2010, 2, 3));
        return other;
    }
};

TEST_F(MergeTest, TheBestRecordOfEachLevelIsKeptWhole)
{
    pm->Init();
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    pm->Levels->Add(MakeRef<Level>(1, 5, 3, 0));
    pm->Levels->Add(MakeRef<Level>(3, 4, 2, 0));
    // The other list arrives out of order, with 3 before 2, and the merged one must run 1, 2, 3.
    // For level 3 both highscores are 2, so the local record stays with its 4 tries.
    pm->MergeData(Other(0, "", 9), Levels({MakeRef<Level>(3, 9, 2, 1), MakeRef<Level>(2, 2, 1, 0)}), nullptr,
                  false, false);
    ASSERT_EQ(pm->Levels->Count(), 3);
    EXPECT_EQ((*pm->Levels)[1]->Index(), 2);
    EXPECT_EQ((*pm->Levels)[2]->Tries(), 4) << "equal highscores keep the local record";
    // Now 3 beats 2, and the other record comes over whole: 9 tries and 1 star along with the
    // highscore, with no mixing of fields.
    pm->MergeData(Other(0, "", 9), Levels({MakeRef<Level>(3, 9, 3, 1)}), nullptr, false, false);
    EXPECT_EQ((*pm->Levels)[2]->ToString()->ToUTF8(), "[Level: Index=3, Tries=9, Highscore=3, Stars=1]");
    // The first merge compares two levels with two and the second three with one, so the local
    // coins stay.
    EXPECT_EQ(pm->User->Coins(), 1000) << "neither other side had more regular levels";
    EXPECT_TRUE(std::filesystem::exists(File("Levels.dat")));
    // A null extra list counts as 0 levels, and the one local extra level survives both merges.
    EXPECT_EQ(LinesHolding({"MERGEDATA ExtraLevels: 1, otherExtra: 0, merged:1"}).size(), 2u);
}

TEST_F(MergeTest, IdentityFollowsTheAuthorityAndCurrenciesTheLongerList)
{
    // The clock is fixed, its elapsed time staying at 0.0, so LastLogin can be compared with Now
    // to the tick.
    ScriptRuntime::SetCalendarClock(System::DateTime::New(2026, 1, 2, 3, 4, 5, System::DateTimeKind::Utc).ticks,
                                    [] { return 0.0; });
    pm->Init();
    pm->User->set_Username(55);
    pm->User->set_FacebookId(System::String::New("mine"));
    // One level on each side, so the lists give no reason to change the currencies. Whatever
    // changes in the identity is due to the authority flag.
    pm->MergeData(Other(0, "theirs", 3), Levels({MakeRef<Level>(1, 1, 1, 0)}), nullptr, true, false);
    EXPECT_EQ(pm->User->Username(), 0) << "authoritative: even a 0";
    EXPECT_EQ(pm->User->FacebookId()->ToUTF8(), "theirs");
    EXPECT_EQ(pm->User->CreatedDate().Year(), 2010);
    EXPECT_EQ(pm->User->LastLogin().ticks, System::DateTime::Now().ticks);
    EXPECT_EQ(pm->User->Coins(), 1000) << "equal level counts keep the local coins";

    // Both local identity values are now blank, and the other side fills them without having
    // authority. Its two levels against one also bring its 3 coins.
    pm->User->set_FacebookId(System::String::Empty());
    pm->MergeData(Other(77, "other", 3), Levels({MakeRef<Level>(1, 1, 1, 0), MakeRef<Level>(2, 1, 1, 0)}), nullptr,
                  false, false);
    EXPECT_EQ(pm->User->Username(), 77);
    EXPECT_EQ(pm->User->FacebookId()->ToUTF8(), "other");
    EXPECT_EQ(pm->User->Coins(), 3);
}

TEST_F(MergeTest, OnlineMergesTellTheServerWhenTheOtherSideIsBehind)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    ASSERT_TRUE(Register());
    // More regular levels but fewer extra levels: the server is updated.
    pm->MergeData(Other(0, "", 1), Levels({MakeRef<Level>(1, 1, 1, 0), MakeRef<Level>(2, 1, 0, 0)}),
                  PersistenceManager::LevelArray::New(0), false, true);
    // The other side leads with two regular levels to one but has no extra level against the local
    // one. Being behind in either list is enough to send an update.
    EXPECT_EQ(LinesStartingWith("======= Updating server after a merge"), 1u);
    pm->MergeData(Other(0, "", 1), Levels({MakeRef<Level>(1, 1, 1, 0), MakeRef<Level>(2, 1, 0, 0)}),
                  Levels({MakeRef<Level>(101, 1, 0, 0)}), false, true);
    // After the first merge the device has two regular levels and one extra, the same as the other
    // side. Nothing is owed to the server, so the count stays at 1.
    EXPECT_EQ(LinesStartingWith("======= Updating server after a merge"), 1u);
}

TEST_F(PersistenceManagerTest, OnlyAnUnauthorizedTextWithItsCarriageReturnRegistersAgain)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    // Without the carriage return the text is logged and nothing else is expected.
    pm->ErrorCallback(System::String::New("401 Unauthorized"));
    EXPECT_EQ(LinesStartingWith("[ERROR]Persistence ErrorCallback error: 401 Unauthorized"), 1u);
    pm->ErrorCallback(System::String::New("401 Unauthorized\r"));
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("token expired, token for user ") == 1; }, 10.0));
    // Init ran offline and left the username at 0, so a value here comes from the registration
    // that the second error set off.
    EXPECT_NE(pm->User->Username(), 0);
}
} // namespace

namespace
{
TEST_F(PersistenceManagerTest, TheSelfTestRoundTripsADateAndStartsTheManagerWhenOnline)
{
    // Address and reply are in place before the component exists, so its check cannot run against
    // another address.
    ZQUNetworkCheck::SetUrlToCheck(System::String::New(server.Address("ping")));
    server.Queue("ping", StandInGameServer::Body("pong"));
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New();
    holder->AddComponent<PersistenceTest>();
    // Kept in a variable and checked last, so that a timeout still reports the log line and the
    // ping count, which show how far the start came.
    const bool synced = StepUntil(m_Player, [&] { return pm->Initialized() && !server.RequestsTo("sync").empty(); }, 15.0);
    EXPECT_EQ(LinesStartingWith("{\"d\":"), 1u);
    EXPECT_EQ(server.RequestsTo("ping").size(), 1u);
    // The message prints the connection status as a number, to tell a failed check from a
    // synchronisation that did not happen.
    EXPECT_TRUE(synced) << int(InternetVerifier::connectionStatus);
}
} // namespace

namespace
{
TEST_F(PersistenceManagerTest, TheSelfTestSendsOneEventOfEachKindFiveSecondsApart)
{
    ZQUNetworkCheck::SetUrlToCheck(System::String::New(server.Address("ping")));  // nothing answers: offline
    Ref<PersistenceTest> selfTest = DivivUvozev::GameObject::New()->AddComponent<PersistenceTest>();
    const auto recorded = [] { return DeltaDNA::SDK::Instance().Recorded().size(); };
    const float started = DivivUvozev::Time::time();
    // Advances in quarter seconds until the given time since the start is reached, so it can
    // overshoot by less than one step.
    const auto stepTo = [&](float seconds) {
        while (DivivUvozev::Time::time() - started < seconds)
            m_Player.StepFrames(1, 0.25);
    };
    selfTest->StartCoroutine(selfTest->SendTestEvents());
    // No frame has run since StartCoroutine: the coroutine runs at once up to its first wait.
    EXPECT_EQ(recorded(), 1u) << "the first at once";
    // 4.75 and 5.25 lie one step to either side of the five seconds, so the second event is pinned
    // to that gap.
    stepTo(4.75f);
    EXPECT_EQ(recorded(), 1u);
    stepTo(5.25f);
    EXPECT_EQ(recorded(), 2u);
    // 240 frames of 0.25 seconds are 60 seconds. Eleven events need ten gaps of five, or 50
    // seconds, so the time left over would also reveal a twelfth.
    m_Player.StepFrames(240, 0.25);
    // An assertion and not an expectation, because the lines below index into the events.
    ASSERT_EQ(recorded(), 11u);
    EXPECT_EQ(LinesStartingWith("event sent"), 11u);
    const std::vector<DeltaDNA::SDK::RecordedEvent>& events = DeltaDNA::SDK::Instance().Recorded();
    EXPECT_EQ(events.front().name, "GateOpen");
    EXPECT_EQ(events[1].name, "LevelEndUI");
    // Both the name and the type are checked: std::get throws if the parameter holds something
    // other than a string.
    EXPECT_EQ(std::get<std::string>(*events[1].parameters.Find("UIName")), "test");
    EXPECT_EQ(std::get<std::string>(*events[3].parameters.Find("missionObjective")), "Normal");
    EXPECT_EQ(events.back().name, "TimeExtended");
}
} // namespace

namespace
{
TEST_F(PersistenceManagerTest, ThePromotionAnswerIsStoredInThePreferences)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    ASSERT_TRUE(Register());
    // The flag arrives as the text "true", not as a JSON boolean, and is stored as the integer 1.
    server.Queue("showPromo", StandInGameServer::Body(
                                  R"({"showPromo":"true","dl3LinkAndroid":"a","dl3LinkIOS":"i","promoImage":"p"})"));
    pm->GetDL3ReleaseStatus();
    const auto key = [](const char* name) { return System::String::New(name); };
    // The wait is for the image key alone. The other three are read straight afterwards, so they
    // must have been stored by the same step.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return DivivUvozev::PlayerPrefs::HasKey(key("Dusklark3_PromoImageURL")); }));
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(key("Dusklark3_ReleaseStatus"), -1), 1);
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(key("Dusklark3_LinkAndroid"))->ToUTF8(), "a");
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(key("Dusklark3_LinkIOS"))->ToUTF8(), "i");
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(key("Dusklark3_PromoImageURL"))->ToUTF8(), "p");
}

TEST_F(PersistenceManagerTest, RegisterAndSyncSendsEveryLevelAndDebugLevelsNeedTheDebugMode)
{
    pm->Init();
    InternetVerifier::connectionStatus = Status::ON;
    // Added to the list directly, so it is not marked as changed.
    pm->ExtraLevels->Add(MakeRef<Level>(102, 1, 1, 0));
    // With the change sets emptied, level 102 in the request below shows that RegisterAndSync
    // sends the whole lists and not just the marked levels.
    pm->ClearLevelsToSave();
    pm->RegisterAndSync();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return server.RequestsTo("sync").size() == 1; }));
    EXPECT_NE(pm->User->Username(), 0);
    EXPECT_NE(server.RequestsTo("sync")[0].body.find("\"Index\":102"), std::string::npos);

    pm->DebugSaveLevels(3, 4);
    // The call is ignored while debug mode is off, and the one level from the start remains.
    EXPECT_EQ(pm->Levels->Count(), 1) << "debug mode off";
    DebugModeButton::SetDebugMode(true);
    pm->DebugSaveLevels(3, 4);
    // The same arguments now fill the regular levels up to 4, each new one with highscore 3.
    ASSERT_EQ(pm->Levels->Count(), 4);
    EXPECT_EQ((*pm->Levels)[3]->Highscore(), 3);
    // The first line belongs to RegisterAndSync and the second to the debug levels, which are sent
    // as well.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("==== Data Synced") == 2; }));
    EXPECT_TRUE(pm->LevelsToSave->empty()) << "a level synchronisation empties the change sets";
}
} // namespace
