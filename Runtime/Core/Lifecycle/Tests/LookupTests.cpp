// Descriptions, tag lookups and their script error, the main camera, the
// broadcast to every active game object and component searches.
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Lifecycle/Tests/TestClasses.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"

#include <functional>

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// Each test begins with a cleared call log, the tag tables set up with their default entries and
// the script support hook installed. The hook is global, so TearDown has to take it out again.
class LookupTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // The tables are set up before the default names go in; tests then add their own tags on
        // top with RegisterTag.
        InitializeTagLayerTables();
        RegisterDefaultTagsAndLayers();
        InstallTestScriptSupport();
    }
    // This also clears the static onDestroy, so a callback that captured a test's locals can't run
    // after that test has ended.
    void TearDown() override { RemoveTestScriptSupport(); }
    template <class T> T* Add(GameObject& go) { return static_cast<T*>(AddComponentUnchecked(go, T::kClassID, nullptr, nullptr)); }
    GameObject* Tagged(const char* name, unsigned tag, bool active = true)
    {
        GameObject* go = MakeGameObject(name, active);
        // The tag is set after creation, on an object that may already be active. It is narrowed
        // to 16 bits, so test tags must stay below 65536.
        go->SetTag(uint16_t(tag));
        return go;
    }
};
} // namespace

TEST_F(LookupTest, ObjectDescriptions)
{
    GameObject* main = MakeGameObject("Main");
    EXPECT_EQ("Main (DivivUvozev.Camera)", GetObjectDescription(Add<CameraStandIn>(*main)));
    EXPECT_EQ("Main (DivivUvozev.GameObject)", GetObjectDescription(main));
    EXPECT_EQ("null", GetObjectDescription(nullptr));

    // These classes live on the stack and the component holds plain pointers to them, so they are
    // declared before the object that refers to them is used.
    ScriptRuntime::Class foo;
    foo.name = "Foo";
    foo.nameSpace = "Bar";
    ScriptRuntime::Class plain;
    plain.name = "Plain";
    GameObject* player = MakeGameObject("Player");
    auto* script = Add<ScriptBehaviourStandIn>(*player);
    // With no script class set the brackets stay empty; the description doesn't fall back to the
    // engine class name.
    EXPECT_EQ("Player ()", GetObjectDescription(script));
    script->scriptClass = &foo;
    EXPECT_EQ("Player (Bar.Foo)", GetObjectDescription(script));
    // A class without a namespace gets no leading dot: "Plain", against "Bar.Foo" above.
    script->scriptClass = &plain;
    EXPECT_EQ("Player (Plain)", GetObjectDescription(script));
}

TEST_F(LookupTest, UndefinedTagRaisesTheScriptError)
{
    // Untagged is tag 0, a valid answer, so a caller can't take 0 to mean that the lookup failed.
    EXPECT_EQ(0, StringToTagOrRaise(std::string("Untagged")));
    EXPECT_EQ(int(kMainCameraTag), StringToTagOrRaise(std::string("MainCamera")));
    try
    {
        StringToTagOrRaise(std::string("Nope"));
        // Reached only if the lookup returns normally; without it a missing exception would let
        // the test pass.
        FAIL() << "no exception";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Tag: Nope is not defined!")) << e.what();
    }
}

// A script's tag text: short ASCII names are found without a copy, others
// through their UTF-8 text; an unknown one still raises.
TEST_F(LookupTest, ScriptTagTextsFindTheirTagsWhateverTheirForm)
{
    // The 100 characters cover a name that is ASCII but not short, while "Schüler" covers one that
    // is short but not ASCII.
    const std::string longName(100, 'x');
    RegisterTag(20001, "Schüler");
    RegisterTag(20002, longName);
    const struct
    {
        std::string name;
        int tag;
    } cases[] = {{"MainCamera", int(kMainCameraTag)}, {"Schüler", 20001}, {longName, 20002}, {"", -1}, {"Nope", -1}};
    for (const auto& c : cases)
    {
        Ref<System::String> text = System::String::New(c.name);
        // A tag of -1 in the table marks a text that must raise; the empty text belongs to that
        // group.
        if (c.tag >= 0)
        {
            EXPECT_EQ(c.tag, StringToTagOrRaise(ScriptingStringArgument{text.Get()})) << c.name;
            continue;
        }
        EXPECT_THROW(StringToTagOrRaise(ScriptingStringArgument{text.Get()}), ScriptRuntime::ScriptException) << c.name;
    }
    // A null string object raises the same exception type as an unknown name.
    EXPECT_THROW(StringToTagOrRaise(ScriptingStringArgument{nullptr}), ScriptRuntime::ScriptException);
}

