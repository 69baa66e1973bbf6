/*
 * Checks which script calls a behaviour makes, and in what order, from being added through frames
 * to its destruction, along with its wrapper, shared cache, animated enabled state and stored
 * bytes. The script classes write the names of their calls to CallLog; a test adds a behaviour
 * with Add, drives it with RunScriptFrame or direct calls, and compares what Take returns with the
 * expected list. CallLog is static state shared by the tests, so the fixture resets it before and
 * after each one. Its throwIn and onCall settings make a named callback throw or run test code,
 * such as DestroyNow, in the middle of a call.
 */
#include <gtest/gtest.h>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptFrameDriver.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/Tests/BehaviourTestClasses.h"
#include "Runtime/Mono/Tests/MonoTestFixture.h"
#include "Runtime/Mono/Tests/TransferBytes.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

using namespace MonoTests;
using ScriptRuntime::ClassOf;
using Calls = std::vector<std::string>;

namespace
{
// What destroying a component from a script does: leave the managers, tell
// it, free it.
void DestroyNow(MonoBehaviour& behaviour)
{
    // Deactivate and WillDestroyComponent run before the detach, so the script callbacks still
    // find the behaviour on its game object.
    behaviour.Deactivate(kWillDestroySingleComponentDeactivate);
    behaviour.WillDestroyComponent();
    if (Ruvov::GameObject* gameObject = behaviour.GetGameObjectPtr())
    {
        // The index is looked up only now, since the callbacks above may have changed the
        // component list; a negative one means the behaviour is no longer in it.
        int index = gameObject->FindComponentIndex(&behaviour);
        if (index >= 0)
            gameObject->DetachComponentAt(index);
    }
    // The behaviour is freed here, so no caller may touch it afterwards; tests that need its ID or
    // wrapper take them beforehand.
    DestroySingleObject(&behaviour);
}

class MonoBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both assemblies are needed: the engine one holds the MonoBehaviour base, and
        // MonoTests.dll holds the script classes the tests add.
        MakeMonoManager({"DivivUvozev.dll", "MonoTests.dll"});
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Produce<DelayedCallManager>());
        CallLog::Reset();
    }
    void TearDown() override { CallLog::Reset(); }

    Ruvov::GameObject* MakeGameObject(bool active = true) { return ::MakeGameObject("", active); }

    // As adding a component from a script does: made for its class, then
    // attached, which wakes it.
    template<class T> MonoBehaviour* Add(Ruvov::GameObject* gameObject, bool enabled = true)
    {
        auto* behaviour = Produce<MonoBehaviour>();
        behaviour->SetClass(ClassOf<T>());
        // Has to precede the attach below, which would otherwise run OnEnable at once.
        if (!enabled)
            behaviour->SetEnabled(false);
        if (gameObject)
            gameObject->AttachComponent(*behaviour);
        else
            behaviour->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return behaviour;
    }

    Calls Take()
    {
        // The swap leaves the log empty, so the next Take holds just the calls made since this
        // one.
        Calls taken;
        taken.swap(CallLog::calls);
        return taken;
    }
};
} // namespace

