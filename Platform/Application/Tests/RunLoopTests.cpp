/*
 * Checks the order in which a run loop, the notification center and the application lifecycle call
 * back, by having callbacks append words to a log and comparing the whole log. The loop tests
 * build a local RunLoop and step it by turns, so queued blocks, timers and the hook can be told
 * apart. The last test instead drives RunApplicationMain with a recording delegate, and it shares
 * the main run loop and default notification center with the rest of the process. What it
 * registers there it must therefore remove again.
 */
#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
// At namespace scope because the delegate's methods and the lambdas without captures write to it;
// the test that uses it clears it first.
std::vector<std::string> gRunLoopLog;

TEST(RunLoop, APostedBlockRunsOnTheNextTurnNeverTheOneThatPostedIt)
{
    RunLoop loop;
    std::vector<std::string> log;
    loop.Post([&] {
        log.push_back("first");
        loop.Post([&] { log.push_back("posted by first"); });
    });
    loop.Post([&] { log.push_back("second"); });
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // The inner block was queued while the first turn was running, so it waits there although that
    // turn also went on to run "second".
    EXPECT_EQ(loop.GetQueuedBlockCount(), 1u);
    loop.RunOneTurn();
    EXPECT_EQ(log.back(), "posted by first");
    EXPECT_FALSE(loop.RunOneTurn()) << "nothing left to run";
}

TEST(RunLoop, TimersFireByIntervalSkipWhilePausedAndRunAfterTheQueue)
{
    RunLoop loop;
    std::vector<std::string> log;
    int every = loop.AddTimer(0, [&] { log.push_back("every"); });
    // An interval counts the turns skipped between firings: 0 fires on turns 1, 2, 3 and 4, while
    // 2 fires on turns 1 and 4.
    loop.AddTimer(2, [&] { log.push_back("third"); });
    loop.Post([&] { log.push_back("block"); });
    for (int turn = 0; turn < 4; ++turn)
        loop.RunOneTurn();
    EXPECT_EQ(log, (std::vector<std::string>{"block", "every", "third", "every", "every", "every", "third"}));
    log.clear();
    loop.SetTimerPaused(every, true);
    EXPECT_TRUE(loop.IsTimerPaused(every));
    // This is turn 5. The timer with interval 2 last fired on turn 4 and is not due, so an empty
    // log shows that the paused one was skipped.
    loop.RunOneTurn();
    EXPECT_TRUE(log.empty());
}

TEST(RunLoop, TheTurnHookRunsFirstAndStopLeavesTheRestQueued)
{
    RunLoop loop;
    std::vector<std::string> log;
    loop.SetTurnHook([&] { log.push_back("hook"); });
    loop.Post([&] {
        log.push_back("stop");
        loop.Stop();
    });
    loop.Post([&] { log.push_back("later"); });
    loop.Run();
    // A single "hook" shows that Run returned after the turn that called Stop.
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "stop"}));
    EXPECT_EQ(loop.GetQueuedBlockCount(), 1u);
}

TEST(NotificationCenter, ObserversHearPostsSynchronouslyInOrderUntilRemoved)
{
    NotificationCenter center;
    std::vector<std::string> log;
    int a = 0, b = 0;
    // The any_cast throws unless userInfo holds exactly a std::string, which is why the posts to
    // "n" wrap their text in one instead of passing a literal.
    center.AddObserver(&a, "n", [&](const Notification& n) { log.push_back("a:" + std::any_cast<std::string>(n.userInfo)); });
    center.AddObserver(&b, "n", [&](const Notification&) { log.push_back("b"); });
    center.AddObserver(&a, "other", [&](const Notification&) { log.push_back("a other"); });
    center.Post("n", &center, std::string("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b"}));
    // The observer's address is the key, so one call drops both of a's registrations, "n" and
    // "other".
    center.RemoveObserver(&a);
    log.clear();
    center.Post("n", nullptr, std::string("y"));
    center.Post("other", nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

class RecordingDelegate : public ApplicationDelegate
{
public:
    bool DidFinishLaunching(const LaunchOptions&) override
    {
        gRunLoopLog.push_back("launch");
        // Posted during launch but run by the loop later: "active" comes before "frame begins" in
        // the expected log.
        GetMainRunLoop().Post([] {
            gRunLoopLog.push_back("frame begins");
            // raise returns only after a handler has run, so "frame ends" is logged only if the
            // signal does not end the process on the spot.
            std::raise(SIGTERM);
            gRunLoopLog.push_back("frame ends");
        });
        return true;
    }
    void DidBecomeActive() override { gRunLoopLog.push_back("active"); }
    void WillResignActive() override { gRunLoopLog.push_back("resign"); }
    void WillTerminate() override { gRunLoopLog.push_back("terminate"); }
};

TEST(Application, ATerminationSignalLetsTheFrameFinishThenResignsAndTerminates)
{
    gRunLoopLog.clear();
    RecordingDelegate delegate;
    int observer = 0;
    GetDefaultNotificationCenter().AddObserver(&observer, ApplicationEventNotificationName(ApplicationEvent::WillTerminate),
                                               [](const Notification&) { gRunLoopLog.push_back("told"); });
    // Every event the application sent, as its notification tells it.
    static std::vector<std::string> sent;
    sent.clear();
    int listener = 0;
    // Walks the enum by value, which relies on its events being contiguous from 0 up to
    // WillTerminate.
    for (int event = 0; event <= int(ApplicationEvent::WillTerminate); ++event)
        GetDefaultNotificationCenter().AddObserver(&listener, ApplicationEventNotificationName(ApplicationEvent(event)),
                                                   [](const Notification& n) { sent.push_back(n.name); });
    EXPECT_EQ(RunApplicationMain(delegate), 0);
    GetDefaultNotificationCenter().RemoveObserver(&observer);
    GetDefaultNotificationCenter().RemoveObserver(&listener);
    std::vector<std::string> expected;
    for (ApplicationEvent event : {ApplicationEvent::DidFinishLaunching, ApplicationEvent::DidBecomeActive,
                                   ApplicationEvent::WillResignActive, ApplicationEvent::WillTerminate})
        expected.push_back(ApplicationEventNotificationName(event));
    EXPECT_EQ(sent, expected);
    // "told" after "terminate" fixes that the delegate hears of an event before the notification's
    // observers do.
    EXPECT_EQ(gRunLoopLog, (std::vector<std::string>{"launch", "active", "frame begins", "frame ends", "resign",
                                                     "terminate", "told"}));
    EXPECT_EQ(GetApplicationDelegate(), nullptr);
}
} // namespace
