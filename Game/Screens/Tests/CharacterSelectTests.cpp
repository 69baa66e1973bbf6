// Choosing the hero in the player on a small built bundle: the stored
// choice, the option group's rules, the half second in which an option
// ignores clicks, and the character-select scene from the first accepted
// click to the scene it leaves for, with the analytics event it sends.
#include "Game/Classroom/GameController.h"
#include "Game/Data/Level.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/CharacterSelectScr.h"
#include "Game/Screens/ChangeAccordingToChar.h"
#include "Game/Screens/ChangePicByChrType.h"
#include "Game/Screens/OptionsManager.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;
using Strings = std::vector<std::string>;

// The scenes only have to load by name, so they hold no objects; the tests build what they need in
// code.
constexpr const char* kEmptyCharacterScene = R"({"objects": []})";
constexpr int kHeroFramesPerSecond = 60;

void StoreHero(int32_t type) { ZQUPlayerPrefsWrapperSc::SetValue(String::New(PlayerModel::CHARACTER_TYPE_KEY), type); }
// The default of -99 lies outside the values the tests store (-1, 0 and 1), so a missing
// preference can't pass for a choice.
int32_t StoredHero() { return ZQUPlayerPrefsWrapperSc::GetValue(String::New(PlayerModel::CHARACTER_TYPE_KEY), -99); }

// The native analytics entry's character-select events, in order.
Strings CharacterEvents()
{
    Strings events;
    // rfind with position 0 looks at the start of the call only, so this is a prefix test. Other
    // native calls in the record are passed over and the order is kept.
    for (const std::string& call : ZoltNativeFake().calls)
        if (call.rfind("zoltAnalyticsLogEvent(Character_Select", 0) == 0)
            events.push_back(call);
    return events;
}

// Runs the hero screen without its real scene: the bundle holds empty scenes to leave for, and
// MakeScene builds the options and the controller by hand. Tests of the option group alone skip
// MakeScene and make bare BaseOptions.
class CharacterSelectTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        // Has to be read before the next statement replaces it, or the new folder would be kept as
        // the previous one.
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(folder);
        std::string output;
        // A scene change needs a scene of that name in the bundle. MapScene and
        // TeacherReadingClass are the two places the tests see the screen leave for.
        const bool built = WriteServicesBundle(m_Content.Path(), folder, FirstScene(), output,
                                               {{"MapScene", kEmptyCharacterScene},
                                                {"TeacherReadingClass", kEmptyCharacterScene},
                                                {"CharacterSelect", kEmptyCharacterScene}});
        EXPECT_TRUE(built) << output;
        return built;
    }
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        ZOLTWrapper::Instance()->Init();
        // Init may itself call the native entry, so the record is emptied after it and holds only
        // what the test causes.
        ZoltNativeFake().calls.clear();
    }
    // Rounds to the nearest frame, since a bare cast would drop a whole frame when a product falls
    // just below a whole number. At 60 frames a second 0.55 gives 33 frames and 1.1 gives 66.
    void StepSeconds(double seconds) { StepFrames(int(seconds * kHeroFramesPerSecond + 0.5)); }

    // An option as the scene holds it: its frame child and its animator.
    Ref<CharacterOpn> MakeOption(const char* name)
    {
        Ref<GameObject> holder = GameObject::New(String::New(name));
        Ref<GameObject> frame = GameObject::New(String::New("frame"));
        frame->transform()->set_parent(holder->transform());
        Ref<DivivUvozev::Animator> animator = holder->AddComponent<DivivUvozev::Animator>();
        holder->SetActive(false);  // fields first, then Awake
        Ref<CharacterOpn> option = holder->AddComponent<CharacterOpn>();
        option->animator = animator;
        option->frame = frame;
        // Awake was held back while the holder was inactive and runs inside this call, when
        // animator and frame are both set.
        holder->SetActive(true);
        return option;
    }
    // The scene: Jory's option, then Duvur's, and the controller over both.
    void MakeScene()
    {
        jory = MakeOption("Jory");
        duvur = MakeOption("Duvur");
        Ref<GameObject> holder = GameObject::New(String::New("CharacterSelectScr"));
        holder->SetActive(false);
        screen = holder->AddComponent<CharacterSelectScr>();
        // The place in this array is also the number stored for the hero: a click on options[1],
        // Duvur, stores 1 and one on options[0], Jory, stores 0. Changing the order would change
        // what is saved.
        screen->options = System::ArrayOf<Ref<CharacterOpn>>::New(2);
        screen->options[0] = jory;
        screen->options[1] = duvur;
        holder->SetActive(true);
        StepFrames(1);  // Start
    }
    std::string LoadedScene() const { return KitText::Of(DivivUvozev::Application::loadedLevelName()); }

    // Null until MakeScene has run, so only tests that call it may use these.
    Ref<CharacterOpn> jory, duvur;
    Ref<CharacterSelectScr> screen;
};