TEST_F(MonoBehaviourTest, AddedBehaviourAwakesAtOnceAndStartsBeforeItsFirstFrame)
{
    Add<Recorder>(MakeGameObject());
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable"}));
    RunScriptFrame();
    EXPECT_EQ(Take(), (Calls{"Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI"}));
    // Two fixed steps in one frame: FixedUpdate repeats while the others run once, and Start does
    // not come back.
    RunScriptFrame(2);
    EXPECT_EQ(Take(), (Calls{"FixedUpdate", "FixedUpdate", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(MonoBehaviourTest, StartRunsLazilyBeforeTheFirstUpdateWithoutAPass)
{
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    Take();
    // Called directly, with no frame pass to run Start first, so Update itself has to bring it;
    // the second call must not bring it again.
    behaviour->Update();
    behaviour->Update();
    EXPECT_EQ(Take(), (Calls{"Start", "Update", "Update"}));
}

TEST_F(MonoBehaviourTest, DisabledBehaviourAwakesButEnablesOnlyWhenSwitchedOn)
{
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject(), false);
    EXPECT_EQ(Take(), (Calls{"Awake"}));
    // Awake does not depend on the enabled flag, but the frame calls do, and Start waits along
    // with them.
    RunScriptFrame();
    EXPECT_EQ(Take(), Calls{});
    behaviour->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"OnEnable"}));
    RunScriptFrame();
    EXPECT_EQ(Take(), (Calls{"Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(MonoBehaviourTest, InactiveGameObjectDefersAwakeUntilActivated)
{
    Ruvov::GameObject* gameObject = MakeGameObject(false);
    Add<Recorder>(gameObject);
    RunScriptFrame();
    EXPECT_EQ(Take(), Calls{});
    gameObject->Activate();
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable"}));
    RunScriptFrame();
    EXPECT_EQ(Take().front(), "Start");
}

TEST_F(MonoBehaviourTest, StartRunsOnceAcrossDisableAndEnable)
{
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    RunScriptFrame();
    Take();
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    RunScriptFrame();
    EXPECT_EQ(Take(), (Calls{"OnDisable", "OnEnable", "FixedUpdate", "Update", "LateUpdate", "OnGUI"}));
}

TEST_F(MonoBehaviourTest, AwakeThatThrowsDisablesTheBehaviour)
{
    LogCapture console;
    // Set before Add, since Awake runs inside it. OnEnable does not come, yet OnDisable does, as
    // the failed Awake switches the behaviour off.
    CallLog::throwIn = "Awake";
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    EXPECT_EQ(Take(), (Calls{"Awake", "OnDisable"}));
    EXPECT_FALSE(behaviour->GetEnabled());
    EXPECT_EQ(console.CountOccurrences("Awake failed"), 1u);
    RunScriptFrame();
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(MonoBehaviourTest, ExceptionsInOtherCallsAreLoggedAndTheFrameGoesOn)
{
    LogCapture console;
    // The setting stays on for both frames, so Update throws twice and is logged twice, while
    // LateUpdate and OnGUI still follow each time.
    CallLog::throwIn = "Update";
    Add<Recorder>(MakeGameObject());
    RunScriptFrame();
    RunScriptFrame();
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI",
                             "FixedUpdate", "Update", "LateUpdate", "OnGUI"}));
    EXPECT_EQ(console.CountOccurrences("Update failed"), 2u);
}

TEST_F(MonoBehaviourTest, BehaviourDestroyedInsideACallbackSkipsTheRest)
{
    struct Case
    {
        std::string destroyIn;
        Calls expected;
    };
    // Each list is the normal call order cut after the named callback, with OnDisable and
    // OnDestroy put at the end. For Awake, OnEnable is skipped although OnDisable still runs.
    const Case cases[] = {
        {"Awake", {"Awake", "OnDisable", "OnDestroy"}},
        {"OnEnable", {"Awake", "OnEnable", "OnDisable", "OnDestroy"}},
        {"Start", {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}},
        {"FixedUpdate", {"Awake", "OnEnable", "Start", "FixedUpdate", "OnDisable", "OnDestroy"}},
        {"Update", {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "OnDisable", "OnDestroy"}},
        {"LateUpdate", {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"}},
        {"OnGUI",
         {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnGUI", "OnDisable", "OnDestroy"}},
    };
    for (const Case& c : cases)
    {
        CallLog::Reset();
        CallLog::onCall = [&](const std::string& name, MonoBehaviour& self) {
            if (name == c.destroyIn)
                DestroyNow(self);
        };
        // The returned pointer is dropped because in the Awake and OnEnable cases the behaviour is
        // already freed when Add returns.
        Add<Recorder>(MakeGameObject());
        RunScriptFrame();
        // A second frame shows that nothing still calls the freed behaviour.
        RunScriptFrame();
        EXPECT_EQ(Take(), c.expected) << c.destroyIn;
    }
}

TEST_F(MonoBehaviourTest, DestroyedFromItsOwnOnDisable)
{
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    Take();
    // DestroyNow deactivates the behaviour again from inside its own OnDisable; OnDisable must
    // still appear in the log just once.
    CallLog::onCall = [](const std::string& name, MonoBehaviour& self) {
        if (name == "OnDisable")
            DestroyNow(self);
    };
    // Read now, because SetEnabled below ends up freeing the behaviour.
    int id = behaviour->GetInstanceID();
    behaviour->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(MonoBehaviourTest, DestroyingAgainFromOnDestroyIsReportedAndIgnored)
{
    LogCapture console;
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    // WillDestroyComponent is entered a second time while the first call, from DestroyNow, is
    // still running OnDestroy; the inner call logs its message and brings no second OnDestroy.
    CallLog::onCall = [](const std::string& name, MonoBehaviour& self) {
        if (name == "OnDestroy")
            self.WillDestroyComponent();
    };
    DestroyNow(*behaviour);
    EXPECT_EQ(console.CountOccurrences("DestroyImmediate should not be called on the same game object when destroying a "
                            "MonoBehaviour"),
              1u);
    EXPECT_EQ(std::count(CallLog::calls.begin(), CallLog::calls.end(), "OnDestroy"), 1);
}

TEST_F(MonoBehaviourTest, MainRunsBeforeAStartCoroutine)
{
    Add<CoroutineStarter>(MakeGameObject());
    RunScriptFrame();
    RunScriptFrame();
    EXPECT_EQ(Take(), (Calls{"Main", "Start"}));
}

TEST_F(MonoBehaviourTest, ThrowingConstructorIsLoggedAndTheInstanceStays)
{
    LogCapture console;
    MonoBehaviour* behaviour = Add<ThrowingConstructor>(MakeGameObject());
    EXPECT_EQ(console.CountOccurrences("constructor failed"), 1u);
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    // The wrapper is tied to the behaviour even though its constructor threw, and Update still
    // runs in the frame below.
    EXPECT_EQ(ScriptingWrapperGetCachedPtr(behaviour->GetInstance()), behaviour);
    RunScriptFrame();
    EXPECT_EQ(Take(), (Calls{"Update"}));
}

TEST_F(MonoBehaviourTest, ScriptWhoseClassVanishedMakesNoInstanceAndSaysSo)
{
    LogCapture console;
    auto* script = Produce<MonoScript>();
    // The script names a class that MonoTests.dll does not hold, so the script object is there but
    // its class is not.
    script->Init(EngineString(), "Vanished", "MonoTests", "MonoTests.dll", false);
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    Ruvov::GameObject* gameObject = MakeGameObject();
    auto* behaviour = Produce<MonoBehaviour>();
    gameObject->AttachComponent(*behaviour);
    behaviour->SetScript(PPtr<MonoScript>(script));
    behaviour->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetScriptType(), kScriptTypeNoClass);
    EXPECT_EQ(console.CountOccurrences("The referenced script on this Behaviour is missing!"), 1u);
    behaviour->SetScript(PPtr<MonoScript>(script));
    EXPECT_EQ(console.CountOccurrences("The referenced script on this Behaviour is missing!"), 2u);
    RunScriptFrame();
    EXPECT_TRUE(CallLog::calls.empty());
}

TEST_F(MonoBehaviourTest, NonBehaviourAndAbstractClassesGetNoInstance)
{
    LogCapture console;
    MonoBehaviour* plain = Add<Plain>(MakeGameObject());
    EXPECT_EQ(plain->GetInstance(), nullptr);
    EXPECT_EQ(console.CountOccurrences("The class named 'MonoTests.Plain' is not derived from MonoBehaviour or ScriptableObject!"), 1u)
        << console.Text();
}

TEST_F(MonoBehaviourTest, ScriptableObjectAwakesAndEnablesWhenMadeAndDisablesWhenDestroyed)
{
    MonoBehaviour* asset = Add<RecordingAsset>(nullptr);
    EXPECT_EQ(Take(), (Calls{"Awake", "OnEnable"}));
    asset->SetName("Settings");
    EXPECT_STREQ(asset->GetName(), "Settings");
    // Called alone, without Deactivate: for an asset this one call brings both OnDisable and
    // OnDestroy.
    asset->WillDestroyComponent();
    EXPECT_EQ(Take(), (Calls{"OnDisable", "OnDestroy"}));
}

TEST_F(MonoBehaviourTest, GUIExitExceptionIsConsumedSilently)
{
    LogCapture console;
    // A real GUI pass: the GUI state raises the depth the GUI calls check.
    InitGUIManager();
    MonoBehaviour* behaviour = Add<ExitingGUI>(MakeGameObject());
    EXPECT_FALSE(behaviour->DispatchOnGUI(1, 0));
    EXPECT_EQ(Take(), (Calls{"OnGUI"}));
    EXPECT_EQ(console.Text(), "");
    CleanupGUIManager();
}

TEST_F(MonoBehaviourTest, InstanceIsTheWrapperAndReadsAsNullOnceDestroyed)
{
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    // This reference keeps the script object reachable after DestroyNow frees the behaviour, so
    // the last check sees IsNull turn true on the same object.
    Ref<System::Object> instance(behaviour->GetInstance());
    EXPECT_EQ(GetOrCreateScriptingWrapper(behaviour), instance.Get());
    EXPECT_EQ(ScriptingWrapperGetInstanceID(instance.Get()), behaviour->GetInstanceID());
    EXPECT_FALSE(instance.IsNull());
    DestroyNow(*behaviour);
    EXPECT_TRUE(instance.IsNull());
}

TEST_F(MonoBehaviourTest, BehavioursOfOneClassShareTheirCache)
{
    Ruvov::GameObject* gameObject = MakeGameObject();
    MonoBehaviour* a = Add<Recorder>(gameObject);
    MonoBehaviour* b = Add<Recorder>(gameObject);
    EXPECT_EQ(a->GetScriptCache(), b->GetScriptCache());
    // The key is built from the class, not from a behaviour, so it stays usable after both are
    // destroyed.
    std::string key = GetScriptClassKey(ClassOf<Recorder>());
    DestroyNow(*a);
    EXPECT_NE(GetMonoManager().FindScriptCache(HashScriptClassKey(key), key), nullptr);
    DestroyNow(*b);
    EXPECT_EQ(GetMonoManager().FindScriptCache(HashScriptClassKey(key), key), nullptr);
}

TEST_F(MonoBehaviourTest, AnimatedEnabledStateFollowsTheSampleMagnitude)
{
    IAnimationBinding* binding = GetAnimationBindingRegistry().Find(kMonoBehaviourCustomBindingType);
    ASSERT_NE(binding, nullptr);
    MonoBehaviour* behaviour = Add<Recorder>(MakeGameObject());
    BoundCurve bound;
    bound.targetObject = behaviour;
    struct Case
    {
        float value;
        bool enabled;
    };
    // The magnitude decides, with a threshold between 0.0005 and 0.002, so -0.5 enables and
    // -0.0005 disables. Starting from an enabled behaviour, each value flips the state, so a write
    // that did nothing would fail.
    for (Case c : {Case{0.0005f, false}, Case{0.002f, true}, Case{-0.0005f, false}, Case{-0.5f, true}, Case{0.0f, false}})
    {
        binding->WriteFloat(bound, c.value);
        EXPECT_EQ(behaviour->GetEnabled(), c.enabled) << c.value;
        EXPECT_EQ(binding->ReadFloat(bound), c.enabled ? 1.0f : 0.0f);
    }
    // The name is matched with its case, and the same name is refused when the second argument is
    // true.
    EXPECT_TRUE(binding->ResolveAttribute("m_Enabled", false, nullptr));
    EXPECT_FALSE(binding->ResolveAttribute("m_enabled", false, nullptr));
    EXPECT_FALSE(binding->ResolveAttribute("m_Enabled", true, nullptr));
    EXPECT_EQ(binding->ReadObjectReference(bound), 0);
}

TEST_F(MonoBehaviourTest, StoredFormIsBehaviourFieldsScriptAndNameAndReadingMakesTheInstance)
{
    auto* script = Produce<MonoScript>();
    script->Init(EngineString(), "Recorder", "MonoTests", "MonoTests.dll", false);
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto* behaviour = Produce<MonoBehaviour>();
    behaviour->SetScript(PPtr<MonoScript>(script));
    behaviour->SetName("Hi");

    // Each reference takes two ints, and the one-byte flag is padded to four: 8 bytes for the game
    // object, 4 for the flag and 8 for the script put the name at byte 20.
    Bytes expected;
    AppendInt(expected, 0);  // m_GameObject
    AppendInt(expected, 0);
    expected.insert(expected.end(), {1, 0, 0, 0});  // m_Enabled, aligned
    AppendInt(expected, script->GetInstanceID());  // m_Script
    AppendInt(expected, 0);
    AppendString(expected, "Hi");
    EXPECT_EQ(WriteBytes(*behaviour), expected);

    auto* read = Produce<MonoBehaviour>();
    // Reading alone makes the instance: neither SetClass nor an attach is called on this
    // behaviour.
    ReadBytes(*read, expected);
    EXPECT_EQ(read->GetScript().GetInstanceID(), script->GetInstanceID());
    EXPECT_EQ(read->GetClass(), ClassOf<Recorder>());
    ASSERT_NE(read->GetInstance(), nullptr);
    EXPECT_STREQ(read->GetName(), "Hi");
    EXPECT_EQ(read->GetScriptFullClassName(), "MonoTests.Recorder");
}
