// Requirement, conflict and single-instance rules of adding components, the
// order in which required components are made, and every refusal text.
#include <map>

#include "Platform/ScriptRuntime/Class.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/ComponentRequirements.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/GameObjectScriptCalls.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Lifecycle/Tests/TestClasses.h"

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
// Lists class names in slot order, so comparing against it checks the order of the components as
// well as which are there. Each slot must hold a component.
std::vector<std::string> ComponentNames(GameObject& go)
{
    std::vector<std::string> names;
    for (int i = 0; i < go.GetComponentCount(); ++i)
        names.push_back(go.GetComponentAt(i)->GetClassName());
    return names;
}

// Script classes made by hand, with the attributes the support functions report.
struct ScriptClasses
{
    // Each class has its own heap allocation, so the returned reference stays valid when the
    // vector grows. The tests rely on this, as they use the addresses as class pointers and map
    // keys.
    ScriptRuntime::Class& Make(const char* name, ScriptRuntime::Class* parent = nullptr, const char* nameSpace = "")
    {
        classes.push_back(std::make_unique<ScriptRuntime::Class>());
        ScriptRuntime::Class& c = *classes.back();
        c.name = name;
        c.nameSpace = nameSpace;
        c.parent = parent;
        return c;
    }
    std::vector<std::unique_ptr<ScriptRuntime::Class>> classes;
};

// These are globals because the table's entries are plain function pointers, and a lambda that
// captures the fixture can't be converted to one.
std::map<ScriptingClassPtr, ScriptingClassPtr> gDisallowing;
std::map<ScriptingClassPtr, std::vector<ScriptingClassPtr>> gRequired;

// Starts each test with a fresh game object "G" and a script table whose two attribute entries
// answer from the maps above. A test fills the maps to give a class its attributes.
class AddComponentTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // The table has to be installed before the entries are replaced below.
        InstallTestScriptSupport();
        ScriptBehaviourSupport& support = TestScriptSupport();
        support.findClassDisallowingMultipleInclusion = [](ScriptingClassPtr k)
        {
            // A class not in the map has no such attribute, so null lets it be added more than
            // once.
            auto it = gDisallowing.find(k);
            return it != gDisallowing.end() ? it->second : nullptr;
        };
        support.getRequiredComponents = [](ScriptingClassPtr k)
        {
            auto it = gRequired.find(k);
            return it != gRequired.end() ? it->second : std::vector<ScriptingClassPtr>{};
        };
        go = MakeGameObject("G");
    }
    void TearDown() override
    {
        RemoveTestScriptSupport();
        // The keys point at classes owned by the fixture, which is destroyed after this, so
        // entries left here would dangle in the next test.
        gDisallowing.clear();
        gRequired.clear();
    }
    // Clears the old text first, so a message seen afterwards comes from this call. It adds to
    // whatever go points at, which several tests change between rows.
    Component* Add(int classID, ScriptingClassPtr klass = nullptr)
    {
        error.clear();
        return AddComponent(*go, classID, klass, &error);
    }

    GameObject* go = nullptr;
    std::string error;
    ScriptClasses scripts;
};
} // namespace

TEST_F(AddComponentTest, TablesExpandOverDerivedClasses)
{
    // The lists are compared as vectors, so the order of the required IDs counts too.
    EXPECT_EQ((std::vector<int>{4, 23}), GetRequiredComponentClasses(102));
    EXPECT_EQ((std::vector<int>{54}), GetRequiredComponentClasses(59));   // HingeJoint from Joint
    EXPECT_EQ((std::vector<int>{4, 50}), GetRequiredComponentClasses(233)); // HingeJoint2D from Joint2D
    EXPECT_EQ((std::vector<int>{4}), GetRequiredComponentClasses(65));    // BoxCollider from Collider
    EXPECT_EQ((std::vector<int>{180}), GetRequiredComponentClasses(168));
    EXPECT_TRUE(GetRequiredComponentClasses(4).empty());
    EXPECT_TRUE(AllowsMultipleInclusion(65));
    // Script behaviours are allowed here as a class; limits on a single script come from its own
    // attribute.
    EXPECT_TRUE(AllowsMultipleInclusion(114));
    EXPECT_FALSE(AllowsMultipleInclusion(56)); // exact IDs only: Collider is not listed
    EXPECT_FALSE(AllowsMultipleInclusion(54));
}

