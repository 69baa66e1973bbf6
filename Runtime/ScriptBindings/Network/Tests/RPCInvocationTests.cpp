// Calls arriving from a player run the [RPC] methods of the scripts on the
// view's game object, their parameters decoded by the declared types.
#include <cstring>
#include <functional>

#include "Platform/NetworkKit/StringCompressor.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/RPCMethodPlan.h"
#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

namespace NetworkScriptTests
{
namespace
{
using MonoCallsTests::Trace;

const NetworkViewID kHostID{0, 12, 0};

// Encodes parameters in the order of the chained calls. Each step returns the Writer itself, so
// "Writer().Int(1).Bool(true).stream" can be copied out before the temporary ends.
struct Writer
{
    // Taken by value, as are the others, because Serialize needs a variable it can refer to.
    Writer& Int(int value) { packer.Serialize(value); return *this; }
    Writer& Float(float value) { packer.Serialize(value); return *this; }
    Writer& Bool(bool value) { packer.Serialize(value); return *this; }
    Writer& Vector(Vector3f value) { packer.Serialize(value); return *this; }
    Writer& Rotation(Quaternionf value) { packer.Serialize(value); return *this; }
    Writer& ViewID(NetworkViewID value) { packer.Serialize(value); return *this; }
    // Text bypasses the packer and is compressed straight into the stream. It lands after what was
    // packed before, as both write to the same stream.
    Writer& Text(const char* text) { StringCompressor::Instance().EncodeString(text, stream); return *this; }
    Writer& Bytes(std::vector<std::uint8_t> bytes)
    {
        // The length comes first as an int, then the raw bytes; this is the form a byte array
        // parameter is decoded from.
        int length = int(bytes.size());
        packer.Serialize(length);
        packer.Serialize(reinterpret_cast<char*>(bytes.data()), length);
        return *this;
    }

    // Must stay declared before the packer, which is built on it: members are initialised in the
    // order of their declaration.
    BitStream stream;
    NetworkPacker packer{stream, false};
};

using RPCTest = NetworkScriptTest;
} // namespace

TEST_F(RPCTest, ACallRunsTheMarkedMethodWithTheCallsOwnInfo)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    // The int is the only parameter sent. Sender, time and view in the expected line come from the
    // message around it.
    Arrive("Take", kHostID, Writer().Int(42).stream, 2500);
    EXPECT_EQ((MonoCallsTests::Calls{"take:42 sender:1 time:2.5 view:12"}), Trace::Take());
    EXPECT_EQ("", Console());
}

TEST_F(RPCTest, CallsReachTheViewOfEveryFormOfItsID)
{
    // The two 16-bit forms and the two 32-bit ones, each call after one of
    // another form.
    const NetworkViewID ids[] = {{11, 1000, 1}, {0, 16000, 0}, {20000, 16000, 1}, {0, 500000000, 0}};
    // One host per ID, all alive together, so a wrongly decoded ID would find another view or
    // none.
    for (const NetworkViewID& id : ids)
        Add<Receiver>(MakeHost("host", id)->GetGameObjectPtr());
    MonoCallsTests::Calls expected;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 4; ++i)
        {
            // Values differ for each call: round 1 with the third ID sends 12. This matters
            // because two of the views share the id 16000 and show the same "view:" text.
            Arrive("Take", ids[i], Writer().Int(10 * round + i).stream);
            expected.push_back("take:" + std::to_string(10 * round + i) + " sender:1 time:2.5 view:" + std::to_string(ids[i].id));
        }
    EXPECT_EQ(expected, Trace::Take());
    EXPECT_EQ("", Console());
}

