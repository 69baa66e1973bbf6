// Plug-in messages delivered to script behaviours found by name.
#include "Classes/Ruvov/PluginMessageQueue.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
using Calls = std::vector<std::string>;
// Messages sent with SendMessageToGameObject wait in the plug-in queue until DeliverQueuedMessages
// looks up the object and calls the named script method. The Receiver handlers append a line to
// gCalls, so a test can compare who was called and in what order, while a LogCapture holds the
// console lines about messages that found no object or method. The fixture empties the queue and
// both records before each test. Sender threads only queue messages; gCalls has no lock because it
// is touched just by the thread that delivers.
Calls gCalls;

// A script class written in C++, with handlers that take one string or nothing. The tag tells
// instances apart in gCalls and stays "?" until AddReceiver sets it.
class Receiver : public DivivUvozev::MonoBehaviour
{
public:
    std::string tag = "?";
    // A message carries only text, so the test hands the object to DestroySelf through this
    // static, which must be set before delivery.
    static inline Ruvov::GameObject* destroyTarget = nullptr;
    // Filled by a handler and joined by the test or by TearDown; destroying a std::thread that is
    // still joinable terminates the process.
    static inline std::vector<std::thread> senders;

    void OnText(Ref<System::String> text)
    {
        // Null and empty text are written differently, which lets a test show that a null sent by
        // the plug-in arrives as an empty string.
        gCalls.push_back(tag + ":" + (text.Get() ? "\"" + text->ToUTF8() + "\"" : "null"));
    }
    void NoArgs() { gCalls.push_back(tag + ":noargs"); }
    void SendMore(Ref<System::String> text)
    {
        gCalls.push_back(tag + ":sendmore");
        if (text->ToUTF8() == "again")
            SendMessageToGameObject("target", "OnText", "sent during delivery");
    }
    void DestroySelf(Ref<System::String>)
    {
        // Recorded before the destruction, since tag belongs to an instance of the object about to
        // go.
        gCalls.push_back(tag + ":destroy");
        DestroyObjectHighLevel(destroyTarget);
    }
    // Starts senders on other threads; they wait for the pass to end.
    void StartSenders(Ref<System::String>)
    {
        // 8 threads with 50 sends each make the 400 messages the test counts later.
        for (int t = 0; t < 8; ++t)
            senders.emplace_back([] {
                for (int i = 0; i < 50; ++i)
                    SendMessageToGameObject("target", "NoArgs", "x");
            });
        // Gives the threads time to send while this handler, and so the delivery pass, is still
        // running. Without the sleep they might start after the pass and the test would show
        // nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gCalls.push_back(tag + ":started");
    }
};

// Runs before every test, but the script image is created only once. The engine image is
// registered first because Receiver derives from one of its classes.
void RegisterScripts()
{
    SetInternalCallRegistration(&RegisterAllInternalCalls);
    InitializeScriptingRuntime();
    DivivUvozev::RegisterEngineImage();
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<Receiver>()->registered)
        return;
    // The same name stands in the assembly list that SetUp gives the MonoManager; the two must
    // stay equal.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("PluginTests.dll");
    // The strings given to Method are the names that messages ask for.
    ScriptRuntime::ClassBuilder<Receiver>(image)
        .Name("PluginTests", "Receiver")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&Receiver::OnText>("OnText")
        .Method<&Receiver::NoArgs>("NoArgs")
        .Method<&Receiver::SendMore>("SendMore")
        .Method<&Receiver::DestroySelf>("DestroySelf")
        .Method<&Receiver::StartSenders>("StartSenders");
}

// T::kClassID selects the type that gets made, which is what makes the downcast valid.
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class PluginMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        console = std::make_unique<LogCapture>();
        RegisterScripts();
        auto* manager = Produce<MonoManager>();
        // Filled in before AwakeFromLoad, so the names are there when the manager wakes.
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "PluginTests.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, Produce<DelayedCallManager>());
        gCalls.clear();
        // The tests share one queue, so anything an earlier test left in it is delivered here; the
        // Clear that follows removes the lines this may log.
        DeliverQueuedMessages(GetPluginMessageQueue());
        console->Clear();
    }
    void TearDown() override
    {
        for (std::thread& sender : Receiver::senders)
            if (sender.joinable())
                sender.join();
        Receiver::senders.clear();
        console.reset();
    }

    Receiver* AddReceiver(Ruvov::GameObject* gameObject, const std::string& tag, bool enabled = true)
    {
        auto* behaviour = Produce<MonoBehaviour>();
        // The class is set before the behaviour is attached, and the cast of its instance below
        // relies on this being Receiver.
        behaviour->SetClass(ScriptRuntime::ClassOf<Receiver>());
        if (!enabled)
            behaviour->SetEnabled(false);
        gameObject->AttachComponent(*behaviour);
        auto* receiver = static_cast<Receiver*>(behaviour->GetInstance());
        receiver->tag = tag;
        return receiver;
    }
    static void Deliver() { DeliverQueuedMessages(GetPluginMessageQueue()); }
    // Swaps the record out, so each check sees only the calls made since the last one.
    static Calls Take()
    {
        Calls taken;
        taken.swap(gCalls);
        return taken;
    }

    std::unique_ptr<LogCapture> console;
};

