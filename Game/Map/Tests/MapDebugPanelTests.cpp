// The world map's developer panel and the gate popups' small texts, over the
// real persistence manager, map root and gate service: each panel action,
// an unknown one, the gates' persistency reset, the A-plus score texts
// with and without their key command, the level text, the diagnostic
// popups and the animator toggle.
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/ReplyRecorder.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/GCButton.h"
#include "Game/Map/GateDiagnosticPopUps.h"
#include "Game/Map/GateScoreText.h"
#include "Game/Map/LevelNumber.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGateAPlusKey.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/Testing/MapTestServices.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
using namespace BrenvikRuvov::Map;
using DivivUvozev::GameObject;
using System::String;

// Gate 2 before level 4 asks for A+ grades of levels 1-3 and carries a persistency flag.
const char* const kPanelGates = R"({"MapGates":{"a":{"gate":2,"Level":4,"Keys":{)"
                                R"("8APlusGrades":{"fromLevel":1,"Level":3,"required":5},)"
                                R"("Persistency":{"Seen":7}}}}})";

// Levels 1 to 3 have records and gate 2 stands before level 4, so every test starts with level 4
// as the open level behind a gate. The A-plus key command is left out of SetUp, because the score
// texts are tested both with and without it.
class MapDebugPanelTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        DataTests::RegisterDataTestImage();  // in the booted player's runtime
        gates = MapTesting::GateServiceFrom(kPanelGates);
        pm = PersistenceManager::Instance();
        pm->Init();
        // A new user and a new level list replace whatever Init loaded, so the grades below are
        // the whole progress.
        pm->User = MakeRef<UserWrapper>();
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        // Count() is read before the record is added, so the three records get the numbers 1, 2
        // and 3.
        for (int32_t grade : {4, 2, 4})  // levels 1-3 passed, two with A+: open level 4
            pm->Levels->Add(MakeRef<Level>(pm->Levels->Count() + 1, 1, grade, 0));
        Ref<Map> map = Map::Instance();
        map->set_Levels(100);
        map->set_GateService(gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
    }
    void TearDown() override
    {
        // The map is told to forget the services before gates is released and the player shuts
        // down, because it was given plain pointers to them.
        Map::Instance()->set_GateService(nullptr);
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        gates = nullptr;
        KitPlayerTest::TearDown();
    }
    // The name must equal the key's name in kPanelGates, as that is how the gate's entry and its
    // command are brought together. Score texts started before this call keep their old text.
    void RegisterAPlusKey()
    {
        gates->RegisterKeyCallback(String::New("8APlusGrades"),
                                   IGateService::InterfaceRef<IMapGateKey>(MakeRef<MapGateAPlusKey>()));
    }
    // Builds a panel button with a text label below it. The action is set before the frame is
    // stepped, so the component already has it when it starts and can show it on the label. The
    // returned button is ready to be tapped.
    Ref<GCButton> Panel(const char* action)
    {
        Ref<GameObject> object = GameObject::New(String::New("GCButton"));
        Ref<GameObject> label = GameObject::New(String::New("Label"));
        label->transform()->SetParent(object->transform());
        label->AddComponent<DivivUvozev::TextMesh>();
        Ref<GCButton> button = object->AddComponent<GCButton>();
        button->action = String::New(action);
        StepFrames(1);
        return button;
    }
    // The object stays inactive while it is put together, so the score component finds the text
    // mesh in place when it wakes. The "?" stands for the prefab's text: if it is still there
    // later, the component wrote nothing. The caller must step a frame before reading the result.
    template <class Text> Ref<DivivUvozev::TextMesh> ScoreText(const char* name)
    {
        Ref<GameObject> object = GameObject::New(String::New(name));
        object->SetActive(false);
        Ref<DivivUvozev::TextMesh> text = object->AddComponent<DivivUvozev::TextMesh>();
        text->set_text(String::New("?"));
        object->AddComponent<Text>();
        object->SetActive(true);
        return text;
    }
    // Compares whole lines, so a message with anything added before or after it is not counted.
    int Count(const std::string& message) const
    {
        int n = 0;
        for (const std::string& line : Messages())
            n += line == message ? 1 : 0;
        return n;
    }

    // Registered by address in SetUp, so it must outlive the registration that TearDown ends.
    PersistenceMapServices services;
    Ref<MapGateService> gates;
    Ref<PersistenceManager> pm;
};

