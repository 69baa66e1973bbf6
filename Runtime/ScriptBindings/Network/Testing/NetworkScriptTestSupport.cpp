/*
 * Supplies script classes that write what they receive to a shared trace, and a fixture that feeds
 * them encoded network calls. A test adds a Receiver to a host object, encodes a call and hands it
 * to the manager's peer, which takes it as coming from the registered player; the trace then shows
 * which method ran and with what values. SetUp must have run before a host is made or a call
 * arrives, because both need the network manager. The harness runs the same fixture without the
 * test framework, making its own host and calling SetUp and TearDown itself.
 */
#include "Runtime/ScriptBindings/Network/Testing/NetworkScriptTestSupport.h"

#include <cstdio>
#include <string>

#include "Platform/NetworkKit/NetworkPeer.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/Network/NetworkClasses.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Network/Testing/NetworkManagerTesting.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Object.h"

namespace NetworkScriptTests
{
using MonoCallsTests::Trace;

namespace
{
// %g drops trailing zeros and keeps six significant digits, so 2.5 gives "2.5" and 4.0 gives "4";
// the expected trace lines rely on that short form. Such output fits well within the 32 bytes.
std::string Text(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}
MonoCallsTests::IEnumeratorRef LeftSteps()
{
    // The yield stands before the trace, so "left:step" appears only once something has resumed
    // these steps after their first pause.
    co_yield nullptr;
    Trace::Add("left:step");
}
} // namespace

void Receiver::Take(int32_t value, S::NetworkMessageInfo info)
{
    // The info is not among the sent parameters; the engine fills it from the message. A stamp of
    // 2500 is traced as time:2.5, and the fixture's player as sender:1.
    Trace::Add("take:" + std::to_string(value) + " sender:" + std::to_string(info.sender().index) + " time:" + Text(info.timestamp()) +
               " view:" + std::to_string(info.viewID().m_ID));
}

void Receiver::TakeValues(float number, Ref<System::String> text, S::Vector3 spot_, S::Quaternion turn, S::NetworkPlayer player,
                          S::NetworkViewID view, bool flag)
{
    // Of the rotation only w is traced, so the identity shows as 1. A null string is written as
    // "null" instead of being dereferenced.
    Trace::Add("values:" + Text(number) + " " + (text ? text->ToUTF8() : std::string("null")) + " " + Text(spot_.x) + "," +
               Text(spot_.y) + "," + Text(spot_.z) + " " + Text(turn.w) + " " + std::to_string(player.index) + " " +
               std::to_string(view.m_ID) + "/" + std::to_string(view.m_Type) + " " + (flag ? "true" : "false"));
}

// The info stands between the sent parameters here, so the flag after it checks that decoding goes
// on at the right place: the stream holds only float, bool, int and bool.
void Receiver::TakeNumbers(float number, bool flag, int32_t value, S::NetworkMessageInfo info, bool last)
{
    Trace::Add("numbers:" + Text(number) + " " + (flag ? "true" : "false") + " " + std::to_string(value) + " view:" +
               std::to_string(info.viewID().m_ID) + " " + (last ? "true" : "false"));
}

void Receiver::TakeBytes(System::ArrayOf<uint8_t> bytes)
{
    std::string text = "bytes:";
    // Commas go between elements only: 3, 1, 2 gives "bytes:3,1,2", and an empty array leaves
    // "bytes:".
    for (std::size_t i = 0; i < bytes.Length(); ++i)
        text += std::to_string(bytes[i]) + (i + 1 < bytes.Length() ? "," : "");
    Trace::Add(text);
}

void Receiver::TakeSpots(System::ArrayOf<S::Vector3> spots)
{
    std::string text = "spots:";
    // Only the x of each element is traced, enough to show that the stride from one vector to the
    // next is right.
    for (std::size_t i = 0; i < spots.Length(); ++i)
        text += Text(spots[i].x) + (i + 1 < spots.Length() ? "," : "");
    Trace::Add(text);
}

// The tests expect calls to this method and to TakeByte to be refused, so either trace line means
// that a refused call ran after all.
void Receiver::TakeDouble(double) { Trace::Add("double"); }
void Receiver::TakeByte(uint8_t) { Trace::Add("byte"); }

void Receiver::Fails(int32_t value)
{
    // Traced before the raise, so a test can tell a method that ran and failed from one that was
    // not called.
    Trace::Add("fails:" + std::to_string(value));
    ScriptRuntime::Raise<System::InvalidOperationException>("the call failed");
}

// The part up to the yield is traced during the call itself, and "step:2" when a later frame
// resumes the coroutine.
MonoCallsTests::IEnumeratorRef Receiver::Stepwise(int32_t value)
{
    Trace::Add("step:1:" + std::to_string(value));
    co_yield nullptr;
    Trace::Add("step:2");
}

void Receiver::NotMarked(int32_t) { Trace::Add("not-marked"); }

void Receiver::Vanish(int32_t)
{
    Trace::Add("vanish");
    // The object goes before the raise, so the engine has to handle an exception from a behaviour
    // that no longer exists. Nothing after this line may touch a member.
    S::Object::DestroyImmediate(gameObject());
    ScriptRuntime::Raise<System::InvalidOperationException>("gone");
}

MonoCallsTests::IEnumeratorRef Receiver::Leave(int32_t)
{
    Trace::Add("leave");
    // Leave is an ordinary function, so the destruction happens during the call. The steps come
    // from a free function because a member coroutine would keep a pointer to the destroyed
    // object.
    S::Object::DestroyImmediate(this);
    return LeftSteps();
}

void Receiver::OnSerializeNetworkView(Ref<S::BitStream> stream, S::NetworkMessageInfo)
{
    // The same body packs and unpacks, so health must come before spot at both ends. The direction
    // is kept in a field for the test to check afterwards.
    reading = stream->isReading();
    stream->Serialize(health);
    stream->Serialize(spot, 0.01f);
}

void Spawned::OnNetworkInstantiate(S::NetworkMessageInfo info)
{
    Trace::Add("instantiated sender:" + std::to_string(info.sender().index) + " time:" + Text(info.timestamp()) +
               " view:" + std::to_string(info.viewID().m_ID));
}

// This Take has no info parameter, yet the same sent int fits it and Receiver's Take. The "second"
// prefixes tell which script ran.
void SecondReceiver::Take(int32_t value) { Trace::Add("second:" + std::to_string(value)); }
void SecondReceiver::Fails(int32_t value) { Trace::Add("second-fails:" + std::to_string(value)); }
void SecondReceiver::Vanish(int32_t) { Trace::Add("second-vanish"); }

void RegisterNetworkTestScripts()
{
    // The static initialiser runs once per process, while SetUp comes here for each test; without
    // it the image and its classes would be registered again every time.
    static const bool registered = [] {
        using ScriptRuntime::ClassBuilder;
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("NetworkScriptTests.dll");
        // Each Attribute belongs to the Method before it. NotMarked is left without one on
        // purpose, and OnSerializeNetworkView is a callback, not a call, so it has none either.
        ClassBuilder<Receiver>(image)
            .Name("NetworkScriptTests", "Receiver")
            .Base<S::MonoBehaviour>()
            .Method<&Receiver::Take>("Take").Attribute<S::RPC>()
            .Method<&Receiver::TakeValues>("TakeValues").Attribute<S::RPC>()
            .Method<&Receiver::TakeNumbers>("TakeNumbers").Attribute<S::RPC>()
            .Method<&Receiver::TakeBytes>("TakeBytes").Attribute<S::RPC>()
            .Method<&Receiver::TakeSpots>("TakeSpots").Attribute<S::RPC>()
            .Method<&Receiver::TakeDouble>("TakeDouble").Attribute<S::RPC>()
            .Method<&Receiver::TakeByte>("TakeByte").Attribute<S::RPC>()
            .Method<&Receiver::Fails>("Fails").Attribute<S::RPC>()
            .Method<&Receiver::Stepwise>("Stepwise").Attribute<S::RPC>()
            .Method<&Receiver::NotMarked>("NotMarked")
            .Method<&Receiver::Count>("Count").Attribute<S::RPC>()
            .Method<&Receiver::Vanish>("Vanish").Attribute<S::RPC>()
            .Method<&Receiver::Leave>("Leave").Attribute<S::RPC>()
            .Method<&Receiver::OnSerializeNetworkView>("OnSerializeNetworkView");
        ClassBuilder<SecondReceiver>(image)
            .Name("NetworkScriptTests", "SecondReceiver")
            .Base<S::MonoBehaviour>()
            .Method<&SecondReceiver::Take>("Take").Attribute<S::RPC>()
            .Method<&SecondReceiver::Fails>("Fails").Attribute<S::RPC>()
            .Method<&SecondReceiver::Vanish>("Vanish").Attribute<S::RPC>();
        ClassBuilder<Spawned>(image)
            .Name("NetworkScriptTests", "Spawned")
            .Base<S::MonoBehaviour>()
            .Method<&Spawned::OnNetworkInstantiate>("OnNetworkInstantiate");
        return true;
    }();
    (void)registered;
}

void NetworkScriptTest::SetUp()
{
    MonoCallsTests::StartScripting();
    RegisterNetworkTestScripts();
    static const std::string kImageName = "NetworkScriptTests.dll";
    // The image name must equal the one given to CreateImage. Both it and the network manager are
    // in place before the base SetUp runs.
    assemblies.push_back(kImageName);
    network = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kNetworkManager, network);
    MonoCallsTest::SetUp();
    NetworkManagerTesting::SetSession(*network, NetworkManager::kServer, player);
    NetworkPlayerRecord record;
    // This ID is the source of "sender:1" in the traces. The address is the one Arrive passes as
    // the sender, so the calls come from a known player.
    record.playerID = 1;
    record.address = player;
    NetworkManagerTesting::AddPlayer(*network, record);
}