TEST_F(RPCTest, ParametersOfEveryCarriedKindDecode)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    Writer values;
    // The writes follow the declaration of TakeValues. A network player travels as its plain
    // index, hence Int(3), and the view ID is traced as id/type, "9/1".
    values.Float(1.5f).Text("hello").Vector(Vector3f(1, 2, 3)).Rotation(Quaternionf(0, 0, 0, 1)).Int(3).ViewID(NetworkViewID{0, 9, 1}).Bool(true);
    Arrive("TakeValues", kHostID, values.stream);
    Arrive("TakeBytes", kHostID, Writer().Bytes({3, 1, 2}).stream);
    // Array elements travel as they lie in memory.
    const float spots[] = {4, 0, 0, -1, 0, 0};
    // Six floats make two vectors of three, so the x values are 4 and -1, as the expected line
    // says.
    std::vector<std::uint8_t> raw(sizeof spots);
    std::memcpy(raw.data(), spots, sizeof spots);
    Writer spotArray;
    // The length counts elements, not bytes: 2 here, followed by 24 bytes.
    spotArray.Int(2);
    spotArray.stream.WriteBytes(raw.data(), raw.size());
    Arrive("TakeSpots", kHostID, spotArray.stream);
    EXPECT_EQ((MonoCallsTests::Calls{"values:1.5 hello 1,2,3 1 3 9/1 true", "bytes:3,1,2", "spots:4,-1"}), Trace::Take());
    EXPECT_EQ("", Console());
}

TEST_F(RPCTest, FlagsAndNumbersDecodeInTheirOrderAtAnyBitOffset)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    // The flag puts the number after it off a byte boundary; each call is
    // sent twice, as repeated calls take the kept plan.
    for (int i = 0; i < 2; ++i)
    {
        // Four values are sent for five declared parameters, since the info in the middle is
        // supplied by the engine.
        Arrive("TakeNumbers", kHostID, Writer().Float(-2.5f).Bool(true).Int(-7).Bool(false).stream);
        Arrive("TakeNumbers", kHostID, Writer().Float(0.25f).Bool(false).Int(123456789).Bool(true).stream);
    }
    const std::string first = "numbers:-2.5 true -7 view:12 false";
    const std::string second = "numbers:0.25 false 123456789 view:12 true";
    EXPECT_EQ((MonoCallsTests::Calls{first, second, first, second}), Trace::Take());
    EXPECT_EQ("", Console());
    // Everything but the last flag is there. The call is refused as a whole; the method is not run
    // with a made-up value for the rest.
    Arrive("TakeNumbers", kHostID, Writer().Float(1).Bool(true).Int(3).stream);
    EXPECT_EQ(1u, ConsoleCount("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. "
                               "'TakeNumbers' of 'Receiver'."))
        << "the last flag is missing";
    EXPECT_TRUE(Trace::Take().empty());
}

TEST_F(RPCTest, ParametersThatDoNotMatchTheDeclarationAreRefused)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    struct Case
    {
        const char* what;
        const char* method;
        BitStream parameters;
    };
    // The two ints for the double add up to its eight bytes, so the type is what is refused there,
    // not the length. The array cases state 1000000 elements with four bytes behind them, and a
    // length of -1; neither reaches the method.
    const Case cases[] = {
        {"a double parameter", "TakeDouble", Writer().Int(1).Int(2).stream},
        {"a single byte parameter", "TakeByte", Writer().Int(1).stream},
        {"a stream that ends before the last parameter", "TakeValues", Writer().Float(1).stream},
        {"an int cut short", "Take", BitStream()},
        {"an array longer than the call", "TakeBytes", Writer().Int(1000000).Int(7).stream},
        {"a negative array length", "TakeBytes", Writer().Int(-1).stream},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that the count of one below belongs to this call alone.
        console->Clear();
        Arrive(c.method, kHostID, c.parameters);
        EXPECT_EQ(1u, ConsoleCount(std::string("Failed to invoke arriving RPC method because the parameters didn't match the function "
                                               "declaration. '") + c.method + "' of 'Receiver'."))
            << c.what;
        EXPECT_TRUE(Trace::Take().empty()) << c.what;
    }
}