// Two taps take the chosen level from 7 to 5. The level text is created after them and reads the
// value when it starts, so it shows 5.
TEST_F(MapDebugPanelTest, TheButtonShowsItsActionAndPreviousLevelStepsTheChosenLevelBack)
{
    MapInitializer::Instance()->set_Level(7);
    Ref<GCButton> button = Panel("previousLevel");
    EXPECT_EQ(button->_tm->text()->ToUTF8(), "previousLevel");
    button->OnMouseUpAsButton();
    button->OnMouseUpAsButton();
    EXPECT_EQ(MapInitializer::Instance()->Level(), 5);
    Ref<GameObject> label = GameObject::New(String::New("LevelText"));
    Ref<DivivUvozev::TextMesh> text = label->AddComponent<DivivUvozev::TextMesh>();
    label->AddComponent<GatePopups::LevelNumber>();
    StepFrames(1);
    EXPECT_EQ(text->text()->ToUTF8(), "Level:5") << "the level text shows the new value on its next start";
}

// Action names are matched exactly, including case: "Map" shows the map, "map" and the empty
// string do nothing. No action in this table may change the chosen level or the number of records.
TEST_F(MapDebugPanelTest, MapAndMaxOpenedLevelShowTheMapAndUnknownActionsDoNothing)
{
    struct Case { const char* action; int shows; };
    for (const Case c : {Case{"Map", 1}, Case{"maxOpenedLevel", 1}, Case{"test", 0}, Case{"refreshDbSchema", 0},
                         Case{"ConnectToFacebook", 0}, Case{"map", 0}, Case{"", 0}})
    {
        Ref<DataTests::ReplyRecorder> recorder = MakeRef<DataTests::ReplyRecorder>();
        // The handler is kept in a variable so that the very same one can be removed after the
        // tap. Left subscribed, the handlers of earlier cases would pile up on the shared map.
        Ref<ShowMapHandler> handler = ShowMapHandler::New<&DataTests::ReplyRecorder::Done>(recorder);
        Map::Instance()->ShowMapEvent() += handler;
        const int32_t before = MapInitializer::Instance()->Level();
        const int32_t levels = pm->Levels->Count();
        Panel(c.action)->OnMouseUpAsButton();
        Map::Instance()->ShowMapEvent() -= handler;
        EXPECT_EQ(recorder->done, c.shows) << c.action;
        EXPECT_EQ(MapInitializer::Instance()->Level(), before) << c.action;
        EXPECT_EQ(pm->Levels->Count(), levels) << c.action;
    }
}

TEST_F(MapDebugPanelTest, FinishLevelStoresTheRecordAgainAndLeavesALevelWithoutRecordAlone)
{
    MapInitializer::Instance()->set_Level(2);
    Panel("finishLevel")->OnMouseUpAsButton();
    // Index 1 is level 2, which was set up with grade 2.
    EXPECT_EQ((*pm->Levels)[1]->Highscore(), 2) << "the stored score stays";
    // Level 40 has no record. The action must not create one, so the list stays at three.
    MapInitializer::Instance()->set_Level(40);
    Panel("finishLevel")->OnMouseUpAsButton();
    EXPECT_EQ(pm->Levels->Count(), 3);
}

// The preference name is made of a fixed prefix and the gate's Persistency entry: "Seen" with
// value 7 gives MapGatePersistencyKey_Seen7. It is set to true first, so the reset has something
// to close.
TEST_F(MapDebugPanelTest, ResetGatesPersistencyClosesEachGatesPersistencyFlags)
{
    ZQUPlayerPrefsWrapperSc::SetValue(String::New("MapGatePersistencyKey_Seen7"), true);
    ClearLog();
    Panel("resetGatesPersistency")->OnMouseUpAsButton();
    // True is passed as the fallback, so a result of false shows that the flag was stored as
    // closed and not merely left without a value.
    EXPECT_FALSE(ZQUPlayerPrefsWrapperSc::GetValue(String::New("MapGatePersistencyKey_Seen7"), true));
    EXPECT_EQ(Count("resetGatesPersistency gate 2"), 1);
    EXPECT_EQ(Count("resetGatesPersistency gate Seen:7"), 0) << "entries are logged with their key";
    EXPECT_EQ(Count("GCButton gate:2, Level:4, key:Persistency"), 1);

    // A gate service without gates logs nothing.
    gates = MapTesting::GateServiceFrom(R"({"MapGates":{}})");
    // Assigning gates does not reach the map, which still has the pointer from SetUp; the new
    // service has to be registered as well.
    Map::Instance()->set_GateService(gates.Get());
    // The first half of the test logged the very text that must now be absent, so the log is
    // emptied before the second tap.
    ClearLog();
    Panel("resetGatesPersistency")->OnMouseUpAsButton();
    for (const std::string& line : Messages())
        EXPECT_EQ(line.find("resetGatesPersistency"), std::string::npos) << line;
}