// Each row is refused by a check made before anything is added, so no half-finished set of
// components may stay behind.
TEST_F(AddComponentTest, RefusalsLeaveTheGameObjectUntouched)
{
    struct Case
    {
        const char* what;
        std::vector<int> existing;
        int classID;
        const char* message;
    };
    // An empty existing list still leaves the Transform every test object starts with, which is
    // why the second transform is refused. In the "requirement conflicts" row, 102 fails because
    // of the 23 it needs, and the message names 23's class.
    const Case cases[] = {
        {"not a component", {}, 21, "Can't add component because 'Material' is not derived from Component."},
        {"3D joint beside a 2D body", {50}, 59,
         "Can't add component 'HingeJoint' to G because it conflicts with the existing 'Rigidbody2D' derived component!"},
        {"2D collider beside a 3D body", {54}, 61,
         "Can't add component 'BoxCollider2D' to G because it conflicts with the existing 'Rigidbody' derived component!"},
        {"mesh renderer beside a sprite", {212}, 23,
         "Can't add component 'MeshRenderer' to G because it conflicts with the existing 'SpriteRenderer' derived component!"},
        {"requirement conflicts", {212}, 102,
         "Can't add component 'MeshRenderer' to G because it conflicts with the existing 'SpriteRenderer' derived component!"},
        {"second body", {54}, 54,
         "Can't add component 'Rigidbody' to G because such a component is already added to the game object!"},
        {"second transform", {}, 4,
         "Can't add component 'Transform' to G because such a component is already added to the game object!"},
        {"abstract class", {}, 56,
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from 'Collider' instead."},
        {"abstract requirement", {}, 168,
         "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object 'G' first."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        go = MakeGameObject("G");
        // The starting components go in with a null error, so the text checked below can come only
        // from the call under test.
        for (int existing : c.existing)
            AddComponentUnchecked(*go, existing, nullptr, nullptr);
        // Counted after the starting components are in, so that only what the refused call adds
        // would show.
        const int countBefore = go->GetComponentCount();
        EXPECT_EQ(nullptr, Add(c.classID));
        EXPECT_EQ(c.message, error);
        EXPECT_EQ(countBefore, go->GetComponentCount());
    }
}

TEST_F(AddComponentTest, GeneratedPrefabIsRefused)
{
    // The refusal is tested with this hide flag and persistence both set.
    go->SetHideFlags(8);
    go->SetIsPersistent(true);
    EXPECT_EQ(nullptr, Add(54));
    // Persistence is undone before the message is checked; the text was already written by the
    // call above.
    go->SetIsPersistent(false);
    EXPECT_EQ("Can't add component 'Rigidbody' to G because the game object is a generated prefab and can only be modified through an AssetPostprocessor.",
              error);
}

TEST_F(AddComponentTest, RequiredComponentsAreMadeFirst)
{
    struct Case
    {
        int classID;
        std::vector<std::string> components;
    };
    // The expected lists give the order of making: for 102 the MeshRenderer comes before the
    // TextMesh that needs it. For 223 the RectTransform takes the Transform's first slot, not a
    // new one at the end.
    const Case cases[] = {
        {102, {"Transform", "MeshRenderer", "TextMesh"}},
        {59, {"Transform", "Rigidbody", "HingeJoint"}},
        // Without a class of its own here, the joint fails after its body was made.
        {233, {"Transform", "Rigidbody2D"}},
        {223, {"RectTransform", "Canvas"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.classID);
        go = MakeGameObject("G");
        Component* added = Add(c.classID);
        // This failure comes while producing the component, after the checks have passed, so the
        // Rigidbody2D made for it stays on the object.
        if (c.classID == 233)
        {
            EXPECT_EQ(nullptr, added);
            EXPECT_EQ("Can't add component because the component 'HingeJoint2D' can't be produced.", error);
        }
        else
        {
            ASSERT_NE(nullptr, added) << error;
            EXPECT_EQ(c.classID, added->GetClassID());
            EXPECT_TRUE(error.empty());
        }
        EXPECT_EQ(c.components, ComponentNames(*go));
    }
}

TEST_F(AddComponentTest, CanvasTransformIsReplacedInPlaceAndKeepsTheHierarchy)
{
    // The child is attached before the canvas is added, so the swap of transforms has a link to
    // carry over.
    Transform* child = MakeChild("child", go->GetTransform());
    ASSERT_NE(nullptr, Add(223)) << error;
    // Fetched again because the add put a new transform in place of the old one.
    Transform* rect = go->GetTransform();
    ASSERT_NE(nullptr, rect);
    EXPECT_TRUE(rect->IsRectTransform());
    // The child has to point at the new transform itself, not just at some parent.
    EXPECT_EQ(rect, child->GetParent());
}

TEST_F(AddComponentTest, ComponentsAllowedMoreThanOnce)
{
    ASSERT_NE(nullptr, Add(65));
    EXPECT_NE(nullptr, Add(65)) << error;
    ScriptRuntime::Class& script = scripts.Make("Mover");
    // The script class has no entry in gDisallowing, so the same script may be added twice.
    ASSERT_NE(nullptr, Add(114, &script));
    EXPECT_NE(nullptr, Add(114, &script)) << error;
    EXPECT_EQ((std::vector<std::string>{"Transform", "BoxCollider", "BoxCollider", "MonoBehaviour", "MonoBehaviour"}),
              ComponentNames(*go));
}

TEST_F(AddComponentTest, AddComponentByNameAcceptsThePrefixAndNamesTheBadClass)
{
    struct Case
    {
        const char* name;
        bool added;
        const char* message;
    };
    // The prefix is dropped before the lookup, which is why both spellings of the unknown class
    // give the message with 'Nope' alone. "Collider" is a known class, so it gets as far as the
    // abstract check.
    const Case cases[] = {
        {"Rigidbody", true, ""},
        {"DivivUvozev.Rigidbody", true, ""},
        {"Nope", false, "Can't add component because class 'Nope' doesn't exist!"},
        {"DivivUvozev.Nope", false, "Can't add component because class 'Nope' doesn't exist!"},
        {"Material", false, "Can't add component because 'Material' is not derived from Component."},
        {"DivivUvozev.Material", false, "Can't add component because 'Material' is not derived from Component."},
        {"Collider", false, "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from 'Collider' instead."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        go = MakeGameObject("G");
        error.clear();
        Component* added = AddComponentByName(*go, c.name, &error);
        EXPECT_EQ(c.added, added != nullptr);
        EXPECT_EQ(c.message, error);
        if (c.added)
        {
            // Both accepted spellings have to give the same engine class.
            EXPECT_EQ(54, added->GetClassID());
        }
    }
}

TEST_F(AddComponentTest, ErrorMayBeNull)
{
    // One refusal from the rules and one from the name lookup; each has a message to write and
    // must cope with having nowhere to put it.
    EXPECT_EQ(nullptr, AddComponent(*go, 56, nullptr, nullptr));
    EXPECT_EQ(nullptr, AddComponentByName(*go, "Nope", nullptr));
}

TEST_F(AddComponentTest, AddedComponentIsWokenAsCreatedAndJoinsItsManagers)
{
    // The cast holds because the class ID asked for is TestBehaviour's own.
    auto* behaviour = static_cast<TestBehaviour*>(Add(TestBehaviour::kClassID));
    ASSERT_NE(nullptr, behaviour);
    // Checked straight after the add, with no frame in between: joining the managers is part of
    // adding. A count of 1 shows it joined once, not again on a later step.
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_EQ(1, behaviour->addCount);
}

TEST_F(AddComponentTest, CreateGameObjectAddsNamedComponentsAndLogsFailures)
{
    LogCapture log;
    // The unknown name in the middle must not stop the HingeJoint after it. The joint finds the
    // Rigidbody already there, so no second one is made.
    GameObject* made = CreateGameObject("Hero", {"Transform", "Rigidbody", "Nope", "HingeJoint"});
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("Hero", made->GetName());
    EXPECT_TRUE(made->IsActive());
    EXPECT_EQ((std::vector<std::string>{"Transform", "Rigidbody", "HingeJoint"}), ComponentNames(*made));
    // The entry is logged with instance ID 0, that is, without the new game object as context.
    EXPECT_TRUE(log.Has("Can't add component because class 'Nope' doesn't exist!", 0));

    // The 0 leaves the object itself inactive, and the 13 is its hide flags, which have to reach
    // its Transform as well.
    GameObject* hidden = CreateGameObjectWithHideFlags("Hidden", 0, 13, {"Transform"});
    ASSERT_NE(nullptr, hidden);
    EXPECT_FALSE(hidden->IsSelfActive());
    EXPECT_EQ(13, hidden->GetHideFlags());
    EXPECT_EQ(13, hidden->GetTransform()->GetHideFlags());
}

TEST_F(AddComponentTest, ScriptRequirementsAreCollectedOnce)
{
    ScriptRuntime::Class& body = scripts.Make("Rigidbody", nullptr, "DivivUvozev");
    // The namespace is in lower case here and the class is still taken as an engine class.
    ScriptRuntime::Class& joint = scripts.Make("HingeJoint", nullptr, "divivuvozev");
    ScriptRuntime::Class& script = scripts.Make("Swing");
    // HingeJoint needs a Rigidbody of its own, which the script has already asked for, so just one
    // is made. The null entry is passed over.
    gRequired[&script] = {&body, &joint, nullptr};
    ASSERT_NE(nullptr, Add(114, &script)) << error;
    EXPECT_EQ((std::vector<std::string>{"Transform", "Rigidbody", "HingeJoint", "MonoBehaviour"}), ComponentNames(*go));
}

TEST_F(AddComponentTest, ScriptRequirementConflictingWithAPendingOne)
{
    ScriptRuntime::Class& body2D = scripts.Make("Rigidbody2D", nullptr, "DivivUvozev");
    ScriptRuntime::Class& body = scripts.Make("Rigidbody", nullptr, "DivivUvozev");
    ScriptRuntime::Class& script = scripts.Make("Confused");
    // Neither body is on the object yet; the two requirements conflict with each other. The
    // message therefore lacks the word "existing" that the other conflict texts have.
    gRequired[&script] = {&body2D, &body};
    EXPECT_EQ(nullptr, Add(114, &script));
    EXPECT_EQ("Can't add component 'Rigidbody' to G because it conflicts with the 'Rigidbody2D' derived component!", error);
    // The conflict is found before the first requirement is made, so not even the Rigidbody2D is
    // left behind.
    EXPECT_EQ((std::vector<std::string>{"Transform"}), ComponentNames(*go));
}

TEST_F(AddComponentTest, DisallowMultipleComponentShortAndLongMessages)
{
    ScriptRuntime::Class& a = scripts.Make("A");
    ScriptRuntime::Class& b = scripts.Make("B", &a);
    // The value is the class that carries the attribute. B inherits it from A, so both keys lead
    // to A and the two count as the same kind.
    gDisallowing[&a] = &a;
    gDisallowing[&b] = &a;

    ASSERT_NE(nullptr, Add(114, &a));
    EXPECT_EQ(nullptr, Add(114, &a));
    EXPECT_EQ("Can't add 'A' to G because a 'A' is already added to the game object!", error);
    EXPECT_EQ(nullptr, Add(114, &b));
    EXPECT_EQ("Can't add 'B' to G because a 'A' is already added to the game object!", error);

    // A new object is needed to try the other order, since the first one already holds an A.
    go = MakeGameObject("H");
    ASSERT_NE(nullptr, Add(114, &b));
    // Here the component present is a B while the rule belongs to A, so a second line names the
    // class that may occur once. Above, the one present was an A and the short text was enough.
    EXPECT_EQ(nullptr, Add(114, &a));
    EXPECT_EQ("Can't add 'A' to H because a 'B' is already added to the game object!\nA GameObject can only contain one 'A' component",
              error);
}

TEST_F(AddComponentTest, ScriptAssetStatusRefusals)
{
    // Static, so that the lambdas below can read them without a capture; each row sets new values.
    static int status = 0;
    static bool editor = false;
    struct Case
    {
        int status;
        bool editor;
        const char* message;
    };
    // Status -2 occurs twice: with the editor flag it gives the editor script text, without it the
    // text about deriving from MonoBehaviour. Status -3 keeps its own file name text even with the
    // flag set.
    const Case cases[] = {
        {-3, true, "Can't add script behaviour Swing. The scripts file name does not match the name of the class defined in the script!"},
        {-2, true, "Can't add script behaviour Swing because it is an editor script. To attach a script it needs to be outside the 'Editor' folder."},
        {-5, false, "Can't add script behaviour Swing. The script can't be an interface!"},
        {-4, false, "Can't add script behaviour Swing. The script class can't be abstract!"},
        {-1, false, "Script Swing has not finished compilation yet. Please wait until compilation of the script has finished and try again."},
        {-6, false, "Can't add script behaviour Swing. Generic MonoBehaviours are not supported!"},
        {-2, false, "Can't add script behaviour Swing. The script needs to derive from MonoBehaviour!"},
    };
    ScriptRuntime::Class& script = scripts.Make("Swing");
    static Object* scriptAsset = nullptr;
    scriptAsset = go; // any named object stands for the asset: its name is the message's
    go->SetName("Swing");
    ScriptBehaviourSupport& support = TestScriptSupport();
    // Answers with the same asset for whatever class is asked.
    support.findScriptForClass = [](ScriptingClassPtr) { return scriptAsset; };
    support.getScriptType = [](Object*) { return status; };
    support.isEditorScript = [](Object*) { return editor; };
    for (const Case& c : cases)
    {
        status = c.status;
        editor = c.editor;
        EXPECT_EQ(nullptr, Add(114, &script));
        EXPECT_EQ(c.message, error);
    }
    // With only the status changed from the last row, the same class and asset are accepted, so
    // the refusals came from the status.
    status = 0;
    EXPECT_NE(nullptr, Add(114, &script)) << error;
}

TEST_F(AddComponentTest, ScriptCallsLogRefusalsAsPlainEntries)
{
    // A null name falls back to the default name, and the Transform comes without being asked for.
    GameObject* made = CreateGameObjectForScript(nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("New Game Object", made->GetName());
    EXPECT_EQ((std::vector<std::string>{"Transform"}), ComponentNames(*made));

    LogCapture log;
    EXPECT_EQ(nullptr, AddComponentForScript(*made, "Nope"));
    // Exactly one entry: the refusal must not be logged both by the add and by its wrapper.
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ("Can't add component because class 'Nope' doesn't exist!", log.Entries()[0].message);
    EXPECT_EQ(unsigned(kLogModeLog), log.Entries()[0].mode);
    // The game object outlives the refusal, so its own ID is the context and not 0.
    EXPECT_EQ(made->GetInstanceID(), log.Entries()[0].instanceID);
    EXPECT_NE(nullptr, AddComponentForScript(*made, "DivivUvozev.Rigidbody"));
}

TEST_F(AddComponentTest, AddComponentWithTypeTellsScriptsFromEngineClasses)
{
    static ScriptRuntime::Class behaviourClass;
    behaviourClass.name = "MonoBehaviour";
    static int created = 0;
    // Set again here because a static keeps its count if the test runs more than once in a
    // process.
    created = 0;
    ScriptBehaviourSupport& support = TestScriptSupport();
    // Only the script behaviour class is known, which is what the split between script and engine
    // classes needs.
    support.classIDToScriptingClass = [](int classID) { return classID == 114 ? &behaviourClass : nullptr; };
    // Counts the call but makes no asset, so the add has to go on with the class alone.
    support.createScriptForClass = [](ScriptingClassPtr) -> Object* { ++created; return nullptr; };

    LogCapture log;
    EXPECT_EQ(nullptr, AddComponentWithTypeForScript(*go, nullptr));
    // A null class is turned away silently, before there is any message to log.
    EXPECT_TRUE(log.Entries().empty());

    // It has no parent, so it does not derive from behaviourClass and is looked up by name among
    // the engine classes.
    ScriptRuntime::Class& body = scripts.Make("Rigidbody", nullptr, "DivivUvozev");
    Component* added = AddComponentWithTypeForScript(*go, &body);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(54, added->GetClassID());

    ScriptRuntime::Class& mover = scripts.Make("Mover", &behaviourClass);
    added = AddComponentWithTypeForScript(*go, &mover);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(114, added->GetClassID());
    // With no asset made, the behaviour must have been given the class directly.
    EXPECT_EQ(&mover, static_cast<ScriptBehaviourStandIn*>(added)->scriptClass);
    // One call in total: the Rigidbody added before must not have asked for a script asset.
    EXPECT_EQ(1, created);

    // It derives from nothing, so it takes the engine path like the Rigidbody, but its name
    // matches no component class and the refusal is logged against the game object.
    ScriptRuntime::Class& unknown = scripts.Make("Unknown");
    EXPECT_EQ(nullptr, AddComponentWithTypeForScript(*go, &unknown));
    EXPECT_TRUE(log.Has("Can't add component because '' is not derived from Component.", go->GetInstanceID()));
}
