// The player's records: the new player's record and its copies, the power-up
// upgrade rules, the level wrapper's map view and merge, and the text forms.
#include <functional>
#include <string>
#include <vector>

#include "Game/Data/IUser.h"
#include "Game/Data/Level.h"
#include "Game/Data/LevelWrapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/User.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace
{
using System::DateTime;
using System::String;

// The fixture adds no state of its own, so each test starts from what KitPlayerTest prepares, and
// the framework builds a new instance for each one.
class PlayerRecordsTest : public KitPlayerTest
{
};

// Takes the base record by const reference, so a plain User and a UserWrapper go through the same
// checks. A failed EXPECT lets the later checks run; only the ASSERT on the account text leaves
// early.
void ExpectNewPlayer(const User& user)
{
    const DateTime start = DateTime::New(2000, 1, 1);
    EXPECT_EQ(user.ServerUpdateDate().ticks, start.ticks);
    EXPECT_EQ(user.CreatedDate().ticks, start.ticks);
    EXPECT_EQ(user.LastLogin().ticks, start.ticks);
    EXPECT_EQ(user.LastLogin().kind, System::DateTimeKind::Unspecified);
    EXPECT_EQ(user.Username(), 0);
    EXPECT_EQ(user.Coins(), 1000);
    EXPECT_EQ(user.Excuses(), 0);
    EXPECT_EQ(user.MaxLevel(), 0);
    EXPECT_EQ(user.MaxDance(), 0);
    // Upgrade levels begin at 1, not 0. The power-up test builds on this: one upgrade of a new
    // record must read 2.
    for (int32_t level : {user.SkatesUpgradeLevel(), user.FreezeUpgradeLevel(), user.AbductionUpgradeLevel(),
                          user.GhostUpgradeLevel(), user.CandyUpgradeLevel()})
        EXPECT_EQ(level, 1);
    EXPECT_FALSE(user.NoAds());
    EXPECT_FALSE(user.GatePass());
    // The next line dereferences this text, so null has to stop here. ASSERT returns from this
    // helper only; the calling test still goes on to its next record.
    ASSERT_NE(user.FacebookId().Get(), nullptr);
    EXPECT_TRUE(user.FacebookId()->View().empty());
    // One empty text shared by both, as the save file writes it once.
    EXPECT_EQ(user.FacebookId().Get(), user.FacebookName().Get());
}
} // namespace

TEST_F(PlayerRecordsTest, TheNewPlayersRecordComesFromNullCopiesAndTheWrapper)
{
    ExpectNewPlayer(*User::NewPlayer());
    // Copying a null User is a supported way to get the new player's record. Level behaves
    // differently: copying a null Level throws.
    ExpectNewPlayer(*MakeRef<User>(Ref<User>()));
    ExpectNewPlayer(*MakeRef<UserWrapper>());

    // The default constructor gives a different state from NewPlayer(): no coins, a date of zero
    // ticks and a null account text instead of an empty one. Code that needs a playable record
    // must not start from it.
    Ref<User> blank = MakeRef<User>();
    EXPECT_EQ(blank->Coins(), 0);
    EXPECT_EQ(blank->CreatedDate().ticks, 0);
    EXPECT_EQ(blank->FacebookId().Get(), nullptr);
    EXPECT_EQ(blank->Platform()->ToUTF8(), "iOS");
}