// Three stages share one gate set-up: no key command, then the command registered, then no gate
// ahead. Each stage makes new text objects, because the components fill in their text when they
// start.
TEST_F(MapDebugPanelTest, ScoreTextsShowTheAPlusCountsOnlyWithTheirKeyCommand)
{
    Ref<DivivUvozev::TextMesh> achieved = ScoreText<AchivedScore>("Achieved");
    Ref<DivivUvozev::TextMesh> required = ScoreText<RequiredScore>("Required");
    StepFrames(1);
    EXPECT_EQ(achieved->text()->ToUTF8(), "?") << "no A-plus key command: the prefab's text stays";
    EXPECT_EQ(required->text()->ToUTF8(), "?");
    int entries = 0;
    for (const std::string& line : Messages())
        entries += line.starts_with("Required gate 8APlusGrades:") || line.starts_with("Required gate Persistency:");
    // The gate has two keys, 8APlusGrades and Persistency, and each is logged once even though no
    // command is there to supply a score.
    EXPECT_EQ(entries, 2)
        << "RequiredScore still logs each entry";

    RegisterAPlusKey();
    ClearLog();
    achieved = ScoreText<AchivedScore>("Achieved");
    required = ScoreText<RequiredScore>("Required");
    StepFrames(1);
    // Of the grades 4, 2 and 4 two are an A+, which gives 2; the 5 below is the "required" value
    // from the gate's entry.
    EXPECT_EQ(achieved->text()->ToUTF8(), "2");
    EXPECT_EQ(required->text()->ToUTF8(), "5");
    EXPECT_EQ(Count("Required gate:2, Level:4, key:8APlusGrades"), 1);

    // No gate in front of the next level: both keep their text.
    pm->Levels->Add(MakeRef<Level>(4, 1, 4, 0));
    achieved = ScoreText<AchivedScore>("Achieved");
    required = ScoreText<RequiredScore>("Required");
    StepFrames(1);
    EXPECT_EQ(achieved->text()->ToUTF8(), "?");
    EXPECT_EQ(required->text()->ToUTF8(), "?");
}

// The messages begin with the object's name, which keeps the two popups apart in the log. Each
// step is expected exactly once per popup.
TEST_F(MapDebugPanelTest, DiagnosticPopupsLogAndOnlyTheAchievedOneGoesOnATouch)
{
    Ref<GameObject> plain = GameObject::New(String::New("Plain"));
    plain->AddComponent<Gate1PopUp>();
    Ref<GameObject> achieved = GameObject::New(String::New("Achieved"));
    achieved->AddComponent<Gate1AcheivedPopUp>();
    StepFrames(1);
    plain->GetComponent<Gate1PopUp>()->OnMouseDown();
    achieved->GetComponent<Gate1AcheivedPopUp>()->OnMouseDown();
    // The removal asked for by the touch takes effect as the frame runs, so it can be checked only
    // after this step.
    StepFrames(1);
    for (const char* line : {"Plain Awake !!!", "Plain Start !!!", "Plain OnMouseDown !!!", "Achieved Awake !!!",
                             "Achieved Start !!!", "Achieved OnMouseDown !!!"})
        EXPECT_EQ(Count(line), 1) << line;
    EXPECT_TRUE(plain);
    // The reference itself is still held here, but it tests as false once its object has been
    // destroyed.
    EXPECT_FALSE(achieved) << "a touch removes the achieved popup";
}
} // namespace
