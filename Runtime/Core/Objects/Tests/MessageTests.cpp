/*
 * Checks how messages get their numbers, how callbacks of several classes are combined in one
 * handler, and how a message then reaches a callback. Numbering comes first, because the
 * forwarders use each messageID as their key. MakeForwarders builds one forwarder per class ID,
 * and Initialize turns that vector into the lookup that HasMessageCallback, HandleMessage and
 * WillHandleMessage read. The callbacks write what they got into the globals gReceived and
 * gCanHandleData, so a test must look at them before it sends the next message.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Base/Testing/LogCapture.h"

namespace
{
// Numbered once on first use and kept for the rest of the process. Tests that go on to call
// Initialize copy the returned object, so the forwarders of one test do not show up in another.
MessageHandler& NumberedHandler()
{
    static MessageHandler* handler = [] {
        auto* h = new MessageHandler;
        h->InitializeMessageIdentifiers();
        return h;
    }();
    return *handler;
}

struct Received
{
    Object* receiver = nullptr;
    int index = -1;
    MessageData data;
    const char* by = nullptr;
};
Received gReceived;

void BaseHandler(Object* r, int i, MessageData& d) { gReceived = {r, i, d, "base"}; }
void DerivedHandler(Object* r, int i, MessageData& d) { gReceived = {r, i, d, "derived"}; }
void ScriptHandler(Object* r, int i, MessageData& d) { gReceived = {r, i, d, "script"}; }

MessageData gCanHandleData;
int gCanHandleCalls = 0;
bool CanHandle(Object*, int, MessageData& d)
{
    ++gCanHandleCalls;
    gCanHandleData = d;
    return true;
}

// Classes used by these tests (IDs from the table; no objects needed).
constexpr int kBase = 4, kDerived = 224, kScript = 114, kBystander = 20;

// Class IDs index the vector, so it has kMaxClassID slots, of which four are filled. kBase handles
// two messages, kDerived replaces one of them, kScript has only a general handler, and kBystander
// holds one correct registration that mistakes in other classes must not disturb.
std::vector<MessageForwarder> MakeForwarders()
{
    std::vector<MessageForwarder> forwarders(kMaxClassID);
    forwarders[kBase].RegisterMessageCallback(kOnTransformChanged.messageID, &BaseHandler, kIntParameter);
    forwarders[kBase].RegisterMessageCallback(kOnTransformParentChanged.messageID, &BaseHandler, kNoParameter);
    forwarders[kDerived].RegisterMessageCallback(kOnTransformParentChanged.messageID, &DerivedHandler, kNoParameter);
    // Comes after kDerived's own registration and fills only what is still free:
    // kOnTransformChanged is taken over with BaseHandler, while kOnTransformParentChanged keeps
    // DerivedHandler.
    forwarders[kDerived].AddBaseMessages(forwarders[kBase]);
    forwarders[kScript].SetGeneralMessageHandler(&ScriptHandler, &CanHandle);
    forwarders[kBystander].RegisterMessageCallback(kOnCollisionEnter.messageID, &BaseHandler, kCollisionParameter);
    return forwarders;
}
} // namespace

// Numbers follow a byte by byte comparison of the names, with a shorter name ahead of a longer one
// that starts with it. OnCollisionEnter is 12, OnCollisionEnter2D 13 and OnCollisionExit 14,
// because 'n' sorts before 'x' and the end of a name sorts before '2'.
TEST(Messages, BuiltinsAreNumberedInBytewiseNameOrder)
{
    MessageHandler& handler = NumberedHandler();
    struct Case
    {
        const char* name;
        int index;
    };
    const Case cases[] = {
        {"OnTriggerEnter", 50},
        {"OnTriggerExit", 52},
        {"OnTriggerStay", 54},
        {"OnCollisionEnter", 12},
        {"OnCollisionExit", 14},
        {"OnCollisionStay", 16},
        {"OnCollisionEnter2D", 13},
        {"OnCollisionExit2D", 15},
        {"OnCollisionStay2D", 17},
        {"OnTriggerEnter2D", 51},
        {"OnTriggerExit2D", 53},
        {"OnTriggerStay2D", 55},
        {"OnJointBreak", 33},
        {"OnTransformChanged", 47},
        {"OnBeforeTransformParentChanged", 9},
        {"OnTransformParentChanged", 49},
        {"OnTransformChildrenChanged", 48},
        {"OnParticleCollision", 37},
        {"OnDidModifyMeshValidity", 26},
        {"OnDidModifyMeshDelete", 25},
        {"OnDidModifyMeshBounds", 24},
        {"OnDidModifyMesh", 23},
        {"OnLayersChanged", 34},
        {"OnDestroyedComponent", -1},
        {"OnDidAddComponent", 20},
        {"OnBecameVisible", 8},
        {"OnBecameInvisible", 7},
        {"OnWillRenderObject", 56},
        {"OnPreCull", 41},
        {"OnPostRender", 40},
        {"OnPreRender", 42},
        {"OnControllerColliderHit", 19},
        {"OnAnimatorMove", 2},
        {"OnAnimatorMoveBuiltin", 3},
        {"OnAnimatorIK", 1},
        {"ForceRecreateCollider", 0},
        {"RecreateRigidBodyDependencies2D", 57},
        {"OnServerInitialized", 45},
        {"OnPlayerConnected", 38},
        {"OnConnectedToServer", 18},
        {"OnPlayerDisconnected", 39},
        {"OnDisconnectedFromServer", 30},
        {"OnFailedToConnect", 31},
        {"OnFailedToConnectToMasterServer", 32},
        {"OnDisconnectedFromMasterServer", 29},
        {"OnMasterServerEvent", 36},
        {"OnLevelWasLoaded", 35},
        {"OnApplicationPause", 5},
        {"OnApplicationFocus", 4},
        {"OnApplicationQuit", 6},
        {"OnTerrainChanged", 46},
        {"SetLightmapIndex", 58},
        {"ShiftLightmapIndex", 59},
        {"OnDidModifyAnimatorController", 21},
        {"OnDidModifyMotion", 27},
        {"OnDidVelocityChange", 28},
        {"OnDidModifyAvatar", 22},
        {"OnRectTransformRemoved", 44},
        {"OnRectTransformDimensionsChange", 43},
        {"OnCanvasGroupChanged", 10},
        {"OnCanvasHierarchyChanged", 11},
    };
    // Of the 61 entries, 60 take the numbers 0 to 59 and OnDestroyedComponent has none, shown as
    // -1. A new built-in fails here until it gets a row.
    ASSERT_EQ(std::size(cases), size_t(kBuiltinMessageCount));
    for (const Case& c : cases)
    {
        EXPECT_EQ(handler.MessageNameToIndex(c.name), c.index) << c.name;
        if (c.index >= 0)
        {
            EXPECT_STREQ(handler.MessageIDToName(c.index), c.name);
        }
        int found = 0;
        for (int place = 0; place < kBuiltinMessageCount; ++place)
            if (std::string(kBuiltinMessages[place].name) == c.name)
            {
                // For a numbered message, its place in kBuiltinMessages must equal its number; for
                // the unnumbered one the comparison holds by itself. As the other 60 fill places 0
                // to 59, the unnumbered entry has to sit last.
                EXPECT_EQ(c.index < 0 ? c.index : place, c.index) << c.name;
                ++found;
            }
        EXPECT_EQ(found, 1) << c.name;
    }
    EXPECT_EQ(kOnTriggerEnter.messageID, 50);
    EXPECT_EQ(kShiftLightmapIndex.messageID, 59);
    EXPECT_EQ(kForceRecreateCollider.messageID, 0);
    EXPECT_EQ(kOnDestroyedComponent.messageID, -1);
    EXPECT_EQ(handler.MessageIDToParameter(kOnCollisionEnter.messageID), kCollisionParameter);
    MessageIdentifier copy = handler.MessageIDToMessageIdentifier(kOnServerInitialized.messageID);
    EXPECT_STREQ(copy.scriptParamName, "NetworkPlayer");
    EXPECT_EQ(copy.options, 1);
    EXPECT_EQ(copy.messageID, 45);
}

// One name may be registered several times, and the definitions then share one number. A later one
// that differs is logged, and the parameter type of the first stays in force.
TEST(Messages, ConflictingDefinitionsAreReportedAndTheFirstIsKept)
{
    // Names after every built-in so the built-in numbering stays as it is.
    static MessageIdentifier first("~TestConflict", MessageIdentifier::kSendToScripts, kIntParameter);
    static MessageIdentifier otherParameter("~TestConflict", MessageIdentifier::kSendToScripts, kFloatParameter);
    // Same parameter type as the first, but another script-side parameter name, which counts as a
    // parameter conflict too. With the float definition above, that makes the two reports expected
    // below.
    static MessageIdentifier otherScriptName("~TestConflict", MessageIdentifier::kSendToScripts, kIntParameter, "Other");
    static MessageIdentifier otherOptions("~TestConflict", 0, kIntParameter);
    LogCapture log;
    MessageHandler handler;
    handler.InitializeMessageIdentifiers();
    EXPECT_EQ(log.CountContaining("There are conflicting definitions of the message: ~TestConflict. The parameter of "
                                  "one message has to be the same across all definitions of that message."),
              2u);
    EXPECT_EQ(log.CountContaining("There are conflicting options of the message: ~TestConflict"), 1u);
    int index = handler.MessageNameToIndex("~TestConflict");
    // The built-ins use 0 to 59, and '~' sorts after the letters, so this name gets 60 or higher.
    ASSERT_GE(index, kBuiltinMessageCount - 1);
    EXPECT_EQ(handler.MessageIDToParameter(index), kIntParameter);
    EXPECT_EQ(first.messageID, index);
    EXPECT_EQ(otherOptions.messageID, index);
    EXPECT_EQ(handler.MessageNameToIndex("ForceRecreateCollider"), 0);
}

TEST(Messages, RunTimeRegistrationsAreNumberedAfterTheBuiltins)
{
    // Sorts before every built-in name, yet the built-ins keep their numbers.
    static MessageIdentifier early("AAATestEarly", MessageIdentifier::kSendToScripts);
    static MessageIdentifier sameAsBuiltin("OnTriggerEnter", MessageIdentifier::kSendToScripts, 56);
    // kDontNumber leaves messageID at -1 and keeps the name out of the lookup.
    static MessageIdentifier unnumbered("AAATestUnnumbered", MessageIdentifier::kDontNumber);
    LogCapture log;
    MessageHandler handler;
    handler.InitializeMessageIdentifiers();
    EXPECT_EQ(log.CountContaining("message: OnTriggerEnter"), 0u);
    EXPECT_EQ(log.CountContaining("message: AAATest"), 0u);
    EXPECT_EQ(handler.MessageNameToIndex("ForceRecreateCollider"), 0);
    EXPECT_EQ(sameAsBuiltin.messageID, kOnTriggerEnter.messageID);
    // Bytewise order alone would give this name 0. Numbering the built-ins first keeps their
    // numbers the same whatever else is registered.
    EXPECT_GE(early.messageID, kNumberedBuiltinMessageCount);
    EXPECT_LT(early.messageID, handler.GetMessageCount());
    EXPECT_STREQ(handler.MessageIDToName(early.messageID), "AAATestEarly");
    EXPECT_EQ(unnumbered.messageID, -1);
    EXPECT_EQ(handler.MessageNameToIndex("AAATestUnnumbered"), -1);
}

TEST(Messages, ClassesInheritHandlersAndOwnOnesOverride)
{
    MessageHandler handler = NumberedHandler();
    handler.Initialize(MakeForwarders());
    int changed = kOnTransformChanged.messageID;
    int parentChanged = kOnTransformParentChanged.messageID;
    EXPECT_TRUE(handler.HasMessageCallback(kDerived, changed));
    EXPECT_TRUE(handler.HasMessageCallback(kDerived, parentChanged));
    EXPECT_FALSE(handler.HasMessageCallback(kDerived, kOnTriggerEnter.messageID));

    MessageData data = MessageData::Int(0x21);
    handler.HandleMessage(nullptr, kDerived, changed, data);
    EXPECT_STREQ(gReceived.by, "base");
    EXPECT_EQ(gReceived.data.GetInt(), 0x21);
    handler.HandleMessage(nullptr, kDerived, parentChanged, data);
    EXPECT_STREQ(gReceived.by, "derived");
    handler.HandleMessage(nullptr, kBase, parentChanged, data);
    EXPECT_STREQ(gReceived.by, "base");
}

// A class with a general handler gets messages by their options: those marked for scripts reach it
// without a registration of their own, the rest do not.
TEST(Messages, ScriptClassGetsScriptMessagesThroughItsGeneralHandler)
{
    MessageHandler handler = NumberedHandler();
    handler.Initialize(MakeForwarders());
    EXPECT_TRUE(handler.HasMessageCallback(kScript, kOnTriggerEnter.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(kScript, kOnTransformChanged.messageID)); // option 0
    MessageData data = MessageData::Pointer(56, &handler);
    handler.HandleMessage(nullptr, kScript, kOnTriggerEnter.messageID, data);
    EXPECT_STREQ(gReceived.by, "script");
    EXPECT_EQ(gReceived.index, kOnTriggerEnter.messageID);

    gCanHandleCalls = 0;
    // A non-zero value is stored first, so the zeros checked below prove that WillHandleMessage
    // passed an emptied MessageData.
    gCanHandleData = MessageData::Int(7);
    EXPECT_TRUE(handler.WillHandleMessage(nullptr, kScript, kOnTriggerEnter.messageID));
    EXPECT_EQ(gCanHandleCalls, 1);
    EXPECT_EQ(gCanHandleData.type, 0);
    EXPECT_EQ(gCanHandleData.value, 0);
    EXPECT_EQ(gCanHandleData.scriptObject, nullptr);
    // The message is not meant for scripts, so the answer is false without asking CanHandle, and
    // the counter stays at 1.
    EXPECT_FALSE(handler.WillHandleMessage(nullptr, kScript, kOnTransformChanged.messageID));
    EXPECT_EQ(gCanHandleCalls, 1);
}

TEST(Messages, HandlerWithTheWrongParameterCodeIsReportedAndNeverCalled)
{
    std::vector<MessageForwarder> forwarders = MakeForwarders();
    // BaseHandler is registered with code 56, while OnCollisionEnter carries 100004. kDerived took
    // over kBase's messages inside MakeForwarders, before this line, so the mismatch belongs to
    // one class and one report is expected.
    forwarders[kBase].RegisterMessageCallback(kOnCollisionEnter.messageID, &BaseHandler, 56);
    MessageHandler handler = NumberedHandler();
    LogCapture log;
    handler.Initialize(forwarders);
    EXPECT_EQ(log.CountContaining("The message: OnCollisionEnter in the class with classID: 4 uses a parameter type "
                                  "that is different from the message's parameter type: 56 != 100004."),
              1u);
    EXPECT_EQ(log.CountContaining("uses a parameter type"), 1u);
    EXPECT_FALSE(handler.HasMessageCallback(kBase, kOnCollisionEnter.messageID));
    EXPECT_TRUE(handler.HasMessageCallback(kBystander, kOnCollisionEnter.messageID));
    EXPECT_TRUE(handler.HasMessageCallback(kBase, kOnTransformChanged.messageID));
}

TEST(Messages, LaterRegistrationReplacesAndMatrixBoundsAreGuarded)
{
    MessageForwarder forwarder;
    forwarder.RegisterMessageCallback(5, &BaseHandler, kBoolParameter);
    forwarder.RegisterMessageCallback(5, &DerivedHandler, kBoolParameter);
    forwarder.RegisterMessageCallback(-1, &BaseHandler, 0); // unnumbered: ignored
    EXPECT_EQ(forwarder.GetHandler(5), &DerivedHandler);
    EXPECT_EQ(forwarder.GetHandler(4), nullptr);
    EXPECT_EQ(forwarder.GetHandler(-1), nullptr);
    EXPECT_EQ(forwarder.GetHandler(500), nullptr);

    MessageHandler handler = NumberedHandler();
    handler.Initialize(MakeForwarders());
    EXPECT_EQ(handler.GetClassCount(), kMaxClassID);
    // Each pair lies one step outside a range: classes run from 0 to kMaxClassID - 1 and messages
    // from 0 to GetMessageCount() - 1.
    for (auto [classID, index] : {std::pair{-1, 0}, {kMaxClassID, 0}, {kBase, -1}, {kBase, handler.GetMessageCount()}})
    {
        EXPECT_FALSE(handler.HasMessageCallback(classID, index));
        EXPECT_FALSE(handler.WillHandleMessage(nullptr, classID, index));
    }
}

TEST(Messages, MessageDataCarriesEachParameterKind)
{
    EXPECT_EQ(MessageData::Int(-5).GetInt(), -5);
    EXPECT_TRUE(MessageData::Bool(true).GetBool());
    EXPECT_FLOAT_EQ(MessageData::Float(2.5f).GetFloat(), 2.5f);
    // A float travels as its bit pattern, not as a converted number: 1.0f is 0x3f800000 in IEEE
    // 754 single precision, where a conversion would leave 1.
    EXPECT_EQ(MessageData::Float(1.0f).value, intptr_t(0x3f800000));
    int x = 0;
    EXPECT_EQ(MessageData::Pointer(kVelocityParameter, &x).GetPointer<int>(), &x);
    EXPECT_EQ(MessageData::ScriptObject(&x).scriptObject, &x);
}