TEST_F(RPCTest, TheFirstScriptWithTheMethodRunsAndTheNextOnlyWhenItFailed)
{
    NetworkView* host = MakeHost("host", kHostID);
    // The order of adding is the order in which the scripts are tried, so Receiver has to be added
    // first.
    Add<Receiver>(host->GetGameObjectPtr());
    Add<SecondReceiver>(host->GetGameObjectPtr());
    // Both scripts have a Take. The missing "second:5" shows that the search stops at the first
    // one that succeeds.
    Arrive("Take", kHostID, Writer().Int(5).stream);
    EXPECT_EQ((MonoCallsTests::Calls{"take:5 sender:1 time:2.5 view:12"}), Trace::Take());
    // The first script raises, so the same parameters are decoded again for the second one. The
    // exception is still logged, once.
    Arrive("Fails", kHostID, Writer().Int(7).stream);
    EXPECT_EQ((MonoCallsTests::Calls{"fails:7", "second-fails:7"}), Trace::Take());
    EXPECT_EQ(1u, ConsoleCount("the call failed"));
}

TEST_F(RPCTest, ARepeatedCallReachesWhatAFreshLookUpReaches)
{
    const NetworkViewID otherID{0, 14, 0};
    // The change of a case may destroy what these pointers refer to, so the scene is not used
    // again after the change has run.
    struct Scene
    {
        NetworkView* host = nullptr;
        MonoBehaviour* first = nullptr; // the Receiver
        NetworkView* other = nullptr;   // with a SecondReceiver, under otherID
    };
    // Each case calls once, changes the scene and calls again. The second call must behave as if
    // nothing had been remembered from the first.
    struct Case
    {
        const char* what;
        std::function<void(Scene&)> change;
        MonoCallsTests::Calls second;
        const char* message; // a line the second call logs, or null
    };
    // The second call sends 2, so this line says that the original kind of script was reached
    // again.
    const std::string took = "take:2 sender:1 time:2.5 view:12";
    const Case cases[] = {
        {"a script with the method added after it", [this](Scene& scene) { Add<SecondReceiver>(scene.host->GetGameObjectPtr()); },
         {took}, nullptr},
        {"the script removed, one with the method left after it",
         [this](Scene& scene) {
             // Added while the first script is still there, so it is the one left when the first
             // goes.
             Add<SecondReceiver>(scene.host->GetGameObjectPtr());
             DestroyObjectHighLevel(scene.first);
         },
         {"second:2"}, nullptr},
        {"the script removed and added again after another one",
         [this](Scene& scene) {
             // The new Receiver ends up behind the SecondReceiver, which is now tried first: the
             // result is "second:2" although a Receiver exists again.
             DestroyObjectHighLevel(scene.first);
             Add<SecondReceiver>(scene.host->GetGameObjectPtr());
             Add<Receiver>(scene.host->GetGameObjectPtr());
         },
         {"second:2"}, nullptr},
        {"the script's class swapped", [](Scene& scene) { scene.first->SetClass(ScriptRuntime::ClassOf<SecondReceiver>()); },
         {"second:2"}, nullptr},
        {"the script disabled", [](Scene& scene) { scene.first->SetEnabled(false); }, {took}, nullptr},
        {"the game object destroyed and another made with the view's ID",
         [this](Scene& scene) {
             // The old object goes before the new host takes over its ID, so the two never hold it
             // together.
             DestroyObjectHighLevel(scene.host->GetGameObjectPtr());
             Add<SecondReceiver>(MakeHost("host", kHostID)->GetGameObjectPtr());
         },
         {"second:2"}, nullptr},
        {"the view's ID given to another view",
         [](Scene& scene) {
             // The old holder moves to another ID first, so that kHostID is not held by two views
             // at once.
             scene.host->SetViewID(NetworkViewID{0, 15, 0});
             scene.other->SetViewID(kHostID);
         },
         {"second:2"}, nullptr},
        {"every kept method plan replaced by other classes' and names' plans",
         [](Scene&) {
             // Nine different names ask for nine different plans, none of them the one for
             // Receiver's Take. The next call then has to find that method anew and still reach
             // it.
             for (const char* name : {"Gone1", "Gone2", "Gone3", "Gone4", "Gone5", "Gone6", "Gone7", "Gone8", "Gone9"})
                 FindRPCMethodPlan(ScriptRuntime::ClassOf<SecondReceiver>(), name,
                                   GetMonoManagerIfExists()->GetCommonClasses());
         },
         {took}, nullptr},
        {"the view disabled", [](Scene& scene) { scene.host->SetEnabled(false); }, {},
         "Could't invoke RPC function 'Take' because the networkView 'AllocatedID: 12' doesn't exist"},
    };
    for (const Case& c : cases)
    {
        Scene scene;
        scene.host = MakeHost("host", kHostID);
        scene.first = Add<Receiver>(scene.host->GetGameObjectPtr());
        scene.other = MakeHost("other", otherID);
        Add<SecondReceiver>(scene.other->GetGameObjectPtr());
        console->Clear();
        // This call leaves behind whatever the engine keeps between calls, for the change below to
        // make stale.
        Arrive("Take", kHostID, Writer().Int(1).stream);
        EXPECT_EQ((MonoCallsTests::Calls{"take:1 sender:1 time:2.5 view:12"}), Trace::Take()) << c.what;
        c.change(scene);
        Arrive("Take", kHostID, Writer().Int(2).stream);
        // A disabled script still receives its call, while a disabled view counts as missing:
        // nothing is traced and the lookup failure is logged.
        EXPECT_EQ(c.second, Trace::Take()) << c.what;
        if (c.message != nullptr)
            EXPECT_EQ(1u, ConsoleCount(c.message)) << c.what << "\n" << Console();
        else
            EXPECT_EQ("", Console()) << c.what;
        // Goes through the manager's views and not the scene's pointers, so objects made by the
        // change are removed too and the IDs are free for the next case.
        for (NetworkView* view : network->GetAllViews())
            if (Ruvov::GameObject* gameObject = view->GetGameObjectPtr())
                DestroyObjectHighLevel(gameObject);
    }
}

