// The binding frame: registration, resolution by lookup string, the
// self-test, and conversions between wrappers and engine objects.
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using FrameTest = BindingsTest;

// The three natives add 1, 2 and 3, so the result of a call with 1 tells which of them ran: 2, 3
// or 4.
int BareNative(int value) { return value + 1; }
int FullNative(int value) { return value + 2; }
int Replacement(int value) { return value + 3; }

TEST_F(FrameTest, EveryLookupStringOfTheScriptSideResolvesWithItsSignature)
{
    // Returns one text per failing lookup string; the list is printed so that a failure names the
    // calls at fault.
    std::vector<std::string> failures = CheckAllInternalCalls();
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(FrameTest, LookupTriesTheWholeStringThenTheNameBeforeTheParameterList)
{
    RegisterInternalCall("FrameTests.Calls::Bare", &BareNative);
    RegisterInternalCall("FrameTests.Calls::Full(System.Int32)", &FullNative);
    // A decoy under the bare name. If the lookup tried the name first, full(1) would give 2
    // instead of 3.
    RegisterInternalCall("FrameTests.Calls::Full", &BareNative);
    // No entry has this whole string, so the lookup drops the parameter list and finds the bare
    // name.
    S::InternalCall<int(int)> bare{"FrameTests.Calls::Bare(System.Int32)"};
    S::InternalCall<int(int)> full{"FrameTests.Calls::Full(System.Int32)"};
    EXPECT_EQ(bare(1), 2);
    EXPECT_EQ(full(1), 3);
}

TEST_F(FrameTest, ALaterRegistrationOfANameReplacesTheEarlier)
{
    RegisterInternalCall("FrameTests.Calls::Replaced", &BareNative);
    RegisterInternalCall("FrameTests.Calls::Replaced", &Replacement);
    S::InternalCall<int(int)> call{"FrameTests.Calls::Replaced(System.Int32)"};
    // The result 1 + 3 = 4 comes from the second registration; the first would give 2.
    EXPECT_EQ(call(1), 4);
}

TEST_F(FrameTest, AnUnresolvableSlotRaisesMissingMethodNamingItAndNeverCalls)
{
    RegisterInternalCall("FrameTests.Calls::Typed", &BareNative);
    S::InternalCall<int(int)> missing{"FrameTests.Calls::Missing(System.Int32)"};
    // The name resolves, but to an int(int) function, while this slot calls float(float). Calling
    // through the wrong type would be undefined behaviour, so the mismatch must raise just like an
    // unknown name.
    S::InternalCall<float(float)> mistyped{"FrameTests.Calls::Typed(System.Single)"};
    EXPECT_EQ(Raised([&] { missing(1); }),
              "System.MissingMethodException: Internal call FrameTests.Calls::Missing(System.Int32) is not registered");
    std::string wrongType = Raised([&] { mistyped(1.0f); });
    EXPECT_NE(wrongType.find("System.MissingMethodException: Internal call FrameTests.Calls::Typed(System.Single) is registered as"),
              std::string::npos);
    // Check reports the same problem as text without raising, and gives an empty string for a slot
    // that resolves.
    EXPECT_NE(missing.Check().find("not registered"), std::string::npos);
    // The parameter list in the string is not compared with the signature: "Typed()" falls back to
    // the name, and the C++ type int(int) matches.
    EXPECT_TRUE(S::InternalCall<int(int)>{"FrameTests.Calls::Typed()"}.Check().empty());
}

TEST_F(FrameTest, AStrictConverterRaisesTheEmptyNullReferenceForNullUnconnectedAndDestroyedWrappers)
{
    Ref<S::GameObject> destroyed = NewGameObject("gone");
    S::Object::DestroyImmediate(destroyed);
    // A wrapper made directly, without the script constructor, has no engine object behind it.
    Ref<S::GameObject> unconnected = MakeRef<S::GameObject>();
    // Both wrappers are valid C++ objects, so reading the layer fails in the binding's converter
    // and not on a null pointer. Nothing follows the colon because the exception's message is
    // empty.
    for (S::GameObject* wrapper : {destroyed.Get(), unconnected.Get()})
        EXPECT_EQ(Raised([&] { wrapper->layer(); }), "System.NullReferenceException: ");
    EXPECT_EQ(Raised([] { ScriptingObjectToChecked<Object>(nullptr); }), "System.NullReferenceException: ");
}

TEST_F(FrameTest, PlainConvertersMeanNoneForNullDestroyedAndWrongClassWrappers)
{
    Ref<S::GameObject> live = NewGameObject("live");
    Ref<S::GameObject> destroyed = NewGameObject("gone");
    S::Object::DestroyImmediate(destroyed);
    EXPECT_EQ(ScriptingObjectTo<Object>(nullptr), nullptr);
    EXPECT_EQ(ScriptingObjectTo<Object>(destroyed.Get()), nullptr);
    EXPECT_EQ(ScriptingObjectTo<Ruvov::GameObject>(live.Get()), &Engine(live));
    // Found by instance ID only: the class is tested.
    Ref<S::GameObject> byID = MakeRef<S::GameObject>();
    // Only the ID is filled in, so the engine object must be found through it. The class is then
    // tested, which is why asking for a Behaviour gives null although the ID is live.
    byID->m_RuvovRuntimeReferenceData.instanceID = live->GetInstanceID();
    EXPECT_EQ(ScriptingObjectTo<Ruvov::GameObject>(byID.Get()), &Engine(live));
    EXPECT_EQ(ScriptingObjectTo<Behaviour>(byID.Get()), nullptr);
    // The conversion to a PPtr copies the ID without looking the object up, so a destroyed object
    // keeps its ID and null becomes 0.
    EXPECT_EQ(PPtrFromScriptingObject(destroyed.Get()).GetInstanceID(), destroyed->GetInstanceID());
    EXPECT_EQ(PPtrFromScriptingObject(nullptr).GetInstanceID(), 0);
}

TEST_F(FrameTest, ADestroyedWrapperComparesNullButKeepsItsInstanceID)
{
    Ref<S::GameObject> gameObject = NewGameObject("player");
    // Read while the object is alive, to compare with what the wrapper answers after destruction.
    int id = gameObject->GetInstanceID();
    Ref<S::GameObject> same = gameObject;
    EXPECT_TRUE(gameObject == same);
    EXPECT_TRUE(bool(gameObject));
    S::Object::DestroyImmediate(gameObject);
    // The reference still holds the wrapper, so this tests the overloaded comparison, which counts
    // a destroyed object as null. The calls below may therefore still go through the wrapper.
    EXPECT_TRUE(gameObject == nullptr);
    EXPECT_FALSE(bool(gameObject));
    EXPECT_EQ(gameObject->GetInstanceID(), id);
    EXPECT_EQ(gameObject->GetHashCode(), id);
    EXPECT_TRUE(S::Object::CompareBaseObjects(gameObject, nullptr));
    EXPECT_TRUE(gameObject->Equals(nullptr));
}

TEST_F(FrameTest, AnEngineObjectWithoutAScriptClassGetsTheNearestBaseWrapperOnce)
{
    Ref<S::GameObject> gameObject = NewGameObject("camera");
    Ref<S::Component> sub = AddEngineComponent(gameObject, kSubCameraClassID);
    ASSERT_TRUE(sub.Get());
    // The class has no script counterpart, so the wrapper is of its nearest base that has one,
    // Camera.
    EXPECT_STREQ(sub->GetClass()->name.c_str(), "Camera");
    // A later lookup must give back the same wrapper and not create a second one for the same
    // component.
    EXPECT_EQ(gameObject->GetComponent<S::Behaviour>().Get(), sub.Get());
    EXPECT_EQ(gameObject->GetComponent<S::Camera>().Get(), nullptr);  // Camera matches its own class only
}

TEST_F(FrameTest, ANullStringArgumentReachesTheEngineAsTheEmptyName)
{
    Ref<S::GameObject> gameObject = NewGameObject("named");
    // Null must not raise here, unlike a null object passed to a strict converter.
    gameObject->set_name(nullptr);
    EXPECT_EQ(gameObject->name()->ToUTF8(), "");
}
} // namespace BindingsTests
