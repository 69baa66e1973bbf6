// Creating ScriptableObjects, Destroy with and without delay, finding
// objects of a type and delayed invocation by name.
#include <cmath>
#include <limits>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/MonoCalls/DestroyFromScripting.h"
#include "Runtime/MonoCalls/FindObjectsOfType.h"
#include "Runtime/MonoCalls/InvokeDelayed.h"
#include "Runtime/MonoCalls/ScriptableObjectCreation.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

using namespace MonoCallsTests;
using ScriptRuntime::ClassOf;

namespace
{
using ScriptObjectTest = MonoCallsTest;
} // namespace

// The counts are exact, so each refusal has to log its message once and only once. Each step
// removes the cause of the refusal before it: first no script has the name, then a script exists
// but its class has the wrong base, then both conditions hold.
TEST_F(ScriptObjectTest, ScriptableObjectByNameReportsEachRefusal)
{
    EXPECT_EQ(CreateScriptableObjectByName("Nowhere"), nullptr);
    EXPECT_EQ(ConsoleCount("Instance of Nowhere couldn't be created because there is no script with that name."), 1u);
    // With a script registered the name lookup succeeds, so the null that follows can only come
    // from the base class check.
    CreateMonoScriptForClass(ClassOf<Stepper>());
    EXPECT_EQ(CreateScriptableObjectByName("Stepper"), nullptr);
    EXPECT_EQ(ConsoleCount("Instance of Stepper couldn't be created. The the script class needs to derive from "
                           "ScriptableObject."),
              1u);
    CreateMonoScriptForClass(ClassOf<UserAsset>());
    ScriptingObjectPtr asset = CreateScriptableObjectByName("UserAsset");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(asset), ClassOf<UserAsset>());
    // A cached pointer shows that the script object was given its native half, not just allocated.
    EXPECT_NE(ScriptingWrapperGetCachedPtr(asset), nullptr);
}

TEST_F(ScriptObjectTest, ScriptableObjectFromTypeAndFromAConstructedInstance)
{
    // A null type is answered with null and must not raise.
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr), nullptr);
    ScriptingObjectPtr made = CreateScriptableObjectFromType(SystemTypeOf<UserAsset>());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<MonoBehaviour*>(ScriptingWrapperGetCachedPtr(made))->GetScriptType(), kScriptTypeScriptableObject);

    // MakeRef builds the script object without the creation call, so it starts with no native
    // half. The next call supplies one and logs the warning, and the nonzero instance ID below
    // proves that the object is usable in spite of it.
    Ref<UserAsset> constructed = MakeRef<UserAsset>();
    CreateScriptableObjectForInstance(constructed.Get());
    EXPECT_EQ(ConsoleCount("MonoCallsTests.UserAsset must be instantiated using the ScriptableObject.CreateInstance "
                           "method instead of new UserAsset."),
              1u);
    EXPECT_NE(ScriptingWrapperGetInstanceID(constructed.Get()), 0);
    // Already an engine object: nothing more.
    CreateScriptableObjectForInstance(constructed.Get());
    // This shorter text is found inside the full message, so a count of 1 covers both calls: the
    // second one logged nothing.
    EXPECT_EQ(ConsoleCount("must be instantiated"), 1u);
}