TEST_F(PlayerRecordsTest, ACopyCarriesEveryValueAndStaysIndependent)
{
    // The five upgrade levels, 2 to 6, differ from one another, so a copy that swapped two of them
    // would fail. Both flags are true because a new player's are false; a flag left uncopied would
    // show.
    Ref<User> source = MakeRef<User>(77, String::New("fb"), String::New("Ann"), 12, 345, 6, 7, 2, 3, 4, 5, 6, true,
                                     true);
    // The constructor leaves the start date of 2000 in place, so a date with another time and the
    // Utc kind is set here. The copy has to carry the kind as well as the ticks.
    source->set_ServerUpdateDate(DateTime::New(2015, 6, 1, 12, 30, 5, System::DateTimeKind::Utc));
    Ref<UserWrapper> copy = MakeRef<UserWrapper>(Ref<User>(source));
    EXPECT_EQ(copy->ServerUpdateDate().ticks, source->ServerUpdateDate().ticks);
    EXPECT_EQ(copy->ServerUpdateDate().kind, System::DateTimeKind::Utc);
    EXPECT_EQ(copy->Username(), 77);
    EXPECT_EQ(copy->FacebookName()->ToUTF8(), "Ann");
    EXPECT_EQ(copy->MaxLevel(), 12);
    EXPECT_EQ(copy->Coins(), 345);
    EXPECT_EQ(copy->Excuses(), 6);
    EXPECT_EQ(copy->MaxDance(), 7);
    EXPECT_EQ(copy->SkatesUpgradeLevel(), 2);
    EXPECT_EQ(copy->FreezeUpgradeLevel(), 3);
    EXPECT_EQ(copy->AbductionUpgradeLevel(), 4);
    EXPECT_EQ(copy->GhostUpgradeLevel(), 5);
    EXPECT_EQ(copy->CandyUpgradeLevel(), 6);
    EXPECT_TRUE(copy->NoAds());
    EXPECT_TRUE(copy->GatePass());
    // Writing to the copy must leave the source at 345, or the two would share one record.
    copy->set_Coins(1);
    EXPECT_EQ(source->Coins(), 345);
    // The interface's names answer from the record's own fields: the number 77 as the text "77",
    // FacebookName as the first name and FacebookId as FacebookID.
    EXPECT_EQ(copy->GameCenterUser()->ToUTF8(), "77");
    EXPECT_EQ(copy->FirstName()->ToUTF8(), "Ann");
    EXPECT_EQ(copy->FacebookID()->ToUTF8(), "fb");
}

TEST_F(PlayerRecordsTest, EachPowerUpReadsAndRaisesItsOwnUpgradeLevel)
{
    struct Case
    {
        PowerUpType type;
        // Points at the getter on User, so the test reads the stored field without going through
        // the wrapper's own choice by type. A mistake made alike in GetPowerUpLevel and
        // UpgradePowerUpLevel would still be caught.
        int32_t (User::*field)() const;
    };
    // The pairing can't be read off the names alone: Teleport uses the skates level. A new
    // power-up needs a row here, or its upgrade goes untested.
    const Case cases[] = {{PowerUpType::Teleport, &User::SkatesUpgradeLevel},
                          {PowerUpType::FreezeTime, &User::FreezeUpgradeLevel},
                          {PowerUpType::Ghost, &User::GhostUpgradeLevel},
                          {PowerUpType::Abduction, &User::AbductionUpgradeLevel},
                          {PowerUpType::Candy, &User::CandyUpgradeLevel}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A fresh record for each type puts every level back to 1, so the expected 2 doesn't
        // depend on the rows before.
        Ref<UserWrapper> user = MakeRef<UserWrapper>();
        EXPECT_EQ(user->UpgradePowerUpLevel(c.type), 2);
        EXPECT_EQ(user->GetPowerUpLevel(c.type), 2);
        EXPECT_EQ(((*user).*c.field)(), 2);
        // Adds up how far each level stands above its start of 1. After one upgrade that is 1 + 0
        // + 0 + 0 + 0 = 1; a second field raised by mistake would make it 2.
        int raised = 0;
        for (const Case& other : cases)
            raised += ((*user).*other.field)() - 1;
        EXPECT_EQ(raised, 1);  // no other field moved
    }
    Ref<UserWrapper> user = MakeRef<UserWrapper>();
    // A value that names no power-up answers 0 from both calls. Since levels start at 1, callers
    // can tell this from a real level.
    for (int outside : {-1, 5, 99})
    {
        EXPECT_EQ(user->GetPowerUpLevel(static_cast<PowerUpType>(outside)), 0);
        EXPECT_EQ(user->UpgradePowerUpLevel(static_cast<PowerUpType>(outside)), 0);
    }
    // The refused upgrades must not have landed in some default field, so all five levels are read
    // again.
    for (const Case& c : cases)
        EXPECT_EQ(((*user).*c.field)(), 1);
}

