// Engine messages by parameter kind, SendMessage's argument matching and
// the supported-message bits of a script.
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/MonoCalls/ContactConversion.h"
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/MonoCalls/Testing/MonoCallsTestSupport.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStrings.h"

using namespace MonoCallsTests;

namespace
{
// Gives the script a fresh Plain for a non-null contact and null otherwise. The contact is not
// read, so a test may pass the address of any variable.
ScriptingObjectRef PlainCollision(void* contact)
{
    return contact ? ScriptingObjectNew(ScriptRuntime::ClassOf<Plain>()) : nullptr;
}

class MessageCallTest : public MonoCallsTest
{
protected:
    void SetUp() override
    {
        MonoCallsTest::SetUp();
        gameObject = MakeGameObject("receiver");
        behaviour = Add<Stepper>(gameObject);
        // Discards whatever was traced while the behaviour was added, so each test starts from an
        // empty trace.
        Trace::Take();
    }
    void Send(const MessageIdentifier& message, MessageData data) { gameObject->SendMessageAny(message, data); }
    // True means that a receiver with the method was found, not that the method ran: argument
    // count mismatches return true as well.
    bool SendByName(const char* name, ScriptingObjectPtr argument)
    {
        return SendMessageToBehaviours(*gameObject, name, argument);
    }

    Ruvov::GameObject* gameObject = nullptr;
    MonoBehaviour* behaviour = nullptr;
};
} // namespace

TEST_F(MessageCallTest, EachParameterKindReachesTheScriptAsItsOwnType)
{
    Send(kOnApplicationPause, MessageData::Bool(true));
    Send(kOnLevelWasLoaded, MessageData::Int(3));
    Send(kOnJointBreak, MessageData::Float(2.5f));
    Send(kOnWillRenderObject, MessageData{});
    Ruvov::Component* collider = AddEngineComponent(*gameObject, 65);
    Send(kOnTriggerEnter, MessageData::Pointer(56, collider));
    // One Take covers all five sends, so this checks their order as well as how each value
    // arrived.
    EXPECT_EQ(Trace::Take(), (Calls{"pause:true", "level:3", "break:2.500000", "OnWillRenderObject", "trigger:collider"}));
}

TEST_F(MessageCallTest, ScriptObjectArgumentOfTheWrongClassIsRefused)
{
    ScriptingObjectRef plain = ScriptingObjectNew(ScriptRuntime::ClassOf<Plain>());
    Send(kOnControllerColliderHit, MessageData::ScriptObject(plain.Get()));
    EXPECT_EQ(Trace::Take(), (Calls{"hit:plain"}));
    ScriptingStringRef text = ScriptingStringNew("not a hit");
    // The receiving method expects a Plain. A String is refused before the call, so nothing is
    // traced and the log names both classes.
    Send(kOnControllerColliderHit, MessageData::ScriptObject(text.Get()));
    EXPECT_TRUE(Trace::Take().empty());
    EXPECT_EQ(ConsoleCount("OnControllerColliderHit couldn't be called because the expected parameter Plain doesn't match String."), 1u);
}

TEST_F(MessageCallTest, CollisionMessagesUseTheInstalledConversionAndMayStartCoroutines)
{
    SetCollisionConversion(&PlainCollision);
    int contact = 0;
    Send(kOnCollisionEnter, MessageData::Pointer(kCollisionParameter, &contact));
    // The conversion is installed globally, so it is removed as soon as the message has been sent
    // and does not carry over into other tests.
    SetCollisionConversion(nullptr);
    EXPECT_EQ(Trace::Take(), (Calls{"collision:object"}));
    // The message method returned an enumerator, and that was started as a coroutine on the
    // behaviour. Its second part runs in the next frame.
    EXPECT_NE(FirstCoroutine(*behaviour), nullptr);
    RunFrame();
    EXPECT_EQ(Trace::Take(), (Calls{"collision:resumed"}));
}