TEST_F(CharacterSelectTest, TheStoredHeroReadsThePreferenceWithNoChoiceForAFreshInstall)
{
    struct Case
    {
        int32_t stored;  // -2: nothing stored
        PlayerModel::CharacterTypes type;
        bool selected;
    };
    const Case cases[] = {{-2, PlayerModel::NONE, false},
                          {-1, PlayerModel::NONE, false},
                          {0, PlayerModel::MALE, true},
                          {1, PlayerModel::FEMALE, true}};
    // Fetched once, before any preference changes, so the rows also show that the model reads the
    // preference at each call and keeps no copy from the first.
    Ref<PlayerModel> model = PlayerModel::Instance();
    for (const Case& c : cases)
    {
        // Without this the row of -2, which stores nothing, would read whatever was there before
        // it.
        ZQUPlayerPrefsWrapperSc::DeleteAll();
        if (c.stored != -2)
            StoreHero(c.stored);
        EXPECT_EQ(model->get_CharacterType(), c.type) << c.stored;
        EXPECT_EQ(model->get_CharacterTypeSelected(), c.selected) << c.stored;
    }
    // The setter writes the enum's number straight to the preference, so StoredHero reads FEMALE
    // back as 1.
    model->set_CharacterType(PlayerModel::FEMALE);
    EXPECT_EQ(StoredHero(), 1);
}

TEST_F(CharacterSelectTest, TheOptionGroupSelectsOneDeselectsTheLastAndClearsOnAnIndexOutside)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> indices;  // set in order
        int32_t selectedIndex;
        bool first, second;  // each option's Selected after
    };
    const Case cases[] = {
        {"nothing set", {}, -1, false, false},
        {"the second", {1}, 1, false, true},
        {"the second, then the first", {1, 0}, 0, true, false},
        {"the same twice", {0, 0}, 0, true, false},
        {"past the end clears the one before", {1, 2}, -1, false, false},
        {"below 0 clears", {0, -1}, -1, false, false},
        {"a choice after a clear", {1, 7, 0}, 0, true, false},
    };
    for (const Case& c : cases)
    {
        // The group is a plain object and not a component, so no scene event ends it; its owner
        // has to call Destroy. Each row takes a new group with new options, which keeps one row's
        // selection out of the next.
        Ref<OptionsManager> group = MakeRef<OptionsManager>();
        Ref<BaseOption> first = GameObject::New(String::New("first"))->AddComponent<BaseOption>();
        Ref<BaseOption> second = GameObject::New(String::New("second"))->AddComponent<BaseOption>();
        group->add(first);
        group->add(second);
        // With {1, 7, 0} the second option is selected first. 7 is outside the two options, so it
        // deselects the second and sets the index to -1, and 0 then selects the first.
        for (int32_t index : c.indices)
            group->set_SelectedIndex(index);
        EXPECT_EQ(group->get_SelectedIndex(), c.selectedIndex) << c.what;
        EXPECT_EQ(first->get_Selected(), c.first) << c.what;
        EXPECT_EQ(second->get_Selected(), c.second) << c.what;
        group->Destroy();  // lets go of the options, as the screen does when destroyed
    }
}

// A group its screen leaves without Destroy: the group holds its options and
// their handlers hold the group, a cycle that must go with the options'
// objects; the fixture's stop finds nothing still held.
TEST_F(CharacterSelectTest, AGroupLeftWithoutDestroyGoesWithItsOptions)
{
    Ref<OptionsManager> group = MakeRef<OptionsManager>();
    Ref<BaseOption> first = GameObject::New(String::New("first"))->AddComponent<BaseOption>();
    Ref<BaseOption> second = GameObject::New(String::New("second"))->AddComponent<BaseOption>();
    group->add(first);
    group->add(second);
    // Gives the group a selected option as well, so the cycle is tested in the state a used screen
    // leaves behind.
    group->set_SelectedIndex(1);
    EXPECT_TRUE(second->get_Selected());
    // The local refs end with the body, and from then on only the cycle itself could keep the
    // group and its options alive.
    StepFrames(1);
}