// Builds a chain of three levels to show where disabling stops. With a zero delay the behaviours
// of the parent and its child are switched off inside the call, the grandchild's stays on, and the
// objects themselves survive until the next frame has run.
TEST_F(ScriptObjectTest, DestroyNowDisablesTheObjectAndItsDirectChildrenOnly)
{
    Ruvov::GameObject* parent = MakeGameObject("parent");
    Ruvov::GameObject* child = MakeGameObject("child");
    Ruvov::GameObject* grandchild = MakeGameObject("grandchild");
    SetParent(*child, *parent);
    SetParent(*grandchild, *child);
    MonoBehaviour* onParent = Add<Stepper>(parent);
    MonoBehaviour* onChild = Add<Stepper>(child);
    MonoBehaviour* onGrandchild = Add<Stepper>(grandchild);
    // The ID is taken first because the pointer may not be used once the frame has deleted the
    // object; looking the ID up is how its absence is checked.
    int id = parent->GetInstanceID();

    DestroyObjectFromScripting(parent, 0.0f);
    EXPECT_FALSE(onParent->GetEnabled());
    EXPECT_FALSE(onChild->GetEnabled());
    EXPECT_TRUE(onGrandchild->GetEnabled());
    EXPECT_NE(Object::IDToPointer(id), nullptr);
    RunFrame();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(ScriptObjectTest, DestroyLaterKeepsBehavioursEnabledUntilDue)
{
    Ruvov::GameObject* gameObject = MakeGameObject();
    MonoBehaviour* behaviour = Add<Stepper>(gameObject);
    int id = behaviour->GetInstanceID();
    DestroyObjectFromScripting(behaviour, 2.0f);
    RunFrame(1.0);
    ASSERT_NE(Object::IDToPointer(id), nullptr);
    EXPECT_TRUE(behaviour->GetEnabled());
    RunFrame(1.5);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // Destroying null has to return quietly; there is no result to compare.
    DestroyObjectFromScripting(nullptr, 0.0f);
}

// Creation order is older, disabled, hidden, late, and results come back in reverse. The scene
// search drops hidden because its game object is inactive, yet keeps disabled: a switched off
// component on an active object still counts.
TEST_F(ScriptObjectTest, FindObjectsOfTypeSkipsInactiveInSceneModeAndListsNewestFirst)
{
    Ruvov::GameObject* active = MakeGameObject("active");
    Ruvov::GameObject* inactive = MakeGameObject("inactive", false);
    MonoBehaviour* older = Add<Stepper>(active);
    MonoBehaviour* disabled = Add<Stepper>(active, false);
    MonoBehaviour* hidden = Add<Stepper>(inactive);
    MonoBehaviour* late = Add<LateStepper>(active);

    ScriptingArrayRef scene = FindAllObjectsOfType(SystemTypeOf<Stepper>(), kFindActiveSceneObjects);
    EXPECT_EQ(Elements(scene.Get()), (std::vector<ScriptingObjectPtr>{late->GetInstance(), disabled->GetInstance(),
                                                                     older->GetInstance()}));
    // Searching everything gives late, hidden, disabled, older, so hidden sits at index 1.
    ScriptingArrayRef all = FindAllObjectsOfType(SystemTypeOf<Stepper>(), kFindAllObjects);
    EXPECT_EQ(Elements(all.Get()).size(), 4u);
    EXPECT_EQ(Elements(all.Get())[1], hidden->GetInstance());
    // Late was also found as a Stepper, so a search takes in derived classes. Asking for the
    // derived class leaves out the plain Steppers, and the array returned has the requested class
    // as its element type.
    ScriptingArrayRef narrowed = FindAllObjectsOfType(SystemTypeOf<LateStepper>(), kFindActiveSceneObjects);
    EXPECT_EQ(Elements(narrowed.Get()), (std::vector<ScriptingObjectPtr>{late->GetInstance()}));
    EXPECT_EQ(ScriptingObjectGetClass(narrowed.Get()), ScriptingArrayClassGet(ClassOf<LateStepper>(), 1));
}

// Separates two kinds of empty answer: a refused type gives a null array and a console message,
// while a valid type without instances gives a real array of length 0.
TEST_F(ScriptObjectTest, FindObjectsOfTypeRefusesTypesOutsideTheEngineObjects)
{
    EXPECT_EQ(FindAllObjectsOfType(SystemTypeOf<Plain>(), kFindActiveSceneObjects).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("FindAllObjectsOfType: The type has to be derived from DivivUvozev.Object. Type is Plain."), 1u);
    EXPECT_EQ(FindAllObjectsOfType(nullptr, kFindActiveSceneObjects).Get(), nullptr);
    EXPECT_EQ(ConsoleCount("FindAllObjectsOfType: Invalid Type"), 1u);
    ScriptingArrayRef none = FindAllObjectsOfType(SystemTypeOf<MarkedBehaviour>(), kFindAllObjects);
    ASSERT_NE(none.Get(), nullptr);
    EXPECT_EQ(GetScriptingArrayLength(none.Get()), 0u);
}

// Walks the limit of the repeat rate. Zero means a single run, the limit 0.00001 itself is
// refused, 0.00002 just above it repeats, and negative and NaN rates raise. A runsInThreeFrames of
// 3 is checked as a minimum, the other values exactly.
TEST_F(ScriptObjectTest, InvokeRepeatRateBoundaries)
{
    struct Case
    {
        float rate;
        bool raises;
        int runsInThreeFrames;
    };
    const Case cases[] = {
        {0.0f, false, 1},
        {0.00001f, true, 0},
        {0.00002f, false, 3},
        {-1.0f, true, 0},
        {std::numeric_limits<float>::quiet_NaN(), true, 0},
    };
    Ruvov::GameObject* gameObject = MakeGameObject();
    for (const Case& c : cases)
    {
        MonoBehaviour* behaviour = Add<Stepper>(gameObject);
        // Empties the trace so that the runs counted later belong to this case alone.
        Trace::Take();
        bool raised = false;
        try
        {
            InvokeDelayed(*behaviour, "Ping", 0.0f, c.rate);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            // The whole text is compared, so an exception with another message leaves raised false
            // and fails the cases that expect one.
            raised = e.GetException()->Message()->ToUTF8() == "Invoke repeat rate has to be larger than 0.00001F)";
        }
        EXPECT_EQ(raised, c.raises) << c.rate;
        if (raised)
        {
            // The rate has to be checked before anything is queued, or a refused call would stay
            // behind in the manager.
            EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0) << c.rate;
        }
        for (int frame = 0; frame < 3; ++frame)
            RunFrame(0.1, 0);
        // A fast repeat runs in both after-Update passes of a frame, at least once per frame.
        size_t runs = Trace::Take().size();
        if (c.runsInThreeFrames == 3)
        {
            EXPECT_GE(runs, 3u) << c.rate;
        }
        else
        {
            EXPECT_EQ(runs, size_t(c.runsInThreeFrames)) << c.rate;
        }
        // The 0.00002 repeat would otherwise stay queued and break the next case, which expects a
        // call count of 0 after its refusal.
        CancelInvokeAll(*behaviour);
    }
}