TEST_F(RPCTest, AFailedMethodThatDestroyedItsGameObjectEndsTheCall)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    // This script has a Vanish too. After an ordinary failure it would be tried next, but with the
    // game object gone the search must end, so "second-vanish" must not appear.
    Add<SecondReceiver>(host->GetGameObjectPtr());
    Arrive("Vanish", kHostID, Writer().Int(1).stream);
    EXPECT_EQ((MonoCallsTests::Calls{"vanish"}), Trace::Take());
    // The view was a component of the destroyed object, so it has to be gone from the lookup as
    // well.
    EXPECT_EQ(nullptr, network->ViewIDToNetworkView(kHostID));
    EXPECT_EQ(1u, ConsoleCount("gone")) << "the exception of the destroyed behaviour is still reported";
}

TEST_F(RPCTest, FailuresToFindAMethodAreReported)
{
    // The message of each case differs, so a test failure shows which of the reasons was confused
    // with another.
    struct Case
    {
        const char* what;
        const char* method;
        bool missingScriptFirst;
        const char* message;
    };
    const Case cases[] = {
        {"no RPC attribute", "NotMarked", false,
         "RPC call failed because the function 'NotMarked' in 'Receiver' does not have the RPC attribute. You need to add the RPC "
         "attribute in front of the function declaration"},
        {"no script has it", "Missing", false, "RPC call failed because the function 'Missing' does not exist in any script attached to'host'"},
        {"a script that is not loaded", "Take", true, "RPC call failed because the script couldn't be loaded. The function was 'Take'."},
    };
    for (const Case& c : cases)
    {
        NetworkView* host = MakeHost("host", kHostID);
        // A behaviour without a script stands ahead of the Receiver. It ends the call with its own
        // message, although the Receiver behind it does have a Take.
        if (c.missingScriptFirst)
            AddBehaviour(host->GetGameObjectPtr(), nullptr, true);
        Add<Receiver>(host->GetGameObjectPtr());
        Add<SecondReceiver>(host->GetGameObjectPtr());
        // Another script class marks a method of this name as a call.
        NetworkView::RegisterRPCName(c.method);
        console->Clear();
        Arrive(c.method, kHostID, Writer().Int(1).stream);
        EXPECT_EQ(1u, ConsoleCount(c.message)) << c.what << "\n" << Console();
        EXPECT_TRUE(Trace::Take().empty()) << c.what; // the other scripts are not tried
        // Every case makes its host with the same ID, so this one has to go before the next is
        // made.
        DestroyObjectHighLevel(host->GetGameObjectPtr());
    }
}