void NetworkScriptTest::TearDown()
{
    // The base goes first, while the manager is still in the context. The context pointer is then
    // cleared before the manager is destroyed, so that it does not dangle.
    MonoCallsTest::TearDown();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, nullptr);
    DestroySingleObject(network);
}

NetworkView* NetworkScriptTest::MakeHost(const char* name, const NetworkViewID& id)
{
    Ruvov::GameObject* gameObject = MakeGameObject(name);
    auto* view = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The synchronisation mode and the ID are set before AwakeFromLoad, so the view wakes already
    // configured. The returned view belongs to its game object and dies with it.
    view->SetStateSynchronization(kStateSyncOff);
    gameObject->AttachComponent(*view);
    view->Reset();
    view->SetViewID(id);
    view->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return view;
}

void NetworkScriptTest::Arrive(const char* name, const NetworkViewID& id, BitStream parameters, std::uint64_t stamp)
{
    // Builds the body as the view ID, three mode bits and then the parameters. The parameters
    // therefore need not begin on a byte boundary, and are appended as bits.
    BitStream call;
    NetworkViewID::Write(id, call);
    const std::uint8_t mode = 0;
    call.WriteBits(&mode, 3);
    call.WriteUnreadBitsOf(parameters);
    BitStream message;
    // The name and stamp wrap the body. The stamp is in milliseconds, which the scripts see as
    // seconds.
    NetworkPeer::WriteStampedRPCMessage(message, name, &call, stamp);
    network->GetPeer()->HandleRPCPacket(message.GetData(), message.GetNumberOfBytesUsed(), player);
}
} // namespace NetworkScriptTests