// Ping and NoArgs are both due at 1.0 and the frame advances 1.5, so a Ping that had survived its
// cancel would show up in the trace next to noargs.
TEST_F(ScriptObjectTest, CancelInvokeOfOneNameLeavesOtherInvokesAndCoroutines)
{
    MonoBehaviour* behaviour = Add<Stepper>(MakeGameObject());
    StartCoroutineByName(*behaviour, "Forever", nullptr);
    InvokeDelayed(*behaviour, "Ping", 1.0f, 0.0f);
    InvokeDelayed(*behaviour, "NoArgs", 1.0f, 0.0f);
    EXPECT_TRUE(IsInvoking(*behaviour, "Ping"));
    CancelInvoke(*behaviour, "Ping");
    EXPECT_FALSE(IsInvoking(*behaviour, "Ping"));
    EXPECT_TRUE(IsInvoking(*behaviour, "NoArgs"));
    RunFrame(1.5);
    EXPECT_EQ(Trace::Take(), (Calls{"noargs"}));
    EXPECT_FALSE(IsInvoking(*behaviour, "NoArgs"));
    // The coroutine has moved on to its second step, so cancelling by name did not stop it.
    // CancelInvokeAll below must spare it as well.
    EXPECT_EQ(Stepper::foreverSteps, 2);
    CancelInvokeAll(*behaviour);
    EXPECT_NE(FirstCoroutine(*behaviour), nullptr);
}

// The call is due at once, but its behaviour is destroyed before the frame that would run it. The
// frame must neither call Ping nor leave an entry in the manager.
TEST_F(ScriptObjectTest, InvokeOnADestroyedBehaviourOnlyFreesTheName)
{
    Ruvov::GameObject* gameObject = MakeGameObject();
    MonoBehaviour* behaviour = Add<Stepper>(gameObject);
    InvokeDelayed(*behaviour, "Ping", 0.0f, 0.0f);
    DestroyObjectImmediateFromScripting(behaviour, false);
    RunFrame();
    EXPECT_TRUE(Trace::Take().empty());
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0);
}

// Ordered comparisons with NaN are false, so a NaN due time could not be sorted among other calls.
// Ping must therefore run in the first frame of 0.1, while NoArgs, due at 0.5, waits until the
// clock reaches 0.6.
TEST_F(ScriptObjectTest, NotANumberDelaysCountAsZero)
{
    Ruvov::GameObject* gameObject = MakeGameObject();
    MonoBehaviour* behaviour = Add<Stepper>(gameObject);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    InvokeDelayed(*behaviour, "Ping", nan, 0.0f);
    InvokeDelayed(*behaviour, "NoArgs", 0.5f, 0.0f);
    RunFrame(0.1, 0);
    EXPECT_EQ(Trace::Take(), (Calls{"ping"}));
    RunFrame(0.5, 0);
    EXPECT_EQ(Trace::Take(), (Calls{"noargs"}));

    int id = gameObject->GetInstanceID();
    // A NaN delay follows the path of a zero delay: the behaviour is disabled inside the call and
    // the object is gone after one frame.
    DestroyObjectFromScripting(gameObject, nan);
    EXPECT_FALSE(behaviour->GetEnabled());
    RunFrame();
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
