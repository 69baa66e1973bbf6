// The yearbook in the player: the loader's entries over small level-data
// fixtures (which section names the teacher, which seats the classmates,
// first-met levels, data of wrong kinds), the badge when a level starts,
// locked and unlocked entries and panel, the yearbook scene's filling, and
// the swipe that slides a panel in on a tap or after its time-out.
#include <algorithm>

#include "Game/Classroom/SetYBDataFromToggle.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Map/SwipeOnClick.h"
#include "Game/Map/YBDataPanelController.h"
#include "Game/Map/YearBookController.h"
#include "Game/Map/YearBookLoader.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"

namespace
{
using DivivUvozev::GameObject;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Wraps the given keys in a property list and parses it as the loader's level data. The body goes
// in as it is, so names holding markup characters would break the document.
Ref<YearBookLoader::Dictionary> YbLevelData(const std::string& body)
{
    return DivivUvozev::As<YearBookLoader::Dictionary>(Brenvik::Plugins::ZOLT::PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

// A teacher section. The same text serves inside a level, a class type's defaults or the global
// defaults; the place it is put decides its rank.
std::string YbTeacher(const std::string& name)
{
    return "<key>Teacher</key><dict><key>teacherName</key><string>" + name + "</string></dict>";
}

// A "Tables" section seating these types, one table each.
std::string YbTables(const std::vector<std::string>& types)
{
    std::string tables = "<key>Tables</key><dict>";
    // The keys count from 1, so {"jock", "nerd"} becomes table1 and table2. Since the key comes
    // from the position, one type can sit at several tables.
    for (size_t i = 0; i < types.size(); ++i)
        tables += "<key>table" + std::to_string(i + 1) + "</key><dict><key>mateType</key><string>" + types[i] +
                  "</string></dict>";
    return tables + "</dict>";
}

// Lists level1 up to the given count. A level's number is its place in this list, not the digits
// in its name: a list holding just the name 5 puts its classmates at level 1.
std::string YbNames(int count)
{
    std::string names = "<key>levelNames</key><array>";
    for (int i = 1; i <= count; ++i)
        names += "<string>level" + std::to_string(i) + "</string>";
    return names + "</array>";
}

// Turns a loader list into plain name and level pairs, keeping the order, so a comparison checks
// the order of entry too.
Entries YbEntries(const Ref<YearBookLoader::PhotoList>& list)
{
    Entries entries;
    for (const Ref<YearBookLoader::PhotoData>& entry : *list)
        entries.emplace_back(entry->name->ToUTF8(), entry->level);
    return entries;
}

// Fixture for the loader and the badge flag. Both outlive a single test, the loader as a shared
// instance and the flag in the stored preferences, so the set-up brings back a known start.
class YearBookTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // Without this, a flag stored by an earlier test would decide whether the badge shows in
        // the next.
        DivivUvozev::PlayerPrefs::DeleteAll();
        loader = YearBookLoader::Instance();
        // Last, so that Logged counts what the test itself causes.
        ClearLog();
    }
    // Counts lines equal to the whole text, so trailing spaces in an expected message matter.
    size_t Logged(const std::string& text) const
    {
        const std::vector<std::string> messages = Messages();
        return static_cast<size_t>(std::count(messages.begin(), messages.end(), text));
    }
    // Reads the stored flag with -1 as the default, which tells "not stored yet" from a stored 0
    // (not seen) and 1 (seen).
    int32_t SeenFlag() const
    {
        return DivivUvozev::PlayerPrefs::GetInt(System::String::New("DidSeeYearbook1"), -1);
    }

    Ref<YearBookLoader> loader;
};

// Covers both the untouched loader and an explicit null, which must be taken without a crash and
// leave the lists empty.
TEST_F(YearBookTest, WithoutLevelDataTheListsStayEmpty)
{
    EXPECT_EQ(loader->GetAllTeachers()->Count(), 0);
    EXPECT_EQ(loader->GetAllStudents()->Count(), 0);
    loader->ReadLevels(nullptr);
    EXPECT_EQ(loader->GetAllTeachers()->Count(), 0);
}

// For a teacher the order is the level's own section, then the defaults of its class type, then
// the global ones. With "Mr Global" and "Mrs Math" as defaults, a math level without a teacher
// enters Mrs Math at 1, a second one naming "Dr Two" enters him at 2, and Mr Global does not enter
// at all.
TEST_F(YearBookTest, EachCharacterEntersAtTheFirstLevelNamingItFromTheMostSpecificSection)
{
    const std::string math = "<key>levelClassType</key><string>MathClass</string>";
    // One row per rule. Seating sections are not merged: level tables of jock, nerd, jock and an
    // empty type give jock and nerd at level 1, and a clown in the global tables is left out. A
    // section seating nobody but the hero, blocked seats and "aaa" counts as no seating, so the
    // next section is taken.
    const struct
    {
        // Printed on failure to tell which row went wrong.
        const char* what;
        std::string data;
        // Expected in order of entry, with the level where the character is first met. A later
        // level naming the same one adds nothing.
        Entries teachers;
        // Types are compared as text: an integer 7 as mateType enters as "7", while a table that
        // is plain text instead of a dictionary is skipped.
        Entries students;
    } cases[] = {
        {"a teacher named only globally enters at the first level that names none of its own",
         YbNames(3) + "<key>Defaults</key><dict><key>Global</key><dict>" + YbTeacher("Mr Global") + "</dict></dict>" +
             "<key>level1</key><dict>" + YbTeacher("Ms Own") + "</dict><key>level2</key><dict/><key>level3</key><dict/>",
         {{"Ms Own", 1}, {"Mr Global", 2}},
         {}},
        {"the class type's teacher wins over the global one, the level's over both",
         YbNames(2) + "<key>Defaults</key><dict><key>Global</key><dict>" + YbTeacher("Mr Global") +
             "</dict><key>MathClass</key><dict>" + YbTeacher("Mrs Math") + "</dict></dict>" + "<key>level1</key><dict>" +
             math + "</dict><key>level2</key><dict>" + math + YbTeacher("Dr Two") + "</dict>",
         {{"Mrs Math", 1}, {"Dr Two", 2}},
         {}},
        {"an empty teacher name names none",
         YbNames(1) + "<key>Defaults</key><dict><key>Global</key><dict>" + YbTeacher("Mr Global") +
             "</dict></dict><key>level1</key><dict>" + YbTeacher("") + "</dict>",
         {{"Mr Global", 1}},
         {}},
        {"tables seating only the hero, blocked seats and fillers leave the class type's classmates",
         YbNames(1) + "<key>Defaults</key><dict><key>MathClass</key><dict>" + YbTables({"nerd", "jock"}) +
             "</dict></dict><key>level1</key><dict>" + math + YbTables({"player", "Blocked", "aaa", "Player", "blocked"}) +
             "</dict>",
         {},
         {{"nerd", 1}, {"jock", 1}}},
        {"the most specific seating section wins whole, in table order, once per type",
         YbNames(1) + "<key>Defaults</key><dict><key>Global</key><dict>" + YbTables({"clown"}) +
             "</dict></dict><key>level1</key><dict>" + YbTables({"jock", "nerd", "jock", ""}) + "</dict>",
         {},
         {{"jock", 1}, {"nerd", 1}}},
        {"a type seated again later keeps its first level",
         YbNames(3) + "<key>level1</key><dict>" + YbTables({"nerd"}) + "</dict><key>level2</key><dict/>" +
             "<key>level3</key><dict>" + YbTables({"jock", "nerd"}) + "</dict>",
         {},
         {{"nerd", 1}, {"jock", 3}}},
        {"sections and tables of other kinds are skipped",
         YbNames(2) + "<key>Defaults</key><dict><key>Global</key><string>x</string></dict>" +
             "<key>level1</key><dict><key>Teacher</key><string>Mr Text</string><key>Tables</key><array/></dict>" +
             "<key>level2</key><dict><key>Tables</key><dict><key>t1</key><string>nerd</string><key>t2</key><dict>"
             "<key>mateType</key><integer>7</integer></dict></dict></dict>",
         {},
         {{"7", 2}}},
        {"a level without its own entry takes the class type of the first level and no section of its own",
         "<key>levelNames</key><array><string>level1</string><string>missing</string></array>"
         "<key>Defaults</key><dict><key>MathClass</key><dict>" + YbTeacher("Mrs Math") + "</dict></dict>"
         "<key>level1</key><dict>" + math + YbTeacher("Ms Own") + "</dict>",
         {{"Ms Own", 1}, {"Mrs Math", 2}},
         {}},
        {"names that are not text are read through their text form",
         "<key>levelNames</key><array><integer>5</integer></array><key>5</key><dict>" + YbTables({"nerd"}) +
             "</dict><key>level1</key><dict/>",
         {},
         {{"nerd", 1}}},
        {"each level reads the defaults of its own class type, also when the type changes back",
         YbNames(4) + "<key>Defaults</key><dict><key>MathClass</key><dict>" + YbTeacher("Mrs Math") +
             YbTables({"nerd"}) + "</dict><key>ArtClass</key><dict>" + YbTeacher("Mr Art") + YbTables({"clown"}) +
             "</dict></dict><key>level1</key><dict>" + math + "</dict><key>level2</key><dict>" +
             "<key>levelClassType</key><string>ArtClass</string></dict><key>level3</key><dict>" + math +
             "</dict><key>level4</key><dict>" + math + YbTeacher("Ms Four") + YbTables({"jock", "clown"}) + "</dict>",
         {{"Mrs Math", 1}, {"Mr Art", 2}, {"Ms Four", 4}},
         {{"nerd", 1}, {"clown", 2}, {"jock", 4}}},
        {"no level names: no entries", "<key>level1</key><dict>" + YbTeacher("Ms Own") + "</dict>", {}, {}},
        {"level names of another kind: no entries",
         "<key>levelNames</key><string>level1</string><key>level1</key><dict>" + YbTeacher("Ms Own") + "</dict>",
         {},
         {}},
    };
    for (const auto& c : cases)
    {
        // All rows go through the same loader, so this also shows that a reading replaces the
        // lists of the one before.
        loader->ReadLevels(YbLevelData(c.data));
        EXPECT_EQ(YbEntries(loader->GetAllTeachers()), c.teachers) << c.what;
        EXPECT_EQ(YbEntries(loader->GetAllStudents()), c.students) << c.what;
    }
}

// A level without data of its own falls back on level1 for its class type. Here level1 is missing
// too, so the reading stops at the first name and "Ms Two" of level 2 is not entered.
TEST_F(YearBookTest, LevelDataWithoutTheLevelOrTheFirstLevelEndsTheReadingAndQuits)
{
    loader->ReadLevels(YbLevelData(YbNames(2) + "<key>level2</key><dict>" + YbTeacher("Ms Two") + "</dict>"));
    EXPECT_EQ(Logged("SceneBuilder::GetLevelClassType  no levels "), 1u);
    EXPECT_EQ(loader->GetAllTeachers()->Count(), 0) << "no level after the failing one is read";
    // level1 exists this time but is text, not a dictionary, and that counts as missing.
    loader->ReadLevels(YbLevelData(YbNames(2) + "<key>level1</key><string>x</string>"));
    // The log is not cleared in between, so the total of two means one line from each reading.
    EXPECT_EQ(Logged("SceneBuilder::GetLevelClassType  no levels "), 2u);
}

TEST_F(YearBookTest, NewContentLooksOneLevelBackAndTheBadgeStaysUntilSeen)
{
    // The empty level1 is needed: levels such as 2 and 4 have no data here and take their class
    // type from it. Without it the reading would stop as in the test above.
    loader->ReadLevels(YbLevelData(YbNames(8) + "<key>level1</key><dict/><key>level7</key><dict>" + YbTables({"nerd"}) +
                                   "</dict><key>level3</key><dict>" + YbTeacher("Ms Three") + "</dict>"));
    // Characters enter at 3 and 7, and the question for level n looks at n - 1. So 4 and 8 have
    // something new, while 3 and 7 themselves do not.
    EXPECT_TRUE(loader->HasNewContentForLevel(8));
    EXPECT_TRUE(loader->HasNewContentForLevel(4));
    EXPECT_FALSE(loader->HasNewContentForLevel(7));
    EXPECT_FALSE(loader->HasNewContentForLevel(3));

    // Level 4 brings nobody new and no flag is stored, so the flag goes from absent to 1.
    YearBookController::UpdateNewLevel(5);
    EXPECT_EQ(YearBookController::LastNewLevel, 5);
    EXPECT_EQ(SeenFlag(), 1) << "nothing new and nothing pending";
    // Level 7 seats the nerd, so reaching 8 lowers the flag to 0, which raises the badge.
    YearBookController::UpdateNewLevel(8);
    EXPECT_EQ(SeenFlag(), 0);
    EXPECT_FALSE(YearBookController::DidSeeYearbook());
    // Level 8 adds nobody, yet the flag must not go back to 1 by itself; just seeing the yearbook
    // does that.
    YearBookController::UpdateNewLevel(9);
    EXPECT_EQ(SeenFlag(), 0) << "the badge stays raised while the flag is 0";
    YearBookController::SetYearbookSeen();
    EXPECT_TRUE(YearBookController::DidSeeYearbook());
    YearBookController::UpdateNewLevel(9);
    EXPECT_EQ(SeenFlag(), 1);
    // The argument and the flag run opposite ways: asking for the notice stores 0, "not seen".
    YearBookController::SetYBNotify(true);
    EXPECT_EQ(SeenFlag(), 0);
}

// Builds the yearbook's object tree by hand, without a scene from a bundle. MakeScene comes first,
// then MakeEntry for the characters; after that a test sets the newest level and either activates
// entries or calls the controller's scene-loaded handler itself.
class YearBookSceneTest : public YearBookTest
{
protected:
    // Handles to the parts of one entry that the tests read back.
    struct Entry
    {
        Ref<GameObject> object;
        Ref<StudentYB> shown;
        Ref<DivivUvozev::UI::Toggle> toggle;
    };
    // Makes a new sprite on every call, so that comparing pointers tells a face from a silhouette
    // and one entry from another.
    Ref<DivivUvozev::Sprite> MakeSprite()
    {
        return DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 1);
    }
    // Creates an object below a parent and returns it, so nested calls read from the inside out as
    // a path down the tree.
    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = GameObject::New(System::String::New(name));
        child->transform()->SetParent(parent->transform());
        return child;
    }
    // The yearbook's tree: Controller/Yearbook/TabsRoot/<tab>/ScrollRect/<grid>/<entry>.
    void MakeScene()
    {
        controller = GameObject::New(System::String::New("Controller"))->AddComponent<YearBookController>();
        Ref<GameObject> tabs = Child(Child(controller->gameObject(), "Yearbook"), "TabsRoot");
        teacherGrid = Child(Child(Child(tabs, "Teachers"), "ScrollRect"), "GridLayout");
        studentGrid = Child(Child(Child(tabs, "Students"), "ScrollRect"), "Panel");
        // The two roots stand apart from the grids. Entries begin in a grid and are moved under a
        // root when the yearbook scene is handled.
        controller->TeachersRoot = GameObject::New(System::String::New("TeachersRoot"));
        controller->StudentsRoot = GameObject::New(System::String::New("StudentsRoot"));
        panel = GameObject::New(System::String::New("Panel"))->AddComponent<YBDataPanelController>();
        panel->Photo = Child(panel->gameObject(), "Photo")->AddComponent<DivivUvozev::UI::Image>();
        panel->NameText = Child(panel->gameObject(), "Name")->AddComponent<DivivUvozev::UI::Text>();
        panel->DescriptionText = Child(panel->gameObject(), "Description")->AddComponent<DivivUvozev::UI::Text>();
    }
    // Builds one character's entry with its toggle wired to the panel. The panel is copied into
    // the handler here, so MakeScene must have run before.
    Entry MakeEntry(const Ref<GameObject>& grid, const char* name)
    {
        Entry e;
        e.object = Child(grid, name);
        // Kept inactive while it is put together, so a test can set the unlock level before the
        // entry comes to life.
        e.object->SetActive(false);
        e.shown = e.object->AddComponent<StudentYB>();
        // The shown texts differ from the object's name: the name is what the loader's entries are
        // matched with, the texts show whose data reached a label.
        e.shown->StudentName = System::String::New(std::string("The ") + name);
        e.shown->Description = System::String::New(std::string("About ") + name);
        e.shown->Silhouette = MakeSprite();
        e.shown->StudentFace = MakeSprite();
        e.shown->Photo = Child(e.object, "Photo")->AddComponent<DivivUvozev::UI::Image>();
        e.shown->NameText = Child(e.object, "Name")->AddComponent<DivivUvozev::UI::Text>();
        e.shown->LockedObject = Child(e.object, "Lock");
        e.shown->LockedText = Child(e.shown->LockedObject, "Caption")->AddComponent<DivivUvozev::UI::Text>();
        e.toggle = e.object->AddComponent<DivivUvozev::UI::Toggle>();
        Ref<SetYBDataFromToggle> handler = e.object->AddComponent<SetYBDataFromToggle>();
        handler->panelController = panel;
        // Connects the toggle as the scene would, so switching it on fills the panel without a
        // direct call from the test.
        e.toggle->onValueChanged->AddListener(
            DivivUvozev::Events::RuvovActionOf<bool>::New<&SetYBDataFromToggle::SetData>(handler));
        return e;
    }
    // Lists the direct children in their order, which is the order the entries are laid out in.
    std::vector<std::string> ChildNames(const Ref<GameObject>& parent)
    {
        std::vector<std::string> names;
        Ref<DivivUvozev::Transform> t = parent->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            names.push_back(t->GetChild(i)->gameObject()->name()->ToUTF8());
        return names;
    }

    // Null until MakeScene has run, as are the grids and the panel.
    Ref<YearBookController> controller;
    Ref<GameObject> teacherGrid, studentGrid;
    Ref<YBDataPanelController> panel;
};