TEST_F(MessageCallTest, DisabledBehaviourGetsPhysicsMessagesButNotRenderOrAnimatorOnes)
{
    behaviour->SetEnabled(false);
    Ruvov::Component* collider = AddEngineComponent(*gameObject, 65);
    Send(kOnTriggerEnter, MessageData::Pointer(56, collider));
    // A null contact does not suppress the message: the method is called with a null argument and
    // traces "collision:null".
    Send(kOnCollisionEnter, MessageData::Pointer(kCollisionParameter, nullptr));
    Send(kOnWillRenderObject, MessageData{});
    Send(kOnAnimatorMove, MessageData{});
    EXPECT_EQ(Trace::Take(), (Calls{"trigger:collider", "collision:null"}));
}

TEST_F(MessageCallTest, SupportedMessageBitsFollowTheScriptsMethods)
{
    uint32_t expected = Ruvov::kHasCollisionEnterExit | Ruvov::kHasOnWillRenderObject | Ruvov::kHasOnAnimatorMove;
    // Compared for equality, so no further bits may be set. Stepper also receives pause, level,
    // joint-break and trigger messages, but they add nothing to this mask.
    EXPECT_EQ(CalculateScriptSupportedMessages(*behaviour), expected);
    MonoBehaviour* marked = Add<MarkedBehaviour>(gameObject);
    EXPECT_EQ(CalculateScriptSupportedMessages(*marked), 0u);
}

TEST_F(MessageCallTest, SendMessageConvertsNumbersAndDropsSurplusArguments)
{
    struct Case
    {
        const char* method;
        ScriptingObjectRef argument;
        const char* expected;
    };
    // The values tell truncation from other rounding: -2.75 becomes -2 where rounding down would
    // give -3, and 9.99 becomes 9 where rounding to nearest would give 10. The last case passes an
    // argument to a method without parameters, which is called with the argument dropped.
    Case cases[] = {
        {"TakeFloat", ScriptRuntime::Box(int32_t(3)), "float:3.000000"},
        {"TakeFloat", ScriptRuntime::Box(2.5), "float:2.500000"},
        {"TakeInt", ScriptRuntime::Box(-2.75f), "int:-2"},
        {"TakeInt", ScriptRuntime::Box(9.99), "int:9"},
        {"TakeInt", ScriptRuntime::Box(int32_t(7)), "int:7"},
        {"TakeString", ScriptingStringNew("hi"), "string:hi"},
        {"NoArgs", ScriptRuntime::Box(int32_t(1)), "noargs"},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(SendByName(c.method, c.argument.Get())) << c.method;
        EXPECT_EQ(Trace::Take(), (Calls{c.expected})) << c.method;
    }
}

TEST_F(MessageCallTest, SendMessageWithUnmatchedArgumentGoesThroughTheBinder)
{
    // The binder stand-in calls nothing; the direct call must not happen either.
    EXPECT_TRUE(SendByName("TakeInt", ScriptingStringNew("12").Get()));
    EXPECT_TRUE(Trace::Take().empty());
    // The text "12" is not turned into the number 12, and this is not logged as a count mismatch
    // either. The send still returns true because a method of that name was found.
    EXPECT_EQ(ConsoleCount("Failed to call function"), 0u);
}

TEST_F(MessageCallTest, SendMessageArgumentCountMismatchesLogAndCallNothing)
{
    // A null argument counts as no argument, so the log says "no parameters" where the method
    // needs one. Too few arguments are an error, whereas a surplus one is dropped.
    EXPECT_TRUE(SendByName("TakeInt", nullptr));
    EXPECT_EQ(ConsoleCount("Failed to call function TakeInt of class Stepper\nCalling function TakeInt with no parameters "
                           "but the function requires 1."),
              1u);
    EXPECT_TRUE(SendByName("TakeTwo", ScriptRuntime::Box(int32_t(1)).Get()));
    EXPECT_EQ(ConsoleCount("Failed to call function TakeTwo of class Stepper\nCalling function TakeTwo with 1 parameter "
                           "but the function requires 2."),
              1u);
    EXPECT_TRUE(Trace::Take().empty());
}