TEST_F(LookupTest, TagSearchesSeeOnlyActiveTaggedObjects)
{
    MakeGameObject("untagged");
    Tagged("sleeping", 7, false);
    GameObject* first = Tagged("first", 7);
    Tagged("other", 8);
    GameObject* second = Tagged("second", 7);
    // Searching for tag 0 finds nothing, although the active object "untagged" was never given
    // another tag.
    EXPECT_EQ(nullptr, FindGameObjectWithTag(0));
    EXPECT_EQ(first, FindGameObjectWithTag(7));
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(7, found);
    // The comparison is exact in order as well as content: "first" comes before "second", and
    // "sleeping" is left out although it got tag 7 before both.
    EXPECT_EQ((std::vector<GameObject*>{first, second}), found);
    EXPECT_EQ(nullptr, FindGameObjectWithTag(99));
}

TEST_F(LookupTest, MainCameraIsTheFirstEnabledOne)
{
    EXPECT_EQ(nullptr, FindMainCamera());
    // Three decoys each miss one condition: "off" has a disabled camera, "wrongTag" has another
    // tag and "noCamera" has no camera. Two of them come before "on" with the right tag, so
    // stopping at the first tagged object would fail.
    auto* off = Add<CameraStandIn>(*Tagged("off", kMainCameraTag));
    off->SetEnabled(false);
    Add<CameraStandIn>(*Tagged("wrongTag", 7));
    Tagged("noCamera", kMainCameraTag);
    auto* on = Add<CameraStandIn>(*Tagged("on", kMainCameraTag));
    EXPECT_EQ(on, FindMainCamera());
}

// The answer is kept between searches: each change between two searches
// must show in the second.
TEST_F(LookupTest, MainCameraFollowsEveryChangeBetweenTwoSearches)
{
    GameObject* firstObject = Tagged("first", kMainCameraTag);
    auto* first = Add<CameraStandIn>(*firstObject);
    GameObject* secondObject = Tagged("second", 7);
    auto* second = Add<CameraStandIn>(*secondObject);
    GameObject* thirdObject = Tagged("third", kMainCameraTag);
    // Stays null until the "new camera" step runs. The expected values are therefore functions,
    // called after the change, and not pointers copied when the table is built.
    Component* third = nullptr;
    // The steps build on each other and can't be reordered. When firstObject gets its tag back,
    // the answer remains third: firstObject now ranks behind thirdObject, though it was created
    // earlier. It is found again only once thirdObject is deactivated.
    struct Step
    {
        const char* change;
        std::function<void()> make;
        std::function<Component*()> expected;
    } steps[] = {
        {"none", [] {}, [&] { return first; }},
        {"disabled", [&] { first->SetEnabled(false); }, [] { return nullptr; }},
        {"enabled", [&] { first->SetEnabled(true); }, [&] { return first; }},
        {"tagged later", [&] { secondObject->SetTag(kMainCameraTag); }, [&] { return first; }},
        {"tag taken off", [&] { firstObject->SetTag(0); }, [&] { return second; }},
        {"other tag", [&] { secondObject->SetTag(7); }, [] { return nullptr; }},
        {"new camera", [&] { third = Add<CameraStandIn>(*thirdObject); }, [&] { return third; }},
        {"tag given back", [&] { firstObject->SetTag(kMainCameraTag); }, [&] { return third; }},
        {"deactivated", [&] { thirdObject->SetActive(false); }, [&] { return first; }},
        {"camera destroyed", [&] { DestroyObjectHighLevel(first); }, [] { return nullptr; }},
        {"activated", [&] { thirdObject->SetActive(true); }, [&] { return third; }},
        {"object destroyed", [&] { DestroyObjectHighLevel(thirdObject); }, [] { return nullptr; }},
    };
    for (const Step& step : steps)
    {
        // This search gives the lookup an answer to keep before the change; without it a stale
        // answer could go unnoticed.
        FindMainCamera();
        step.make();
        EXPECT_EQ(step.expected(), FindMainCamera()) << step.change;
        // The repeated search tests the answer kept by the one just above, including a kept null.
        EXPECT_EQ(step.expected(), FindMainCamera()) << step.change << ", asked again";
    }
}

TEST_F(LookupTest, SendMessageToEveryoneUsesItsSnapshot)
{
    GameObject* a = MakeGameObject("a");
    GameObject* b = MakeGameObject("b");
    GameObject* c = MakeGameObject("c");
    GameObject* sleeping = MakeGameObject("sleeping", false);
    for (GameObject* go : {a, b, c, sleeping})
        Add<TestBehaviour>(*go)->label = go->GetName();
    // Runtime IDs count down: c was made last and is heard first.
    auto* first = static_cast<TestBehaviour*>(c->QueryComponentExactType(TestBehaviour::kClassID));
    GameObject* late = nullptr;
    // Runs while c, the first receiver, is handling the message. It destroys a, which has not been
    // reached yet, and adds a new active receiver in the middle of the broadcast.
    first->onCall = [&](TestBehaviour&, const char*)
    {
        DestroyObjectHighLevel(a);
        late = MakeGameObject("late");
        Add<TestBehaviour>(*late)->label = "late";
    };
    // Drops anything logged during the setup, so the comparison covers the broadcast alone.
    CallLog().clear();
    MessageData data;
    SendMessageToEveryone(kOnApplicationPause, data);
    // a is skipped because it was destroyed before its turn, "late" because it joined after the
    // broadcast began, and "sleeping" because it is inactive.
    EXPECT_EQ((std::vector<std::string>{"c:Pause", "b:Pause"}), CallLog());
}