// The limit itself is open: with 5 as the newest level, an entry for level 5 shows its face and
// name, and one for level 6 shows the silhouette, "?" and "Level 6".
TEST_F(YearBookSceneTest, AnEntryIsLockedOnlyAboveTheNewestLevelReached)
{
    MakeScene();
    Entry five = MakeEntry(studentGrid, "five");
    Entry six = MakeEntry(studentGrid, "six");
    five.shown->LevelUnlocked = 5;
    six.shown->LevelUnlocked = 6;
    // Set before the entries are activated, as their look is compared with this number.
    YearBookController::LastNewLevel = 5;
    five.object->SetActive(true);
    six.object->SetActive(true);

    EXPECT_EQ(five.shown->Photo->sprite().Get(), five.shown->StudentFace.Get());
    EXPECT_EQ(five.shown->NameText->text()->ToUTF8(), "The five");
    EXPECT_FALSE(five.shown->LockedObject->activeSelf());
    EXPECT_EQ(six.shown->Photo->sprite().Get(), six.shown->Silhouette.Get());
    EXPECT_EQ(six.shown->NameText->text()->ToUTF8(), "?");
    EXPECT_TRUE(six.shown->LockedObject->activeSelf());
    EXPECT_EQ(six.shown->LockedText->text()->ToUTF8(), "Level 6");

    panel->SetData(six.shown);
    EXPECT_EQ(panel->Photo->sprite().Get(), six.shown->Silhouette.Get());
    EXPECT_EQ(panel->DescriptionText->text()->ToUTF8(), "Unlocks at level 6");
    EXPECT_EQ(panel->NameText->text()->ToUTF8(), "???");
    // Filling it again must replace the photo and both texts of the locked entry.
    panel->SetData(five.shown);
    EXPECT_EQ(panel->Photo->sprite().Get(), five.shown->StudentFace.Get());
    EXPECT_EQ(panel->DescriptionText->text()->ToUTF8(), "About five");
    EXPECT_EQ(panel->NameText->text()->ToUTF8(), "The five");
}

