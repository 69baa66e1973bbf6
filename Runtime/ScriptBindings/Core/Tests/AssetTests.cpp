// Scriptable objects, resources, layer masks, the log and the action delegate.
#include <climits>
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/ScriptBindings/Core/CoreBindingServices.h"
#include "Runtime/ScriptBindings/Core/EngineCoreBindingServices.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using AssetTest = BindingsTest;

// The two ways to make an instance differ only in the log: both give a connected object, but the
// plain constructor is reported.
TEST_F(AssetTest, ScriptableObjectsFromCreateInstanceOrAPlainConstructor)
{
    Ref<Settings> made = S::ScriptableObject::CreateInstance<Settings>();
    ASSERT_TRUE(made.Get());
    EXPECT_NE(made->GetInstanceID(), 0);
    EXPECT_EQ(Console(), "");
    Ref<Settings> constructed = MakeRef<Settings>();
    // The bool conversion asks for a live engine object, so the constructor must have connected
    // one despite the message.
    EXPECT_TRUE(bool(constructed));
    EXPECT_EQ(ConsoleCount("BindingsTests.Settings must be instantiated using the ScriptableObject.CreateInstance method instead of new Settings."), 1u);
    EXPECT_EQ(S::ScriptableObject::CreateInstance(Str("NoSuchScript")).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("Instance of NoSuchScript couldn't be created because there is no script with that name."), 1u);
    // A null type gives null and does not raise, unlike the null type of Resources.Load.
    EXPECT_EQ(S::ScriptableObject::CreateInstance(Ref<System::Type>()).Get(), nullptr);
}

// A resource table of three prefabs and a folder neighbour, as the resource
// manager would hold it.
struct FakeResources : CoreBindingServices
{
    std::vector<ResourceEntry> entries;
    // Mutable because the service's preload function is const, yet the test has to record the
    // calls.
    mutable std::vector<int> preloaded;
    int unloads = 0;
    // Compares exactly and does not fold case, so mixed-case requests succeed only if the binding
    // lowered the path before asking.
    std::vector<int> GetResourcesAtPath(const std::string& lowerPath) const override
    {
        std::vector<int> ids;
        for (const ResourceEntry& entry : entries)
            if (entry.path == lowerPath)
                ids.push_back(entry.instanceID);
        return ids;
    }
    std::vector<ResourceEntry> GetAllResources() const override { return entries; }
    void PreloadResourceDependencies(int instanceID) const override { preloaded.push_back(instanceID); }
    // Ignores the class ID and answers "builtin" with the first entry whatever was asked for,
    // which leaves the type check to the binding under test.
    Object* GetBuiltinResource(int, const std::string& name) const override
    {
        return name == "builtin" ? PPtr<Object>(entries.front().instanceID).operator->() : nullptr;
    }
};

// Installs the fake table for each test. Only hero carries a Player, and "uikit" shares its first
// letters with "ui" to catch a plain prefix comparison.
class ResourcesTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the objects below are created in its
        // environment.
        BindingsTest::SetUp();
        ui = NewGameObject("ui/button");
        uikit = NewGameObject("uikit/panel");
        hero = NewGameObject("hero");
        heroPlayer = AddScript<Player>(hero);
        // hero must stay first, since the fake's built-in resource is the front entry.
        resources.entries = {{"hero", hero->GetInstanceID()},
                             {"ui/button", ui->GetInstanceID()},
                             {"uikit/panel", uikit->GetInstanceID()}};
        SetCoreBindingServices(&resources);
    }
    void TearDown() override
    {
        // The service pointer refers to a member of this fixture, so it is cleared before the
        // fixture goes away.
        SetCoreBindingServices(nullptr);
        BindingsTest::TearDown();
    }

    FakeResources resources;
    Ref<S::GameObject> ui, uikit, hero;
    Ref<Player> heroPlayer;
};