TEST_F(PlayerRecordsTest, TheWrappersFixedAnswersStoreNothing)
{
    Ref<UserWrapper> user = MakeRef<UserWrapper>();
    // These two setters drop their value: sessions still read 1 and the last name still reads as
    // empty text.
    user->set_NumOfSessions(9);
    user->set_LastName(String::New("x"));
    EXPECT_EQ(user->NumOfSessions(), 1);
    EXPECT_TRUE(user->LastName()->View().empty());
    EXPECT_EQ(user->CurrentGate(), 0);
    user->set_CurrentGate(3);
    // The whole log is compared, in call order. It therefore also shows that the session and last
    // name setters wrote no line.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Current gate was asked", "Current gate was set to 3"}));
    // A plain try block is used instead of EXPECT_THROW because the check needs the script
    // exception carried inside the C++ one, to compare its class. Without the ADD_FAILURE, an Init
    // that returned would pass unnoticed.
    try
    {
        user->Init();
        ADD_FAILURE() << "Init returned";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(e.GetException()->GetClass(), ScriptRuntime::ClassOf<System::NotImplementedException>());
    }
}

TEST_F(PlayerRecordsTest, LevelsCopyAndPrintTheirFourValues)
{
    EXPECT_EQ(MakeRef<Level>()->ToString()->ToUTF8(), "[Level: Index=0, Tries=0, Highscore=0, Stars=0]");
    // The arguments are index, tries, highscore and stars, in that order; four different values
    // make a mix-up visible in the text.
    Ref<Level> source = MakeRef<Level>(12, 3, 4, 2);
    EXPECT_EQ(source->ToString()->ToUTF8(), "[Level: Index=12, Tries=3, Highscore=4, Stars=2]");
    Ref<Level> copy = MakeRef<Level>(source);
    copy->set_Tries(9);
    EXPECT_EQ(source->Tries(), 3);
    // A null source throws for the level and for its wrapper. Neither falls back to an empty
    // level.
    EXPECT_THROW(MakeRef<Level>(Ref<Level>()), ScriptRuntime::ScriptException);
    EXPECT_THROW(MakeRef<LevelWrapper>(Ref<Level>()), ScriptRuntime::ScriptException);
}

