// Scene navigation in the player on a bundle of two scenes, "Start" then
// "Map": the recorded scene name across a load, the back-key component
// removing itself, the show/hide-by-scene behaviours, the rotating loading
// texts and the GUI prefab without a canvas.
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/BackButtonController.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/DisableOnScenes.h"
#include "Game/Screens/DontDestroyOnLoad.h"
#include "Game/Screens/EnableOnScenes.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/LoadingBarTexts.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;
using Names = std::vector<std::string>;

// The scene fixture writes JSON content for two scenes and builds it into the folder its base
// class hands over. The tests then create script objects in the running Start scene, step frames
// so the components can act, and read back which objects are active or gone. Where a scene change
// matters they call LoadMap, and objects that must be examined afterwards need DontDestroyOnLoad
// before that call. NameArray turns a C++ list into the script array the scene components take.
// The loading text test needs no scenes and runs on the base fixture.
System::ArrayOf<Ref<String>> NameArray(const Names& names)
{
    System::ArrayOf<Ref<String>> array = System::ArrayOf<Ref<String>>::New(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        array[i] = String::New(names[i]);
    return array;
}

class SceneNavigationTest : public KitPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        // Start has to come first in this list: the tests expect the player to be in it before any
        // load is requested.
        WriteKitManagers(m_Content.Path(), {"Scenes/Start.json", "Scenes/Map.json"});
        WriteContentFile(m_Content.Path(), "Scenes/Start.json", "{\"objects\": []}");
        WriteContentFile(m_Content.Path(), "Scenes/Map.json",
                         R"({"objects": [{"class": "GameObject", "name": "MapMarker"}]})");
        std::string output;
        const bool built = BuildKitBundle(m_Content.Path(), folder, output);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return a bool. The builder's output explains a failure.
        EXPECT_TRUE(built) << output;
        return built;
    }
    // A requested level loads in the next frame; one more runs its updates.
    void LoadMap()
    {
        DivivUvozev::Application::LoadLevel(String::New("Map"));
        StepFrames(2);
        // A failure here leaves only this helper; the calling test still runs on to its own
        // checks.
        ASSERT_EQ(DivivUvozev::Application::loadedLevelName()->ToUTF8(), "Map");
    }
    // Children share one name, so tests reach them by index, from 0 to count - 1.
    static Ref<GameObject> WithChildren(const char* name, int count)
    {
        Ref<GameObject> parent = GameObject::New(String::New(name));
        for (int i = 0; i < count; ++i)
            GameObject::New(String::New("child"))->transform()->SetParent(parent->transform());
        return parent;
    }
    static bool ChildActive(const Ref<GameObject>& parent, int index)
    {
        return parent->transform()->GetChild(index)->gameObject()->activeSelf();
    }

    TempFolder m_Content;
};

TEST_F(SceneNavigationTest, CurrentSceneFollowsTheLoadAndKeepsItsNameWhileTheSceneStays)
{
    // Taken before any frame is stepped, and the same reference is kept through the load to show
    // that the object itself lives on.
    Ref<CurrentScene> current = CurrentScene::Instance();
    StepFrames(2);
    ASSERT_TRUE(current->Scene.Get());
    EXPECT_EQ(current->Scene->ToUTF8(), "Start");
    // Unchanged scene: the same string object frame after frame.
    const String* held = current->Scene.Get();
    StepFrames(3);
    // Compares addresses, not text: a fresh string saying "Start" would fail here.
    EXPECT_EQ(current->Scene.Get(), held);

    LoadMap();
    ASSERT_TRUE(current != nullptr);  // survived the load
    EXPECT_EQ(current->Scene->ToUTF8(), "Map");
    // Asking again after the load must give the surviving object, not a second one.
    EXPECT_EQ(CurrentScene::Instance(), current);
}

TEST_F(SceneNavigationTest, TheBackKeyComponentIsGoneFromTheNextFrame)
{
    Ref<GameObject> holder = GameObject::New(String::New("Back"));
    holder->AddComponent<BackButtonController>();
    StepFrames(1);
    EXPECT_TRUE(holder != nullptr);
    EXPECT_TRUE(holder->GetComponent<BackButtonController>() == nullptr);
}