TEST_F(ResourcesTest, LoadIgnoresTheCaseOfThePathAndGivesAPrefabsComponent)
{
    EXPECT_EQ(S::Resources::Load(Str("Hero")).Get(), hero.Get());
    EXPECT_EQ(S::Resources::Load(Str("HERO")).Get(), hero.Get());
    // The entry is a game object, so asking for Player gives its component; ui/button has none and
    // gives null.
    EXPECT_EQ(S::Resources::Load<Player>(Str("hero")).Get(), heroPlayer.Get());
    EXPECT_EQ(S::Resources::Load<Player>(Str("ui/button")).Get(), nullptr);
    EXPECT_EQ(S::Resources::Load(Str("nowhere")).Get(), nullptr);
    // The first preload recorded is hero's, from the first Load above.
    EXPECT_EQ(resources.preloaded.front(), hero->GetInstanceID());
    // The path exists, so the exception can come only from the null type.
    EXPECT_EQ(Raised([] { S::Resources::Load(Str("hero"), nullptr); }), "System.NullReferenceException: (null)");
}

TEST_F(ResourcesTest, LoadAllTakesWholeFoldersOnly)
{
    EXPECT_EQ(S::Resources::LoadAll(Str("ui"), S::TypeOf<S::GameObject>()).Length(), 1u);
    // An empty path stands for the root and takes all three entries.
    EXPECT_EQ(S::Resources::LoadAll(Str(""), S::TypeOf<S::GameObject>()).Length(), 3u);
    // The same three entries filtered by Player leave one, and the element is the component, not
    // its game object.
    System::ArrayOf<Ref<S::Object>> players = S::Resources::LoadAll(Str(""), S::TypeOf<Player>());
    ASSERT_EQ(players.Length(), 1u);
    EXPECT_EQ(players[0].Get(), heroPlayer.Get());
    EXPECT_EQ(Raised([] { S::Resources::LoadAll(Str(""), nullptr); }), "System.NullReferenceException: (null)");
}

TEST_F(ResourcesTest, BuiltinResourcesCheckTypeAndPath)
{
    EXPECT_EQ(S::Resources::GetBuiltinResource(S::TypeOf<S::GameObject>(), Str("builtin")).Get(), hero.Get());
    // The built-in object is hero, which does have a Player, yet the answer is null:
    // GetBuiltinResource does not look into components as Load does.
    EXPECT_EQ(S::Resources::GetBuiltinResource(S::TypeOf<Player>(), Str("builtin")).Get(), nullptr);
    // The type is valid here, so the empty path alone raises; in the next call the null type
    // raises although the path is usable.
    EXPECT_EQ(Raised([] { S::Resources::GetBuiltinResource(S::TypeOf<S::GameObject>(), Str("")); }),
              "System.ArgumentException: Invalid path");
    EXPECT_EQ(Raised([] { S::Resources::GetBuiltinResource(nullptr, Str("x")); }), "System.NullReferenceException: (null)");
}

TEST_F(ResourcesTest, FindObjectsOfTypeAllIncludesInactiveObjects)
{
    // One of three game objects is switched off: the ordinary search finds two, the All variant
    // still three.
    ui->SetActive(false);
    EXPECT_EQ(S::Object::FindObjectsOfType(S::TypeOf<S::GameObject>()).Length(), 2u);
    EXPECT_EQ(S::Resources::FindObjectsOfTypeAll(S::TypeOf<S::GameObject>()).Length(), 3u);
}