TEST_F(PluginMessageTest, EveryScriptWithTheMethodGetsTheTextInComponentOrder)
{
    Ruvov::GameObject* target = MakeGameObject("target");
    AddReceiver(target, "first");
    AddReceiver(target, "disabled", false);
    SendMessageToGameObject("target", "OnText", "hi");
    SendMessageToGameObject("target", "OnText", "");
    SendMessageToGameObject("target", "OnText", nullptr);
    SendMessageToGameObject("target", "NoArgs", "dropped");
    EXPECT_TRUE(Take().empty()); // nothing before the frame's delivery
    Deliver();
    // Four messages to two receivers give eight calls: each message visits both components before
    // the next one starts. The disabled component is called too, and NoArgs simply loses the text.
    EXPECT_EQ(Take(), (Calls{"first:\"hi\"", "disabled:\"hi\"", "first:\"\"", "disabled:\"\"", "first:\"\"",
                             "disabled:\"\"", "first:noargs", "disabled:noargs"}));
    EXPECT_TRUE(console->Empty());
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 0u);
}

TEST_F(PluginMessageTest, TheObjectIsLookedUpAtDeliveryByNameOrPath)
{
    SendMessageToGameObject("late", "OnText", "made after the send");
    SendMessageToGameObject("parent/child", "OnText", "by path");
    SendMessageToGameObject("/child", "OnText", "root only");
    AddReceiver(MakeGameObject("late"), "late");
    Ruvov::GameObject* parent = MakeGameObject("parent");
    Ruvov::GameObject* child = MakeGameObject("child");
    // Parented after the sends and before delivery: "parent/child" now resolves, while "/child"
    // asks for a root object and finds none.
    child->GetTransform()->SetParent(parent->GetTransform());
    AddReceiver(child, "child");
    Deliver();
    EXPECT_EQ(Take(), (Calls{"late:\"made after the send\"", "child:\"by path\""}));
    EXPECT_EQ(console->Lines(), (std::vector<std::string>{"SendMessage: object /child not found!\n"}));
}

TEST_F(PluginMessageTest, MissingInactiveOrUnnamedObjectsAndMissingMethodsAreReported)
{
    AddReceiver(MakeGameObject("asleep", false), "asleep");
    Ruvov::GameObject* parent = MakeGameObject("sleepyParent", false);
    Ruvov::GameObject* child = MakeGameObject("underInactive");
    // The child is active itself, but its inactive parent is enough to make the lookup miss it.
    child->GetTransform()->SetParent(parent->GetTransform());
    AddReceiver(child, "under");
    AddReceiver(MakeGameObject("awake"), "awake");
    SendMessageToGameObject("asleep", "OnText", "a");
    SendMessageToGameObject("underInactive", "OnText", "b");
    SendMessageToGameObject("", "OnText", "c");
    // Null names act as empty ones, hence the second line with two spaces where the name would be.
    // A missing object is reported before the method matters.
    SendMessageToGameObject(nullptr, nullptr, nullptr);
    SendMessageToGameObject("/", "OnText", "d");
    SendMessageToGameObject("awake", "NoSuchMethod", "e");
    Deliver();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(console->Lines(), (std::vector<std::string>{
                                    "SendMessage: object asleep not found!\n",
                                    "SendMessage: object underInactive not found!\n",
                                    "SendMessage: object  not found!\n",
                                    "SendMessage: object  not found!\n",
                                    "SendMessage: object / not found!\n",
                                    "SendMessage: object awake does not have receiver for function NoSuchMethod!\n",
                                }));
}

TEST_F(PluginMessageTest, AHandlerThatDestroysItsObjectStopsTheWalkSilently)
{
    Ruvov::GameObject* target = MakeGameObject("doomed");
    AddReceiver(target, "first");
    AddReceiver(target, "second");
    Receiver::destroyTarget = target;
    SendMessageToGameObject("doomed", "DestroySelf", "");
    SendMessageToGameObject("doomed", "OnText", "after");
    Deliver();
    // The first handler destroys the object, so the second component is never called and nothing
    // is logged for that. The one console line comes from the second message, whose lookup then
    // finds no object.
    EXPECT_EQ(Take(), (Calls{"first:destroy"}));
    EXPECT_EQ(console->Lines(), (std::vector<std::string>{"SendMessage: object doomed not found!\n"}));
}

TEST_F(PluginMessageTest, MainThreadSendsDuringDeliveryGoOutInTheSamePass)
{
    AddReceiver(MakeGameObject("target"), "t");
    SendMessageToGameObject("target", "SendMore", "again");
    SendMessageToGameObject("target", "OnText", "queued before");
    Deliver();
    // The message sent from inside the handler joins the end of the queue, behind the one already
    // waiting, and the same pass still delivers it.
    EXPECT_EQ(Take(), (Calls{"t:sendmore", "t:\"queued before\"", "t:\"sent during delivery\""}));
    Deliver();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PluginMessageTest, OtherThreadsSendingDuringDeliveryWaitForTheNextPass)
{
    AddReceiver(MakeGameObject("target"), "t");
    SendMessageToGameObject("target", "StartSenders", "");
    Deliver();
    EXPECT_EQ(Take(), (Calls{"t:started"}));
    // Only after every sender has returned is the count certain to be 400.
    for (std::thread& sender : Receiver::senders)
        sender.join();
    Receiver::senders.clear();
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 400u);
    Deliver();
    EXPECT_EQ(Take(), Calls(400, "t:noargs"));
}

TEST_F(PluginMessageTest, ConcurrentSendersLoseNothing)
{
    AddReceiver(MakeGameObject("target"), "t");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i)
                SendMessageToGameObject("target", "NoArgs", "");
        });
    size_t delivered = 0;
    // Delivers while the 8 threads are still sending their 200 messages each. The frame limit ends
    // the loop even if messages were lost and 1600 is never reached.
    for (int frame = 0; frame < 1000 && delivered < 1600; ++frame)
    {
        Deliver();
        delivered += Take().size();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads)
        thread.join();
    // Picks up whatever was queued after the last frame; the total must then be exactly 1600, with
    // none lost and none delivered twice.
    Deliver();
    delivered += Take().size();
    EXPECT_EQ(delivered, 1600u);
}
} // namespace