TEST_F(LookupTest, AncestorSearchStartsAtTheGameObjectAndMatchesExactly)
{
    GameObject* root = MakeGameObject("root");
    Component* rootCanvas = Add<CanvasStandIn>(*root);
    Transform* middle = MakeChild("middle", root->GetTransform());
    Component* middleCanvas = Add<CanvasStandIn>(*middle->GetGameObjectPtr());
    Transform* leaf = MakeChild("leaf", middle);
    // leaf has no canvas of its own, so the search climbs to middle and stops there; the nearest
    // match wins over root's.
    EXPECT_EQ(middleCanvas, FindAncestorComponentExactType(*leaf->GetGameObjectPtr(), CanvasStandIn::kClassID));
    EXPECT_EQ(middleCanvas, FindAncestorComponentExactType(*middle->GetGameObjectPtr(), CanvasStandIn::kClassID));
    EXPECT_EQ(rootCanvas, FindAncestorComponentExactType(*root, CanvasStandIn::kClassID));
    // CanvasStandIn derives from Behaviour, yet asking for Behaviour's ID finds nothing, since
    // base classes don't match.
    EXPECT_EQ(nullptr, FindAncestorComponentExactType(*leaf->GetGameObjectPtr(), Behaviour::kClassID));
}

TEST_F(LookupTest, ComponentsInChildren)
{
    GameObject* root = MakeGameObject("root");
    Component* rootBody = Add<BoxColliderStandIn>(*root);
    Transform* off = MakeChild("off", root->GetTransform());
    Component* offBody = Add<BoxColliderStandIn>(*off->GetGameObjectPtr());
    Transform* underOff = MakeChild("underOff", off);
    Component* underOffBody = Add<BoxColliderStandIn>(*underOff->GetGameObjectPtr());
    Transform* on = MakeChild("on", root->GetTransform());
    Component* onBody = Add<BoxColliderStandIn>(*on->GetGameObjectPtr());
    // Only "off" itself is deactivated; underOff drops out of the active search because its parent
    // is inactive.
    off->GetGameObjectPtr()->Deactivate(kNormalDeactivate);

    DynamicArray<Component*> found;
    GetComponentsInChildren(*root, false, 56, found); // Collider: derived classes count
    EXPECT_EQ((std::vector<Component*>{rootBody, onBody}), std::vector<Component*>(found.begin(), found.end()));
    found.clear();
    GetComponentsInChildren(*root, true, 56, found);
    // The order is depth first: off's whole branch comes before its sibling "on".
    EXPECT_EQ((std::vector<Component*>{rootBody, offBody, underOffBody, onBody}),
              std::vector<Component*>(found.begin(), found.end()));
    found.clear();
    // No component has exactly class 56, so the exact search is empty where the search above found
    // four.
    GetComponentsExactTypeInChildren(*root, 56, found);
    EXPECT_TRUE(found.empty());
    // The exact search takes no flag for inactive objects and counts the two below "off" as well.
    GetComponentsExactTypeInChildren(*root, BoxColliderStandIn::kClassID, found);
    EXPECT_EQ(4u, found.size());

    // With the root inactive, its own component and the one on "on" are left out too.
    root->Deactivate(kNormalDeactivate);
    found.clear();
    GetComponentsInChildren(*root, false, 56, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(LookupTest, CastAndScriptQueries)
{
    GameObject* go = MakeGameObject("G");
    auto* script = Add<ScriptBehaviourStandIn>(*go);
    Component* body = Add<RigidbodyStandIn>(*go);
    EXPECT_EQ(script, CastToMonoBehaviour(script));
    EXPECT_EQ(nullptr, CastToMonoBehaviour(body));
    EXPECT_EQ(nullptr, CastToMonoBehaviour(nullptr));
    EXPECT_EQ(body, QueryComponentWithScript(*go, 54, nullptr));
    // A null script class matches no script behaviour, even though this one's scriptClass is null
    // as well; for the engine class 54 above, null is accepted.
    EXPECT_EQ(nullptr, QueryComponentWithScript(*go, 114, nullptr));
}