TEST_F(YearBookSceneTest, TheYearbookSceneTakesTheEntriesInLevelOrderWithTheFixedOnes)
{
    // The entries come from levels 1 and 3. "ghost" is seated but gets no object below, and
    // "stray" gets an object but is named by no level.
    loader->ReadLevels(YbLevelData(YbNames(3) + "<key>level1</key><dict>" + YbTeacher("Ms One") + YbTables({"nerd"}) +
                                   "</dict><key>level2</key><dict/><key>level3</key><dict>" + YbTeacher("Mr Three") +
                                   YbTables({"jock", "ghost"}) + "</dict>"));
    MakeScene();
    // Created out of level order on purpose for the check below: the order under the roots must
    // come from the levels, not from the grid.
    Entry principal = MakeEntry(teacherGrid, "Principal");
    Entry three = MakeEntry(teacherGrid, "Mr Three");
    Entry one = MakeEntry(teacherGrid, "Ms One");
    Entry jock = MakeEntry(studentGrid, "jock");
    Entry nerd = MakeEntry(studentGrid, "nerd");
    Entry ruz = MakeEntry(studentGrid, "ruz");
    Entry stray = MakeEntry(studentGrid, "stray");
    YearBookController::LastNewLevel = 1;
    EXPECT_FALSE(loader->HasNewContentForLevel(1));

    // Called directly with the scene's index: 1 is handled as the yearbook here, and 2 as the map
    // in the badge test.
    controller->OnLevelWasLoaded(1);

    // Ordered by unlock level: 1, 3 and then the principal's fixed 26. For the students it is ruz
    // at 0, nerd at 1 and jock at 3.
    EXPECT_EQ(ChildNames(controller->TeachersRoot), (std::vector<std::string>{"Ms One", "Mr Three", "Principal"}));
    EXPECT_EQ(ChildNames(controller->StudentsRoot), (std::vector<std::string>{"ruz", "nerd", "jock"}))
        << "\"ghost\" has no object and is skipped";
    // The matched entries have been moved out of the grid, not copied; the unmatched one stays
    // behind.
    EXPECT_EQ(ChildNames(studentGrid), (std::vector<std::string>{"stray"}));
    EXPECT_EQ(principal.shown->LevelUnlocked, 26);
    EXPECT_EQ(three.shown->LevelUnlocked, 3);
    EXPECT_EQ(ruz.shown->LevelUnlocked, 0);
    EXPECT_TRUE(one.toggle->isOn()) << "the first teacher is selected";
    EXPECT_TRUE(ruz.toggle->isOn()) << "the first student is selected";
    EXPECT_FALSE(nerd.toggle->isOn());
    // Shown by its real name, since ruz unlocks at 0 and the newest level is 1.
    EXPECT_EQ(panel->NameText->text()->ToUTF8(), "The ruz") << "the selection fills the panel";
    // The fixed entries join the loader's own lists, so the look one level back finds them: 1 - 1
    // = 0 for ruz and 27 - 1 = 26 for the principal. Before the scene was handled, the same
    // question for level 1 gave false.
    EXPECT_TRUE(loader->HasNewContentForLevel(1)) << "\"ruz\" now counts for level 1";
    EXPECT_TRUE(loader->HasNewContentForLevel(27)) << "the principal counts for level 27";
}

