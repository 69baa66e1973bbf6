// The developer tools: the typed level count, the world map's "end with
// grade", clearing the save, coins and excuses (saved, never wrapping), the
// memory overlay's lists cut after position 500, and the debug-only children.
#include <climits>
#include <filesystem>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Screens/ActivateIfDebug.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/DebugButtons.h"
#include "Game/Screens/DebugClearPersistence.h"
#include "Game/Screens/DebugEndLevel.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/DetectLeaks.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;
using Grade = ProgressBarFront::eClassGrade;

// The cases fix how typed text becomes a count. Spaces around the number and one leading sign are
// accepted, but any other character voids the whole text, so "7x" gives 1 and not 7. A readable
// number is held to 1..100: "-5" becomes 1 and "250" becomes 100. A number too large for int32_t
// counts as unreadable, so "99999999999" gives 1, not 100.
TEST(DebugEndLevelCount, TheTypedCountIsAtLeastOneAndAtMostTheRegularLevels)
{
    struct Case { const char* text; int32_t count; };
    const Case cases[] = {{"3", 3},   {" 12 ", 12}, {"+4", 4},  {"", 1},       {"-5", 1},          {"0", 1},
                          {"abc", 1}, {"7x", 1},    {"--2", 1}, {"+-2", 1},    {"99999999999", 1}, {"100", 100},
                          {"250", 100}};
    for (const Case& c : cases)
        EXPECT_EQ(DebugEndLevel::LevelCount(c.text), c.count) << '"' << c.text << '"';
}

// Gives each test a player record and level lists of its own in the shared PersistenceManager,
// which the tools under test then change.
class DebugToolsTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        pm = PersistenceManager::Instance();
        pm->User = MakeRef<UserWrapper>();
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
        // Levels 1 to 4 are saved at the start, a count the end-level tests rely on to see the
        // list grow, shrink or stay as it is.
        for (int32_t i = 1; i <= 4; ++i)
            pm->Levels->Add(MakeRef<Level>(i, 2, 3, 1));
    }
    // Every call makes a new game object, so two tools never share a panel, typed text or grade.
    template <class T> Ref<T> Tool() { return GameObject::New(String::New("DebugPanel"))->AddComponent<T>(); }

    Ref<PersistenceManager> pm;
};

TEST_F(DebugToolsTest, EndLevelOnTheMapSavesTheTypedCountOfLevelsWithTheGrade)
{
    DebugModeButton::SetDebugMode(true);
    // EndLevel chooses what to do by this name. No scene is loaded here; setting the name is
    // enough to take the map's way.
    CurrentScene::Instance()->Scene = String::New("MapScene");
    struct Case { const char* typed; Grade grade; int32_t count; };
    // The cases share one save, so each starts from the list the last one left: 4 levels grow to
    // 6, 6 are cut to 1, and 1 stays 1. The grade must also replace the one written by the case
    // before.
    for (const Case c : {Case{"6", Grade::b, 6}, Case{"", Grade::aPlus, 1}, Case{"-3", Grade::c, 1}})
    {
        Ref<DebugEndLevel> tool = Tool<DebugEndLevel>();
        tool->grade = c.grade;
        tool->set_inputText(String::New(c.typed));
        tool->EndLevel();
        ASSERT_EQ(pm->Levels->Count(), c.count) << c.typed;
        for (const Ref<Level>& level : *pm->Levels)
            EXPECT_EQ(level->Highscore(), int32_t(c.grade)) << c.typed;
    }
    // The last case ran with grade c, so a write from the map's way would show here.
    EXPECT_EQ(DebugModeButton::GradeToPass, Grade::aPlus) << "the map leaves the level's grade alone";
}

TEST_F(DebugToolsTest, EndLevelInALevelWithoutItsControllerOnlySetsTheGradeToPass)
{
    // Any name but the map's will do to take the level's way. The grade a differs from the aPlus
    // expected after the map test, so the write can be seen.
    CurrentScene::Instance()->Scene = String::New("Level3");
    Ref<DebugEndLevel> tool = Tool<DebugEndLevel>();
    tool->grade = Grade::a;
    tool->EndLevel();
    EXPECT_EQ(DebugModeButton::GradeToPass, Grade::a);
    EXPECT_EQ(pm->Levels->Count(), 4);
}