TEST_F(RPCTest, AMethodReturningAnEnumeratorRunsAsACoroutine)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    Arrive("Stepwise", kHostID, Writer().Int(5).stream);
    // The first part has run before any frame, which shows that the coroutine is started during
    // the call. The frame after it resumes the yield.
    EXPECT_EQ((MonoCallsTests::Calls{"step:1:5"}), Trace::Take());
    RunFrame();
    EXPECT_EQ((MonoCallsTests::Calls{"step:2"}), Trace::Take());
}

TEST_F(RPCTest, AMethodThatDestroyedItsBehaviourStartsNoCoroutine)
{
    NetworkView* host = MakeHost("host", kHostID);
    Add<Receiver>(host->GetGameObjectPtr());
    // Unlike Vanish, this method raises nothing: it returns valid steps although its behaviour is
    // gone, and the engine has to notice that before starting them.
    Arrive("Leave", kHostID, Writer().Int(1).stream);
    EXPECT_EQ((MonoCallsTests::Calls{"leave"}), Trace::Take());
    // Two frames, because the steps pause once before they trace anything; one frame could pass
    // without showing that they had been started.
    RunFrame();
    RunFrame();
    EXPECT_TRUE(Trace::Take().empty()) << "no steps run for the destroyed behaviour";
    EXPECT_NE(nullptr, network->ViewIDToNetworkView(kHostID)) << "its game object stays";
    EXPECT_EQ("", Console());
}

TEST_F(RPCTest, AScriptsStateTravelsThroughItsBitStream)
{
    NetworkView* sender = MakeHost("sender", kHostID);
    MonoBehaviour* sending = Add<Receiver>(sender->GetGameObjectPtr());
    // The observed component is the one whose state the view packs, so this is what brings the
    // script's OnSerializeNetworkView into play.
    sender->SetObserved(PPtr<Ruvov::Component>(sending));
    // The mirror needs an ID of its own, as both views live in one manager. The state is handed to
    // it directly, without a lookup by ID.
    NetworkView* mirror = MakeHost("mirror", NetworkViewID{0, 13, 0});
    MonoBehaviour* receiving = Add<Receiver>(mirror->GetGameObjectPtr());
    mirror->SetObserved(PPtr<Ruvov::Component>(receiving));
    auto* out = static_cast<Receiver*>(sending->GetInstance());
    auto* in = static_cast<Receiver*>(receiving->GetInstance());
    out->health = 73;
    // The mirror's script keeps its own values, so the checks at the end can only pass through the
    // packed message.
    out->spot = S::Vector3{1, 2, 3};

    BitStream message;
    std::vector<std::uint8_t> state;
    EXPECT_TRUE(sender->Pack(message, &state, nullptr, 0, kMsgStateInitial));
    // The script saw a writing stream here; the mirror's script must see a reading one below.
    EXPECT_FALSE(out->reading);
    BitStream received(message.GetData(), message.GetNumberOfBytesUsed());
    // Skips the 80 bits that stand before the view ID. The ID is then read here too, because
    // Unpack expects the stream to begin at the state that follows it.
    received.IgnoreBits(8 + 64 + 8);
    NetworkViewID id;
    NetworkViewID::Read(id, received);
    // MakeHost turned synchronisation off, so the mirror is given a mode before it unpacks.
    mirror->SetStateSynchronization(kStateSyncReliableDeltaCompressed);
    mirror->Unpack(received, NetworkMessageInfo{}, kMsgStateInitial);
    EXPECT_TRUE(in->reading);
    EXPECT_EQ(73, in->health);
    // The sent y of 2 arrives exactly: the 0.01 the script passes as maxDelta does not round the
    // value.
    EXPECT_EQ(2.0f, in->spot.y);
    EXPECT_EQ("", Console());
}
} // namespace NetworkScriptTests
