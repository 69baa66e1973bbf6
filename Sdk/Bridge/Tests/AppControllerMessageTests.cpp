// The SDK's application controller and the bridge's queue: what waits for
// the direct callback, what goes out as plug-in messages, and in what order.
#include "Classes/AppControllerRegistry.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/RunLoop.h"
#include "Sdk/Bridge/Testing/ZoltBridgeFixture.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltMessageQueue.h"

namespace
{
using Calls = std::vector<std::string>;

// The main run loop and the plug-in message queue outlive a single test, so this fixture resets
// the first and measures the second against a count taken at the start.
class AppControllerMessageTest : public ZoltBridgeTest
{
protected:
    void SetUp() override
    {
        ZoltBridgeTest::SetUp();
        GetMainRunLoop().Reset();
        m_PluginMessagesBefore = GetPluginMessageQueue().GetCount();
    }

    void TearDown() override
    {
        GetMainRunLoop().Reset();
        ZoltBridgeTest::TearDown();
    }

    // Launches the application with the SDK's controller for two frames.
    void RunApplication(ZQUZoltRuvovAppController& controller)
    {
        controller.SetPlayerFunctions(NoEngineFunctions());
        // The limit of two frames ends the run. The shell leaves through AppShellExitRequest,
        // which is caught here so that the test can go on to its checks.
        controller.SetFrameLimit(2);
        try
        {
            RunApplicationMain(controller);
        }
        catch (const AppShellExitRequest&)
        {
        }
    }

    // The fixture's pause stand-in, and no engine behind the rest.
    static AppShellPlayerFunctions NoEngineFunctions()
    {
        AppShellPlayerFunctions f = StandInPlayerFunctions();
        f.initEngineNoGraphics = [](const std::string&, const std::string&) { return true; };
        f.initializeGfxDevice = [] { return true; };
        f.initEngineGraphics = [] { return true; };
        f.loadFirstLevel = [] {};
        f.playerLoop = [] {};
        f.setFocus = [](bool) {};
        f.cleanup = [](bool, bool) { return true; };
        f.staticDestroy = [] {};
        f.quitRequested = [] { return false; };
        return f;
    }

    // The subtraction is unsigned, so it holds only while nothing empties the queue during the
    // test.
    size_t NewPluginMessages() const { return GetPluginMessageQueue().GetCount() - m_PluginMessagesBefore; }

    size_t m_PluginMessagesBefore = 0;
};

// The did-finish step shows up twice: once as a plug-in message sent at once, and once as a record
// that waits for the callback.
TEST_F(AppControllerMessageTest, LaunchRecordsWaitForTheCallbackThenGoOutInOrder)
{
    ZQUZoltRuvovAppController controller;
    RunApplication(controller);
    EXPECT_EQ(NewPluginMessages(), 1u) << "didFinishLaunchingWithOptions goes out as a message at once";
    EXPECT_EQ(GetQueuedAppControllerMessageCount(), 3u) << "will finish, did finish, became active";
    EXPECT_TRUE(DirectCalls().empty());
    const size_t willFinish = m_Log->Text().find("ZQUZoltRuvovAppController willFinishLaunchingWithOptions\n");
    const size_t didFinish = m_Log->Text().find("ZQUZoltRuvovAppController didFinishLaunchingWithOptions\n");
    const size_t active = m_Log->Text().find("ZQUZoltRuvovAppController applicationDidBecomeActive\n");
    // Only the last position needs its own check. A missing line gives npos, the largest size_t,
    // so if either earlier line were missing its less-than comparison below would fail.
    ASSERT_NE(active, std::string::npos);
    EXPECT_LT(willFinish, didFinish);
    EXPECT_LT(didFinish, active);
    EXPECT_EQ(m_Log->CountContaining("applicationDidFinishLaunching\n"), 0u) << "the host never calls the legacy step";

    // Registering flushes the three waiting records in order: two go to the callback and the third
    // becomes a plug-in message, which raises the count from 1 to 2.
    RegisterSendDirectMessageToRuvovCallback(&RecordDirectCall);
    EXPECT_EQ(DirectCalls(), (Calls{"willFinishLaunchingWithOptions()", "didFinishLaunchingWithOptions()"}));
    EXPECT_EQ(NewPluginMessages(), 2u) << "applicationDidBecomeActive as a message";
    EXPECT_EQ(GetQueuedAppControllerMessageCount(), 0u);
}

// With the callback in place nothing waits: of the four events three arrive as direct calls and
// one as a plug-in message.
TEST_F(AppControllerMessageTest, OnceRegisteredEveryRecordGoesOutWhenQueued)
{
    ZQUZoltRuvovAppController controller;
    RegisterSendDirectMessageToRuvovCallback(&RecordDirectCall);
    controller.WillResignActive();
    controller.DidEnterBackground();
    controller.WillEnterForeground();
    controller.ApplicationDidFinishLaunching();
    EXPECT_EQ(DirectCalls(), (Calls{"applicationWillResignActive()", "applicationDidEnterBackground()",
                                    "applicationDidFinishLaunching()"}));
    EXPECT_EQ(NewPluginMessages(), 1u) << "applicationWillEnterForeground";
    EXPECT_EQ(m_Log->CountContaining("ZQUZoltRuvovAppController applicationDidEnterBackground\n"), 1u);
}

TEST_F(AppControllerMessageTest, EnteringTheBackgroundBeforeRegistrationDropsTheQueue)
{
    ZQUZoltRuvovAppController controller;
    controller.WillFinishLaunching({});
    controller.WillResignActive();
    EXPECT_EQ(GetQueuedAppControllerMessageCount(), 2u);
    controller.DidEnterBackground();
    EXPECT_EQ(GetQueuedAppControllerMessageCount(), 0u) << "dropped, and the event itself is not queued";
    // Registering after the drop finds an empty queue, so the two earlier records are lost for
    // good rather than delivered late.
    RegisterSendDirectMessageToRuvovCallback(&RecordDirectCall);
    EXPECT_TRUE(DirectCalls().empty());
}

// A direct call that queues another record: it goes out in the same loop.
void QueueFromTheCallback(const char* method, const char* param)
{
    // Records its own call before it queues the next one. Only "first" queues anything, so the
    // chain ends after one step.
    ZoltBridgeTest::RecordDirectCall(method, param);
    if (std::string(method) == "first")
        QueueAppControllerMessage(false, "second", "b");
}

TEST_F(AppControllerMessageTest, RecordsQueuedByADeliveryGoOutInTheSameLoop)
{
    QueueAppControllerMessage(false, "first", "a");
    QueueAppControllerMessage(false, nullptr, nullptr);
    EXPECT_EQ(GetQueuedAppControllerMessageCount(), 1u) << "no method, no record";
    // This single registration delivers both records, though the second does not exist until the
    // first has been handed over.
    RegisterSendDirectMessageToRuvovCallback(&QueueFromTheCallback);
    EXPECT_EQ(DirectCalls(), (Calls{"first(a)", "second(b)"}));
}

TEST_F(AppControllerMessageTest, TheSdkControllerIsTheShellsClassOnceRegistered)
{
    const char* name = RegisterZoltAppControllerClass();
    EXPECT_STREQ(name, "ZQUZoltRuvovAppController");
    // Creates the controller by the registered name alone, as a caller that knows only the name
    // would; the cast then proves its class.
    std::unique_ptr<RuvovAppController> controller = CreateAppController(name);
    EXPECT_NE(dynamic_cast<ZQUZoltRuvovAppController*>(controller.get()), nullptr);
}
} // namespace