TEST_F(DebugToolsTest, ClearLeavesANewPlayersSaveAndForgetsTheGatePopups)
{
    // The coins, both lists and the gate values are first moved away from what Clear must leave,
    // so none of those checks can pass on an untouched save.
    pm->User->set_Coins(777);
    pm->ExtraLevels->Add(MakeRef<Level>(101, 1, 4, 0));
    pm->ExtraLevels->Add(MakeRef<Level>(102, 1, 4, 0));
    StaticGateData::set_gateLevel(12);
    StaticGateData::set_ShouldShowGatePopUp(true);
    StaticGateData::set_ShowOnlyIfPassed(true);
    Tool<DebugClearPersistence>()->Clear();
    // Asserted rather than expected, as the next lines index the first element.
    ASSERT_EQ(pm->Levels->Count(), 1);
    EXPECT_EQ((*pm->Levels)[0]->Index(), 1);
    EXPECT_EQ((*pm->Levels)[0]->Highscore(), 0);
    ASSERT_EQ(pm->ExtraLevels->Count(), 1);
    EXPECT_EQ((*pm->ExtraLevels)[0]->Index(), 101);
    EXPECT_EQ(pm->User->Coins(), 1000);
    EXPECT_EQ(pm->User->Excuses(), 0);
    EXPECT_EQ(pm->User->MaxLevel(), 0);
    for (PowerUpType kind : {PowerUpType::Teleport, PowerUpType::FreezeTime, PowerUpType::Abduction, PowerUpType::Ghost,
                             PowerUpType::Candy})
        EXPECT_EQ(pm->User->GetPowerUpLevel(kind), 1) << int(kind);
    // The gate values are static and not part of the player's record, so replacing the record
    // alone would leave them set.
    EXPECT_EQ(StaticGateData::gateLevel(), 0);
    EXPECT_FALSE(StaticGateData::ShouldShowGatePopUp());
    EXPECT_FALSE(StaticGateData::ShowOnlyIfPassed());
}

TEST_F(DebugToolsTest, CoinsAndExcusesAreAddedAndSavedWithoutWrapping)
{
    struct Case { int32_t coins, excuses, coinsAfter, excusesAfter; };
    // The tools add 50000 coins and 10 excuses: 40 becomes 50040 and 2 becomes 12. In the second
    // case both sums pass INT_MAX, where a plain addition would overflow, and must stop at
    // INT_MAX.
    for (const Case c : {Case{40, 2, 50040, 12}, Case{INT_MAX - 10, INT_MAX - 3, INT_MAX, INT_MAX}})
    {
        pm->User->set_Coins(c.coins);
        pm->User->set_Excuses(c.excuses);
        // The file is removed in each pass so that finding it afterwards proves a new save.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(PersistenceManager::UserFilePath()->ToUTF8());
        Tool<DebugAddCoins>()->AddCoins();
        Tool<DebugAddExcuses>()->AddExcuses();
        EXPECT_EQ(pm->User->Coins(), c.coinsAfter);
        EXPECT_EQ(pm->User->Excuses(), c.excusesAfter);
        EXPECT_TRUE(std::filesystem::exists(PersistenceManager::UserFilePath()->ToUTF8())) << "saved";
    }
    pm->User = nullptr;
    Tool<DebugAddCoins>()->AddCoins();  // no player record: nothing to do
    Tool<DebugAddExcuses>()->AddExcuses();
    // Neither tool may create a record in place of the absent one.
    EXPECT_FALSE(pm->User);
}

TEST_F(DebugToolsTest, ListsAreCutOnceAfterPosition500AndSkipUnnamedObjects)
{
    struct Case { int objects; size_t parts; };
    // The first part holds positions 0 to 500, which is 501 objects. With 501 the second part
    // exists but is empty, with 502 it holds position 501 alone, and with 1200 it takes all of 501
    // to 1199, with no third part.
    for (const Case c : {Case{3, 1}, Case{501, 2}, Case{502, 2}, Case{1200, 2}})
    {
        System::ArrayOf<Ref<DivivUvozev::Object>> all =
            System::ArrayOf<Ref<DivivUvozev::Object>>::New(std::size_t(c.objects));
        // The object at position 1 gets an empty name. It loses its line but still uses up its
        // number, so the next line starts with 2.
        for (int i = 0; i < c.objects; ++i)
            all[std::size_t(i)] = GameObject::New(String::New(i == 1 ? "" : "Object" + std::to_string(i)));
        const std::vector<std::string> parts = DetectLeaks::ListParts(all);
        ASSERT_EQ(parts.size(), c.parts) << c.objects;
        std::string expected;
        for (int i = 0; i < c.objects; ++i)
            if (i != 1)
                expected += std::to_string(i) + ". Object" + std::to_string(i) + "\n";
        // Joining the parts shows that the cut neither drops nor repeats a line.
        EXPECT_EQ(parts[0] + (c.parts > 1 ? parts[1] : ""), expected) << "every position, past 9, 99 and 999";
        // "0. Object0" and its newline take 11 characters and "2. Object2" takes 10, hence 21.
        EXPECT_EQ(parts[0].substr(0, 21), "0. Object0\n2. Object2") << "position 1 has no name";
        if (c.objects > 500)
        {
            EXPECT_TRUE(parts[0].ends_with("500. Object500\n")) << c.objects;
            EXPECT_EQ(parts[1].empty(), c.objects == 501) << c.objects;
        }
        for (const Ref<DivivUvozev::Object>& object : all)
            DivivUvozev::Object::DestroyImmediate(object);
    }
}