TEST_F(SceneNavigationTest, DisableOnScenesHidesItsObjectOnlyInAListedScene)
{
    // The running scene is Start throughout. An empty list and {"Map"} leave the object shown,
    // {"Map", "Start"} hides it through its second entry, and {"start"} does not match because
    // case counts.
    const struct
    {
        Names names;
        bool active;
    } cases[] = {{{}, true}, {{"Map"}, true}, {{"Map", "Start"}, false}, {{"start"}, true}};
    for (const auto& c : cases)
    {
        Ref<GameObject> holder = GameObject::New(String::New("Shown"));
        // The names are set before the first frame is stepped, so the component acts on the filled
        // list.
        holder->AddComponent<DisableOnScenes>()->sceneNames = NameArray(c.names);
        StepFrames(1);
        EXPECT_EQ(holder->activeSelf(), c.active) << testing::PrintToString(c.names);
    }
}

TEST_F(SceneNavigationTest, EnableOnScenesSetsTheChildrenAfterEachLoadAndKeepsItsObject)
{
    Ref<GameObject> listed = WithChildren("Listed", 2);
    Ref<GameObject> unlisted = WithChildren("Unlisted", 1);
    Ref<GameObject> empty = WithChildren("Empty", 1);
    listed->AddComponent<EnableOnScenes>()->sceneNames = NameArray({"Start", "Map"});
    unlisted->AddComponent<EnableOnScenes>()->sceneNames = NameArray({"Start"});
    // sceneNames is left unset here; after the load this must count as not listed, so the child
    // ends up hidden.
    empty->AddComponent<EnableOnScenes>();
    // Without this the three objects would go away with Start and their children could not be
    // checked in Map.
    for (const Ref<GameObject>& go : {listed, unlisted, empty})
        go->AddComponent<DontDestroyOnLoad>();
    // One child starts active and one inactive, so the later check shows that a listed scene
    // switches children on and does not merely leave them alone.
    listed->transform()->GetChild(1)->gameObject()->SetActive(false);
    StepFrames(1);

    LoadMap();
    ASSERT_TRUE(listed != nullptr && unlisted != nullptr && empty != nullptr);
    EXPECT_TRUE(ChildActive(listed, 0));
    EXPECT_TRUE(ChildActive(listed, 1));
    EXPECT_FALSE(ChildActive(unlisted, 0));
    EXPECT_FALSE(ChildActive(empty, 0));
    // Only the children are switched: the parents stay active even where their children were
    // hidden.
    for (const Ref<GameObject>& go : {listed, unlisted, empty})
        EXPECT_TRUE(go->activeSelf()) << go->name()->ToUTF8();
}

TEST_F(SceneNavigationTest, AGuiPrefabWithoutACanvasCreatesNothing)
{
    // Counts game objects before and after with no frame stepped between, so a difference could
    // come only from Create.
    const int before = int(DivivUvozev::Object::FindObjectsOfType(DivivUvozev::TypeOf<GameObject>()).Length());
    InstantiateGUIPrefab::Create(String::New("HowToPlay"));
    EXPECT_EQ(int(DivivUvozev::Object::FindObjectsOfType(DivivUvozev::TypeOf<GameObject>()).Length()), before);
}

using LoadingBarTextsTest = KitPlayerTest;

TEST_F(LoadingBarTextsTest, RotateInOrderAndWrapAfterTheLast)
{
    const Names expected = {"Buying books",     "Sharpening pencils", "Spy camera ready",
                            "Packing backpack", "Fixing hair",        "Emptying clown car",
                            "Carving initials", "Alien beacon ready", "Shining shoes"};
    Ref<LoadingBarTexts> texts = MakeRef<LoadingBarTexts>();
    // Nine texts give 19 steps, two full rounds and one more. At step 8 the text is "Shining
    // shoes" and Next returns 9 % 9 = 0, so step 9 shows "Buying books" again.
    for (size_t step = 0; step < expected.size() * 2 + 1; ++step)
    {
        EXPECT_EQ(texts->Get()->ToUTF8(), expected[step % expected.size()]) << step;
        EXPECT_EQ(texts->Next(), int32_t((step + 1) % expected.size()));
    }
    EXPECT_EQ(texts->GetLast()->ToUTF8(), "");
    // The loop ends with the index at 1, so getting the first text back shows that Reset really
    // moved it.
    texts->Reset();
    EXPECT_EQ(texts->Get()->ToUTF8(), "Buying books");
}
} // namespace