// The engine services are installed once and stay in place while the index appears, so they have
// to look it up at each call and not when installed.
TEST_F(AssetTest, EngineServicesReadTheResourceIndexOnceItExists)
{
    InstallEngineCoreBindingServices();
    // With no index yet the call gives null and logs one line.
    EXPECT_EQ(S::Resources::Load(Str("hero")).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("The resource table is not available"), 1u);

    Ref<S::GameObject> hero = NewGameObject("hero");
    Ref<S::GameObject> other = NewGameObject("other");
    auto* index = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(index, nullptr);
    index->AddEntry("characters/hero", PPtr<Object>(hero->GetInstanceID()));
    index->AddEntry("characters/other", PPtr<Object>(other->GetInstanceID()));
    // The index becomes visible to the services only through the manager context; filling in its
    // entries is not enough.
    SetManagerPtrInContext(ManagerContext::kResourceManager, index);

    // The path is found by the index entry, not by the object's name: "hero" is stored as
    // "characters/hero".
    EXPECT_EQ(S::Resources::Load(Str("Characters/Hero")).Get(), hero.Get());
    EXPECT_EQ(S::Resources::LoadAll(Str("characters"), S::TypeOf<S::GameObject>()).Length(), 2u);
    EXPECT_EQ(S::Resources::Load(Str("nowhere")).Get(), nullptr);

    // The context must let go of the index before it is destroyed, or it would keep a dangling
    // pointer.
    SetManagerPtrInContext(ManagerContext::kResourceManager, nullptr);
    DestroySingleObject(index);
    SetCoreBindingServices(nullptr);
}

// No service is installed, so the defaults answer: each of the two calls gives null and logs one
// line, hence the count of 2.
TEST_F(AssetTest, WithoutAResourceServiceCallsSayItIsNotAvailable)
{
    EXPECT_EQ(S::Resources::Load(Str("anything")).Get(), nullptr);
    EXPECT_EQ(S::Resources::UnloadUnusedAssets().Get(), nullptr);
    EXPECT_EQ(ConsoleCount("is not available"), 2u);
}

// Counts its living instances in a static, so the test can see the deletion without touching a
// deleted object.
struct CountedOperation : AsyncOperation
{
    static inline int alive = 0;
    CountedOperation() { ++alive; }
    ~CountedOperation() override { --alive; }
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
};

struct UnloadingServices : CoreBindingServices
{
    // The new operation passes to the caller, and this service keeps no pointer to it.
    AsyncOperation* CreateUnloadUnusedAssetsOperation() const override { return new CountedOperation; }
};

TEST_F(AssetTest, TheUnloadOperationIsHeldByItsScriptObjectUntilFinalized)
{
    UnloadingServices services;
    SetCoreBindingServices(&services);
    Ref<S::AsyncOperation> operation = S::Resources::UnloadUnusedAssets();
    // The services are withdrawn while the operation is still held; it must live on without them.
    SetCoreBindingServices(nullptr);
    ASSERT_TRUE(operation.Get());
    EXPECT_EQ(CountedOperation::alive, 1);
    // Dropping the last reference runs the finalizer at once, and that deletes the engine
    // operation, so the count falls from 1 to 0.
    operation = nullptr;
    EXPECT_EQ(CountedOperation::alive, 0);
}