TEST_F(MessageCallTest, SendMessageReachesDisabledBehavioursButNotInactiveGameObjects)
{
    behaviour->SetEnabled(false);
    EXPECT_TRUE(SendByName("Ping", nullptr));
    EXPECT_FALSE(SendByName("Missing", nullptr));
    gameObject->SetActive(false);
    // False although Ping exists: an inactive GameObject has no receivers. The single "ping" below
    // therefore comes from the send made while only the behaviour was disabled.
    EXPECT_FALSE(SendByName("Ping", nullptr));
    EXPECT_EQ(Trace::Take(), (Calls{"ping"}));
}

TEST_F(MessageCallTest, SendMessageStopsWhenAReceiverDestroysTheGameObject)
{
    // A second receiver is needed to show that sending stops. The first Ping destroys the
    // GameObject, and without the stop a second "ping" would follow.
    Add<Stepper>(gameObject);
    Trace::onCall = [this](const std::string&) { DestroyObjectHighLevel(gameObject); };
    EXPECT_TRUE(SendByName("Ping", nullptr));
    Trace::onCall = nullptr;
    EXPECT_EQ(Trace::Take(), (Calls{"ping"}));
}

TEST_F(MessageCallTest, ThrowingReceiverIsLoggedAndTheNextOneStillRuns)
{
    Add<Stepper>(gameObject);
    int calls = 0;
    Trace::onCall = [&](const std::string&) {
        if (++calls == 1)
            ScriptRuntime::Raise<System::InvalidOperationException>("first receiver failed");
    };
    EXPECT_TRUE(SendByName("Ping", nullptr));
    // The callback captures the local `calls` by reference, so it must be removed before the test
    // returns.
    Trace::onCall = nullptr;
    // The first receiver's entry is there although its call threw, and the exception did not keep
    // the second from being called.
    EXPECT_EQ(Trace::Take(), (Calls{"ping", "ping"}));
    EXPECT_EQ(ConsoleCount("first receiver failed"), 1u);
}

TEST_F(MessageCallTest, CallMethodByNameCallsOnlyParameterlessMethods)
{
    EXPECT_TRUE(CallMethodByName(*behaviour, "Ping"));
    // False, and the method is not called. SendByName with a null argument returns true for this
    // same method and logs the mismatch.
    EXPECT_FALSE(CallMethodByName(*behaviour, "TakeInt"));
    EXPECT_FALSE(CallMethodByName(*behaviour, "Missing"));
    EXPECT_EQ(Trace::Take(), (Calls{"ping"}));
}

TEST_F(MessageCallTest, MessageArgumentIsDroppedForAMethodWithoutParameters)
{
    Add<MarkedBehaviour>(gameObject);
    Send(kOnApplicationFocus, MessageData::Bool(true));
    // The Stepper on the same GameObject gets the message too but traces nothing for it, so the
    // single entry comes from MarkedBehaviour.
    EXPECT_EQ(Trace::Take(), (Calls{"focus"}));
}

TEST_F(MessageCallTest, NullMethodNamesCallNothing)
{
    EXPECT_FALSE(SendByName(nullptr, nullptr));
    EXPECT_FALSE(CallMethodByName(*behaviour, nullptr));
    EXPECT_EQ(GetComponentByName(*gameObject, nullptr), nullptr);
    EXPECT_TRUE(Trace::Take().empty());
}

TEST_F(MessageCallTest, GameObjectMaskCarriesTheScriptsMessageBits)
{
    gameObject->RefreshSupportedMessages();
    uint32_t expected = Ruvov::kHasCollisionEnterExit | Ruvov::kHasOnWillRenderObject | Ruvov::kHasOnAnimatorMove;
    // Masked with `expected` because the GameObject's mask may hold bits from other sources. The
    // test requires the script's three bits and ignores the rest.
    EXPECT_EQ(gameObject->GetSupportedMessages() & expected, expected);
}