// The set-up wiped the preferences, so the first load finds no flag and must treat that like "not
// seen".
TEST_F(YearBookSceneTest, TheMapSceneShowsTheBadgeUnlessTheYearbookWasSeen)
{
    MakeScene();
    controller->NewYBStuffNotifyIcon = GameObject::New(System::String::New("Badge"));
    controller->OnLevelWasLoaded(2);
    EXPECT_TRUE(controller->NewYBStuffNotifyIcon->activeSelf()) << "no flag reads as 0";
    YearBookController::SetYearbookSeen();
    controller->OnLevelWasLoaded(2);
    EXPECT_FALSE(controller->NewYBStuffNotifyIcon->activeSelf());
    controller->OnLevelWasLoaded(3);
    // Shows the icon at once and also stores the flag as 0, so the notice is still there on a
    // later load.
    controller->SetYBIcon(true);
    EXPECT_TRUE(controller->NewYBStuffNotifyIcon->activeSelf());
    EXPECT_EQ(SeenFlag(), 0);
}

// The bare object has the handler but no StudentYB beside it. Switching on logs the message;
// switching off does nothing, so the count stays at one.
TEST_F(YearBookSceneTest, AToggleWithoutAnEntryLogsAndShowsNothing)
{
    MakeScene();
    Ref<SetYBDataFromToggle> handler = GameObject::New(System::String::New("Bare"))->AddComponent<SetYBDataFromToggle>();
    handler->panelController = panel;
    handler->SetData(true);
    EXPECT_EQ(Logged("No StudentYB component found! the SetData wont work!!"), 1u);
    handler->SetData(false);
    EXPECT_EQ(Logged("No StudentYB component found! the SetData wont work!!"), 1u);
}