namespace NetworkScriptTests
{
void NetworkScriptTest::ArriveReserved(const char* name, const BitStream& parameters, const SystemAddress& from, std::uint64_t stamp)
{
    // The parameters directly follow the name and stamp, with no view ID or mode bits. The sender
    // is an argument so that a test can also speak as somebody who is not connected.
    BitStream message;
    NetworkPeer::WriteStampedRPCMessage(message, name, &parameters, stamp);
    network->GetPeer()->HandleRPCPacket(message.GetData(), message.GetNumberOfBytesUsed(), from);
}
} // namespace NetworkScriptTests

namespace NetworkScriptTests
{
ObjectTestStartup MakeNetworkScriptTestStartup()
{
    // The network classes are added to the script start-up's list so that Object::Produce can make
    // managers and views. The assignment to afterCallInitializeClass replaces any hook set there
    // before.
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : MonoCallsTests::GetStandInClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetNetworkClassImplementations())
        startup.classes.push_back(implementation);
    startup.afterCallInitializeClass = &MonoCallsTests::BuildScriptMessageHandlers;
    return startup;
}

NetworkScriptHarness::NetworkScriptHarness(const NetworkViewID& hostID) : m_HostID(hostID)
{
    // The object environment starts once per process, however many harnesses are made, and before
    // SetUp, which already produces objects.
    static const bool started = [] {
        StartObjectTestEnvironment(MakeNetworkScriptTestStartup());
        return true;
    }();
    (void)started;
    SetUp();
    NetworkView* host = MakeHost("host", hostID);
    behaviour = Add<Receiver>(host->GetGameObjectPtr());
    receiver = static_cast<Receiver*>(behaviour->GetInstance());
}

NetworkScriptHarness::~NetworkScriptHarness()
{
    // The host goes while the network manager still exists, since TearDown destroys the manager.
    // The behaviour must be alive here, so a harness must not be sent calls that destroy it, such
    // as Vanish or Leave.
    DestroyObjectHighLevel(behaviour->GetGameObjectPtr());
    TearDown();
}

void NetworkScriptHarness::DeliverMessage(const BitStream& message)
{
    // The message must already hold the name, stamp, view ID and mode bits, as nothing is added
    // here.
    network->GetPeer()->HandleRPCPacket(message.GetData(), message.GetNumberOfBytesUsed(), player);
}
} // namespace NetworkScriptTests