TEST_F(PlayerRecordsTest, TheLevelWrapperIsAlwaysOpenFinishedByItsGradeAndMergesByMaximum)
{
    // Five tries, a highscore of 2 and no stars. This already counts as finished, so stars are not
    // required for it.
    Ref<LevelWrapper> level = MakeRef<LevelWrapper>(5, 5, 2, 0);
    BrenvikRuvov::Map::IMapLevel& view = *level;
    EXPECT_EQ(view.Level(), 5);
    EXPECT_TRUE(view.IsFinished());
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(view.Acheivments(), 0);

    // Each value is merged on its own: highscore max(2, 3) = 3, stars max(0, 1) = 1, tries max(5,
    // 2) = 5. Tries is the one where the level's own value wins, so simply copying the other level
    // would fail.
    Ref<LevelWrapper> other = MakeRef<LevelWrapper>(5, 2, 3, 1);  // Score 3, Stars 1, Visited 2
    view.MergeLevel(other.Get());
    EXPECT_EQ(level->Highscore(), 3);
    EXPECT_EQ(level->Stars(), 1);
    EXPECT_EQ(level->Tries(), 5);

    Ref<LevelWrapper> fresh = MakeRef<LevelWrapper>(Ref<Level>(MakeRef<Level>(8, 0, 0, 0)));
    EXPECT_FALSE(fresh->IsFinished());
    ClearLog();
    // Neither setter changes the level. Only the first one logs, which is why a single message is
    // expected for the two calls.
    fresh->set_IsFinished(true);
    fresh->set_IsOpen(false);
    EXPECT_FALSE(fresh->IsFinished());
    EXPECT_TRUE(fresh->IsOpen());
    EXPECT_EQ(fresh->Highscore(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tried to set isFinished."});
    // Unlike the two setters above, these do store: Score writes the highscore and Visited writes
    // the tries.
    fresh->set_Score(4);
    fresh->set_Visited(6);
    EXPECT_EQ(fresh->Highscore(), 4);
    EXPECT_EQ(fresh->Tries(), 6);
}

TEST_F(PlayerRecordsTest, TheUsersTextNamesItsIdDatesAccountAndLevel)
{
    // No date is set here, so the text shows the start date that the constructor gives. Coins and
    // upgrade levels don't appear in it.
    Ref<User> user = MakeRef<User>(42, String::New("fb1"), String::New("Bo"), 7, 0, 0, 0, 1, 1, 1, 1, 1, false,
                                   false);
    EXPECT_EQ(user->ToString()->ToUTF8(), "[User: Username=42, CreatedDate=01/01/2000 00:00:00, LastLogin=01/01/2000 "
                                          "00:00:00, FacebookId=fb1, FacebookName=Bo, MaxLevel=7]");
}

namespace
{
// One member of the player interface: what writing it does and what a read
// answers afterwards, in text.
struct UserMember
{
    const char* name;
    std::function<void(IUser&)> write;
    std::function<std::string(IUser&)> read;
    std::string answer;
    // A row that leaves this out is still checked: the empty default means that the write and the
    // read must log nothing.
    std::vector<std::string> logged = {};  // by the write and the read
};

// Keeps null apart from empty text, so a member expected to answer "" fails if it answers null.
std::string Text(const Ref<String>& text) { return text.Get() ? text->ToUTF8() : "(null)"; }
} // namespace

TEST_F(PlayerRecordsTest, ThePlayerInterfaceAnswersFromTheRecordAndThePersistenceManagerAndStoresNothing)
{
    // The open level is answered by this shared manager and not by the record, so it needs a known
    // state before the wrapper is asked.
    PersistenceManager::Instance()->Init();
    PersistenceManager::Instance()->SaveLevelScore(1, 3, false);
    ClearLog();
    const int32_t open = PersistenceManager::Instance()->MaxOpenNoneFinishedLevel();
    ASSERT_EQ(open, 2) << "level 1 passed, level 2 next";
    // The record's own MaxLevel is 3 while the manager's open level is 2. An answer of 2 can
    // therefore only have come from the manager.
    Ref<UserWrapper> wrapper =
        MakeRef<UserWrapper>(77, String::New("fb-9"), String::New("Ada"), 3, 10, 0, 0, 1, 1, 1, 1, 1, false, false);
    // Read functions in the table capture this by reference, so it has to be declared before the
    // table and outlive it.
    const auto text = [](int64_t value) { return std::to_string(value); };
    // Each row writes a value that differs from the expected answer, so a setter that stored it
    // would fail. The last two rows have nothing to write and only check the read.
    const std::vector<UserMember> members = {
        {"MaxOpenNoneFinishedLevel", [](IUser& u) { u.set_MaxOpenNoneFinishedLevel(40); },
         [&](IUser& u) { return text(u.MaxOpenNoneFinishedLevel()); }, "2",
         {"***** Set MaxOpenLevel to 40, levelCount is 2"}},
        {"UpdateIndex", [](IUser& u) { u.set_UpdateIndex(5); }, [&](IUser& u) { return text(u.UpdateIndex()); }, "0"},
        {"CurrentGate", [](IUser& u) { u.set_CurrentGate(4); }, [&](IUser& u) { return text(u.CurrentGate()); }, "0",
         {"Current gate was set to 4", "Current gate was asked"}},
        {"NumOfSessions", [](IUser& u) { u.set_NumOfSessions(8); }, [&](IUser& u) { return text(u.NumOfSessions()); },
         "1"},
        {"AccumulatedPlayTime", [](IUser& u) { u.set_AccumulatedPlayTime(600); },
         [&](IUser& u) { return text(u.AccumulatedPlayTime()); }, "0"},
        {"NumOfPurchases", [](IUser& u) { u.set_NumOfPurchases(2); },
         [&](IUser& u) { return text(u.NumOfPurchases()); }, "0"},
        {"FacebookID", [](IUser& u) { u.set_FacebookID(String::New("other")); },
         [](IUser& u) { return Text(u.FacebookID()); }, "fb-9"},
        {"GameCenterUser", [](IUser& u) { u.set_GameCenterUser(String::New("12")); },
         [](IUser& u) { return Text(u.GameCenterUser()); }, "77"},
        {"FirstName", [](IUser& u) { u.set_FirstName(String::New("Bo")); },
         [](IUser& u) { return Text(u.FirstName()); }, "Ada"},
        {"LastName", [](IUser& u) { u.set_LastName(String::New("Li")); }, [](IUser& u) { return Text(u.LastName()); },
         ""},
        {"AuthMethod", [](IUser& u) { u.set_AuthMethod(String::New("fb")); },
         [](IUser& u) { return Text(u.AuthMethod()); }, ""},
        {"LocalObjectId", [](IUser& u) { u.set_LocalObjectId(String::New("id")); },
         [](IUser& u) { return Text(u.LocalObjectId()); }, ""},
        {"IsRemotelyPersisted", [](IUser&) {}, [](IUser& u) { return std::string(u.IsRemotelyPersisted() ? "true" : "false"); },
         "false"},
        {"Fullname", [](IUser&) {}, [](IUser& u) { return Text(u.Fullname()); }, "Ada"},
    };
    IUser& user = *wrapper;
    for (const UserMember& member : members)
    {
        SCOPED_TRACE(member.name);
        ClearLog();
        // The order matters: the log is cleared, then the write and the read both run, and only
        // then are the messages compared. CurrentGate logs once in each, the write's line first.
        member.write(user);
        EXPECT_EQ(member.read(user), member.answer);
        EXPECT_EQ(Messages(), member.logged);
    }
    EXPECT_EQ(PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(), 2) << "the setter stored nothing";
    EXPECT_EQ(wrapper->FacebookId()->ToUTF8(), "fb-9");
    EXPECT_EQ(wrapper->Username(), 77);

    // A new empty picture on every read; a picture written is not kept.
    user.set_ProfilePicture(user.ProfilePicture());
    // Both pictures are held at the same time. If the first were released before the second was
    // made, its address could be used again and the comparison would mean nothing.
    const Ref<DivivUvozev::Texture> first = user.ProfilePicture();
    const Ref<DivivUvozev::Texture> second = user.ProfilePicture();
    ASSERT_NE(first.Get(), nullptr);
    ASSERT_NE(second.Get(), nullptr);
    EXPECT_NE(first.Get(), second.Get());

    // Each call a new task, pending for good.
    const Ref<System::Threading::Tasks::Task<bool>> saving = user.SaveAsync();
    const Ref<System::Threading::Tasks::Task<bool>> signing = user.SignUpAsync();
    for (const auto& task : {saving, signing, user.SaveAsync(), user.SignUpAsync()})
    {
        ASSERT_NE(task.Get(), nullptr);
        EXPECT_EQ(task->Status(), System::Threading::Tasks::TaskStatus::WaitingForActivation);
        // A wait that runs out answers false, which shows that the task is still pending. The four
        // waits add about 80 ms to the test.
        EXPECT_FALSE(task->Wait(20));
    }
    // The earlier tasks are still held here, so a different pointer really means a new task.
    EXPECT_NE(saving.Get(), user.SaveAsync().Get());
    EXPECT_NE(signing.Get(), user.SignUpAsync().Get());
}