TEST_F(AssetTest, LayerMasksFromNames)
{
    RegisterLayer(9, "Enemies");
    auto names = [](std::initializer_list<const char*> list) {
        auto array = System::ArrayOf<Ref<System::String>>::New(list.size());
        size_t i = 0;
        for (const char* name : list)
            array[i++] = Str(name);
        return array;
    };
    struct Case
    {
        std::initializer_list<const char*> names;
        int32_t mask;
    };
    // Water is layer 4 and Enemies layer 9, so their mask is 16 + 512 = 528. Default, layer 0, is
    // expected to add no bit, and an unknown name gives INT_MIN, where only the top bit is set.
    const Case cases[] = {{{"Default"}, 0}, {{"Water", "Enemies"}, (1 << 4) | (1 << 9)}, {{"NoSuchLayer"}, INT_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(S::LayerMask::GetMask(names(c.names)), c.mask);
    EXPECT_EQ(Raised([] { S::LayerMask::GetMask(nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(S::LayerMask::NameToLayer(Str("Water")), 4);
    EXPECT_EQ(S::LayerMask::NameToLayer(Str("NoSuchLayer")), -1);
    EXPECT_EQ(S::LayerMask::LayerToName(9)->ToUTF8(), "Enemies");
    // Layer indices run from 0 to 31; 32 gives an empty name and one log line instead of an
    // exception.
    EXPECT_EQ(S::LayerMask::LayerToName(32)->ToUTF8(), "");
    EXPECT_EQ(ConsoleCount("Layer index out of bounds"), 1u);
    // A mask converts from and to an integer unchanged: 6 is the bits of layers 1 and 2, not layer
    // 6.
    S::LayerMask mask = 6;
    EXPECT_EQ(int32_t(mask), 6);
}

// Log accepts null and prints "Null", while the LogWarning and LogError overloads called below
// raise for it.
TEST_F(AssetTest, DebugLogsNullAsTextOrRaisesWhereTheMessageIsRequired)
{
    S::Debug::Log(nullptr);
    S::Debug::LogError(Str("bad"));
    S::Debug::Log(ScriptRuntime::Box(42));
    EXPECT_EQ(ConsoleCount("Null"), 1u);
    EXPECT_EQ(ConsoleCount("bad"), 1u);
    EXPECT_EQ(ConsoleCount("42"), 1u);
    // Cleared so that the last check sees only what the two raising calls printed, which must be
    // nothing.
    console->Clear();
    EXPECT_EQ(Raised([] { S::Debug::LogWarning(nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(Raised([] { S::Debug::LogError(nullptr, nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(Console(), "");
}

TEST_F(AssetTest, DebugLogOfUTF8TextPrintsWhatItsScriptStringPrints)
{
    // The cases cover lengths on both sides of 256, percent signs that must not act as a format,
    // characters of two and four bytes, and broken UTF-8. The length 12 is given explicitly
    // because the literal would otherwise end at its embedded NUL: 6 + 1 + 5 bytes.
    const std::string texts[] = {
        "",
        "Level button pressed 5/11",
        std::string(255, 'a'),
        std::string(256, 'b'),
        std::string(700, 'c') + "%s %d",
        "caf\xC3\xA9 \xF0\x9F\x98\x80",
        "bad \xC3 byte \xFF",
        std::string("before\0after", 12),
        std::string(300, 'a') + "\xFF",  // too long for the stack copy, and not ASCII
    };
    for (const std::string& text : texts)
    {
        console->Clear();
        S::Debug::Log(System::String::New(text));
        // The output is copied before the console is cleared for the second route.
        std::string viaScriptString = Console();
        console->Clear();
        S::Debug::LogUTF8(text);
        EXPECT_EQ(Console(), viaScriptString) << text;
        // Two empty outputs would also be equal, so each text, even the empty one, must have
        // printed something.
        EXPECT_FALSE(viaScriptString.empty());
    }
}

TEST_F(AssetTest, ActionsCombineInOrderAndRemoveTheLastOccurrence)
{
    Ref<Player> player = AddScript<Player>(NewGameObject("events"));
    S::ScriptEvent<S::Events::RuvovAction> onEvent;
    Ref<S::Events::RuvovAction> ping = S::Events::RuvovAction::New<&Player::Ping>(player);
    Ref<S::Events::RuvovAction> foo = S::Events::RuvovAction::New<&Player::Foo>(player);
    onEvent.Invoke();  // nothing attached
    onEvent += ping;
    onEvent += foo;
    onEvent += ping;
    onEvent.Invoke();
    EXPECT_EQ(Trace::Take(), (Calls{"Ping", "Foo", "Ping"}));
    // Removal searches from the end: Ping, Foo, Ping becomes Ping, Foo. Removing the first
    // occurrence would leave Foo, Ping.
    onEvent -= ping;
    onEvent.Invoke();
    EXPECT_EQ(Trace::Take(), (Calls{"Ping", "Foo"}));
    // Combining and removing leave the original delegate alone, which still holds its single call.
    EXPECT_EQ(ping->GetInvocationList()[0].method->name, "Ping");
    onEvent -= ping;
    onEvent -= foo;
    // Removing the last entry leaves a null delegate, not an empty one.
    EXPECT_EQ(onEvent.Delegate().Get(), nullptr);
    // The rfind from position 0 tests the start only, so the rest of the message may vary.
    EXPECT_EQ(Raised([&] { S::Events::RuvovAction::New<&Player::Say>(player); }).rfind("System.ArgumentException", 0), 0u);
}
} // namespace BindingsTests