// Fixture for a hidden panel that waits off centre and the object that slides it in. Time is
// stepped by hand, so both the tap and the time-out can be checked at chosen moments.
class SwipeOnClickTest : public YearBookTest
{
protected:
    // Puts the panel at x 8 and y 1: x has to travel to 0, while a y other than 0 shows that the
    // slide leaves the height alone.
    void MakeSwipe(float timeout)
    {
        swipee = GameObject::New(System::String::New("Swipee"));
        swipee->transform()->set_position({8, 1, 0});
        swipee->SetActive(false);
        swipe = GameObject::New(System::String::New("Swipe"))->AddComponent<SwipeOnClick>();
        swipe->swipee = swipee;
        // Set before any frame is stepped, so the waiting begins with this value.
        swipe->timeout = timeout;
    }
    // Steps the player until its own clock has moved on by the given seconds. The limit of 400
    // rounds ends the wait should the clock stand still.
    void Wait(float seconds)
    {
        const float until = DivivUvozev::Time::time() + seconds;
        for (int i = 0; i < 400 && DivivUvozev::Time::time() < until; ++i)
            StepPumping(m_Player, 1, 0.05, 0);
    }
    Ref<GameObject> swipee;
    Ref<SwipeOnClick> swipe;
};

// The time-out of 2.5 s is far beyond the 0.3 s waited here, so the movement can come from nothing
// but the tap.
TEST_F(SwipeOnClickTest, ATapSlidesThePanelToTheCentreAndThenHidesTheSwipe)
{
    MakeSwipe(2.5f);
    StepFrames(1);
    swipe->OnMouseUpAsButton();
    EXPECT_TRUE(swipee->activeSelf());
    // Soon after the tap the panel is strictly between start and centre, which rules out a jump,
    // and the swipe object is still active.
    Wait(0.1f);
    const float midway = swipee->transform()->position().x;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 8.0f);
    EXPECT_TRUE(swipe->gameObject()->activeSelf());
    // By 0.3 s in all the slide is over, and the swipe object is switched off only then.
    Wait(0.2f);
    EXPECT_FLOAT_EQ(swipee->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(swipee->transform()->position().y, 1.0f);
    EXPECT_FALSE(swipe->gameObject()->activeSelf());
}

TEST_F(SwipeOnClickTest, WithoutATapTheTimeOutSlidesThePanelIn)
{
    MakeSwipe(2.5f);
    // Just short of the 2.5 s time-out, so the panel must still be hidden.
    Wait(2.3f);
    EXPECT_FALSE(swipee->activeSelf());
    // Brings the total to 2.9 s: 2.5 s of waiting and up to 0.3 s of sliding fit in, so the panel
    // has arrived and the swipe object is off.
    Wait(0.6f);
    EXPECT_TRUE(swipee->activeSelf());
    EXPECT_FLOAT_EQ(swipee->transform()->position().x, 0.0f);
    EXPECT_FALSE(swipe->gameObject()->activeSelf());
}
} // namespace