TEST_F(DebugToolsTest, ListedNamesKeepTheirCharactersAsUTF8)
{
    // The names cover UTF-8 sequences of one to four bytes; the last one's first character is a
    // surrogate pair in UTF-16.
    const std::string names[] = {"Plain", "Caf\u00e9 \u20ac", "A", "\U0001F600 smile"};
    System::ArrayOf<Ref<DivivUvozev::Object>> all = System::ArrayOf<Ref<DivivUvozev::Object>>::New(std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        all[i] = GameObject::New(String::New(names[i]));
    const std::vector<std::string> parts = DetectLeaks::ListParts(all);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], "0. Plain\n1. Caf\u00e9 \u20ac\n2. A\n3. \U0001F600 smile\n");
    for (const Ref<DivivUvozev::Object>& object : all)
        DivivUvozev::Object::DestroyImmediate(object);
}

// Each line holds what the name's script string reads as UTF-8, a lone
// surrogate too; a destroyed object is left out like an unnamed one.
TEST_F(DebugToolsTest, ListedNamesAreWhatTheirScriptStringsRead)
{
    // The first literal is split because a hex escape takes every hex digit that follows, and b is
    // one. The first two names hold a lone high and a lone low surrogate.
    const std::u16string names[] = {u"a\xD800" u"b", u"\xDFFF", u"Se\u00f1or"};
    System::ArrayOf<Ref<DivivUvozev::Object>> all = System::ArrayOf<Ref<DivivUvozev::Object>>::New(std::size(names) + 1);
    std::string expected;
    for (size_t i = 0; i < std::size(names); ++i)
    {
        all[i] = GameObject::New(String::New(names[i]));
        // Expected text comes from the string's own conversion, so the test asks for agreement
        // with it and doesn't fix what a lone surrogate turns into.
        expected += std::to_string(i) + ". " + all[i]->name()->ToUTF8() + "\n";
    }
    all[std::size(names)] = GameObject::New(String::New("gone"));
    DivivUvozev::Object::DestroyImmediate(all[std::size(names)]);
    const std::vector<std::string> parts = DetectLeaks::ListParts(all);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], expected);
    for (size_t i = 0; i < std::size(names); ++i)
        DivivUvozev::Object::DestroyImmediate(all[i]);
}

TEST_F(DebugToolsTest, ListingGameObjectsLogsTheLoadedOnesByPosition)
{
    Ref<DetectLeaks> leaks = DetectLeaks::Instance();
    EXPECT_FALSE(leaks->Enebled()) << "nothing in the game turns the overlay on";
    StepFrames(2);
    // Clearing after the frames leaves only what ListLoaded itself logs.
    ClearLog();
    DetectLeaks::ListLoaded<GameObject>();
    bool listed = false;
    for (const std::string& line : Messages())
        listed |= line.find(". (singleton) DetectLeaks") != std::string::npos;
    EXPECT_TRUE(listed) << "the list names the overlay's own object\n" << testing::PrintToString(Messages());
}

TEST_F(DebugToolsTest, DebugChildrenAreActiveExactlyInDebugMode)
{
    Ref<GameObject> panel = GameObject::New(String::New("DebugUI"));
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < 3; ++i)
    {
        children.push_back(GameObject::New(String::New("Debug" + std::to_string(i))));
        children.back()->transform()->SetParent(panel->transform());
    }
    panel->AddComponent<ActivateIfDebug>();
    // The mode is switched both ways after the component is added, so the component has to follow
    // the mode and can't settle it once when it is created.
    DebugModeButton::SetDebugMode(false);
    StepFrames(1);
    for (const Ref<GameObject>& child : children)
        EXPECT_FALSE(child->activeSelf());
    DebugModeButton::SetDebugMode(true);
    StepFrames(1);
    for (const Ref<GameObject>& child : children)
        EXPECT_TRUE(child->activeSelf());
}
} // namespace