TEST_F(CharacterSelectTest, AnOptionIgnoresClicksForHalfASecondAndTheGroupHearsNoneAfterDestroy)
{
    Ref<OptionsManager> group = MakeRef<OptionsManager>();
    Ref<BaseOption> first = GameObject::New(String::New("first"))->AddComponent<BaseOption>();
    Ref<BaseOption> second = GameObject::New(String::New("second"))->AddComponent<BaseOption>();
    group->add(first);
    group->add(second);
    StepFrames(1);  // Start: the wait begins
    second->OnMouseUpAsButton();
    EXPECT_EQ(group->get_SelectedIndex(), -1) << "a click in the first half second";
    // 33 frames on top of the one above put the options just past the half second, with a small
    // margin for rounding.
    StepSeconds(0.55);
    second->OnMouseUpAsButton();
    EXPECT_EQ(group->get_SelectedIndex(), 1);
    EXPECT_TRUE(second->get_Selected());
    group->Destroy();
    // This option has waited as long as the other, so its wait can't be why the click does
    // nothing; the group has let go of it. It also stays unselected, since the selection is the
    // group's work and not the option's own. Destroy itself leaves the index at 1.
    first->OnMouseUpAsButton();
    EXPECT_EQ(group->get_SelectedIndex(), 1) << "no click reaches the group after Destroy";
    EXPECT_FALSE(first->get_Selected());
}

TEST_F(CharacterSelectTest, AFirstRunChoiceOfDuvurIsStoredOnceAndLevelOneLoadsASecondLater)
{
    // "level1" is at index 0, the number that the end of the test reads back as currentLevel.
    Ref<System::Collections::Generic::List<Ref<System::Object>>> levels =
        MakeRef<System::Collections::Generic::List<Ref<System::Object>>>();
    levels->Add(String::New("level1"));
    GameController::SetLevelManagement(levels);
    MakeScene();
    EXPECT_FALSE(jory->frame->activeSelf()) << "no option is preselected on a fresh install";
    EXPECT_FALSE(duvur->frame->activeSelf());

    StepSeconds(0.55);
    duvur->OnMouseUpAsButton();
    // No frame passes between the click and these checks, so storing, selecting, showing the frame
    // and sending the event all happen inside the click. Only the scene change waits.
    EXPECT_EQ(StoredHero(), 1);
    EXPECT_TRUE(duvur->get_Selected());
    EXPECT_TRUE(duvur->frame->activeSelf());
    // Comparing the whole list also rules out a second event. The key is FirstRun here, with no
    // hero stored before; the returning player's test expects Settings in its place.
    EXPECT_EQ(CharacterEvents(), Strings{R"(zoltAnalyticsLogEvent(Character_Select,{"FirstRun" : "Duvur"},0))"});

    // Jory's option is past its half second too, so it is the choice already made that turns this
    // click away.
    jory->OnMouseUpAsButton();  // the choice is over
    EXPECT_EQ(StoredHero(), 1);
    EXPECT_FALSE(jory->get_Selected());
    EXPECT_EQ(CharacterEvents().size(), 1u);

    // 54 frames after the click nothing has loaded, and 12 more bring it to 66, so the change must
    // fall between 0.9 and 1.1 seconds.
    StepSeconds(0.9);
    EXPECT_NE(LoadedScene(), "TeacherReadingClass") << "not before a second";
    StepSeconds(0.2);
    EXPECT_EQ(LoadedScene(), "TeacherReadingClass");
    // The default of -1 tells an index of 0 that was stored from one that was never written.
    EXPECT_EQ(ZQUPlayerPrefsWrapperSc::GetValue(String::New("currentLevel"), -1), 0);
}

TEST_F(CharacterSelectTest, ReturningWithDuvurPreselectsHerAndAPlayerPastLevelOneGoesToTheMap)
{
    // Must come before MakeScene, because the preselection is made from the stored value while the
    // screen starts.
    StoreHero(1);
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    pm->Levels = MakeRef<PersistenceManager::LevelList>();
    // Three levels with grade 1 each put the player past the first one, which sends the choice to
    // the map instead of the first class.
    for (int32_t i = 1; i <= 3; ++i)
        pm->Levels->Add(MakeRef<Level>(i, 1, 1, 0));
    MakeScene();
    EXPECT_TRUE(duvur->get_Selected()) << "preselected";
    EXPECT_TRUE(duvur->frame->activeSelf());
    // The preselection goes through the same group as a click, yet the event belongs to the
    // player's own choice only.
    EXPECT_TRUE(CharacterEvents().empty()) << "a preselection sends nothing";

    StepSeconds(0.55);
    jory->OnMouseUpAsButton();
    EXPECT_EQ(StoredHero(), 0);
    EXPECT_FALSE(duvur->get_Selected());
    EXPECT_EQ(CharacterEvents(), Strings{R"(zoltAnalyticsLogEvent(Character_Select,{"Settings" : "Jory"},0))"});
    StepSeconds(1.1);
    EXPECT_EQ(LoadedScene(), "MapScene");
}

TEST_F(CharacterSelectTest, TheSpriteSwapShowsDuvurBeforeAnyChoiceAndSkipsListsOfUnequalLength)
{
    // The sprites have equal pictures and sizes and are told apart by pointer.
    auto sprite = [] {
        return DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4),
                                           {0.5f, 0.5f}, 100);
    };
    const Ref<DivivUvozev::Sprite> joryPic = sprite(), duvurPic = sprite();
    struct Case
    {
        int32_t stored;
        int duvurCount;
        bool jory, duvur;  // the sprite shown after Start
    };
    // In the last row Jory is stored and his own list has the right length, but Duvur's has 2
    // entries for 1 renderer, so neither sprite is shown. One list of the wrong length is enough
    // to stop the swap for both heroes.
    const Case cases[] = {{-1, 1, false, true}, {0, 1, true, false}, {1, 1, false, true}, {0, 2, false, false}};
    for (const Case& c : cases)
    {
        StoreHero(c.stored);
        Ref<GameObject> holder = GameObject::New(String::New("swap"));
        // The renderer starts without a sprite, so a skipped swap leaves it empty and both
        // comparisons below come out false.
        Ref<DivivUvozev::SpriteRenderer> shown = GameObject::New(String::New("pic"))->AddComponent<DivivUvozev::SpriteRenderer>();
        holder->SetActive(false);
        Ref<ChangeAccordingToChar> swap = holder->AddComponent<ChangeAccordingToChar>();
        swap->Sprites = System::ArrayOf<Ref<DivivUvozev::SpriteRenderer>>::New(1);
        swap->Sprites[0] = shown;
        swap->JorySprites = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(1);
        swap->JorySprites[0] = joryPic;
        swap->DuvurSprites = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(size_t(c.duvurCount));
        for (int i = 0; i < c.duvurCount; ++i)
            swap->DuvurSprites[size_t(i)] = duvurPic;
        holder->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(shown->sprite().Get() == joryPic.Get(), c.jory) << c.stored << "/" << c.duvurCount;
        EXPECT_EQ(shown->sprite().Get() == duvurPic.Get(), c.duvur) << c.stored << "/" << c.duvurCount;
    }
}
TEST_F(CharacterSelectTest, ThePictureByHeroShowsTheStoredHerosSpriteAndKeepsItsOwnBeforeAnyChoice)
{
    auto sprite = [] {
        return DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4),
                                           {0.5f, 0.5f}, 100);
    };
    const Ref<DivivUvozev::Sprite> own = sprite(), joryPic = sprite(), duvurPic = sprite();
    // The raw pointers are borrowed from the three Refs above, which outlive the loop.
    const std::pair<int32_t, DivivUvozev::Sprite*> cases[] = {
        {-1, own.Get()}, {0, joryPic.Get()}, {1, duvurPic.Get()}};
    for (const auto& [stored, shown] : cases)
    {
        StoreHero(stored);
        Ref<GameObject> holder = GameObject::New(String::New("pic"));
        Ref<DivivUvozev::SpriteRenderer> renderer = holder->AddComponent<DivivUvozev::SpriteRenderer>();
        // Set before the swap component exists, so that there is a picture to keep when no hero is
        // stored.
        renderer->set_sprite(own);
        holder->SetActive(false);
        Ref<ChangePicByChrType> swap = holder->AddComponent<ChangePicByChrType>();
        // Indexed by the stored number: 0 takes joryPic and 1 takes duvurPic. -1 has no place in
        // the array and leaves the picture alone, unlike ChangeAccordingToChar, which shows Duvur
        // for it.
        swap->characterSprites = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(2);
        swap->characterSprites[0] = joryPic;
        swap->characterSprites[1] = duvurPic;
        holder->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(renderer->sprite().Get(), shown) << stored;
    }
}
} // namespace
