// The reachability notifier over the device's flags, a network line played
// into it, delayed main-queue blocks on the settable clock, and the atomic
// file writer.
#include <cerrno>
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/RecordedInputPlayback.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/WriteFileAtomically.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace
{
// Observers are registered under the fixture's own address, so RemoveObserver(this) finds those a
// test added. The override is global and would otherwise carry over into the next test.
class ReachabilityTest : public testing::Test
{
protected:
    void TearDown() override
    {
        ClearReachabilityOverride();
        GetDefaultNotificationCenter().RemoveObserver(this);
    }
};

TEST_F(ReachabilityTest, StatusesFollowTheFlags)
{
    // 2 alone means WiFi, and adding 4 makes it not reachable. Adding 0x40000 gives WWAN, and does
    // so even with 4 set, so that bit has to be weighed before 4 rules the connection out.
    const std::pair<uint32_t, NetworkStatus> cases[] = {
        {0, NotReachable}, {2, ReachableViaWiFi}, {2 | 0x40000, ReachableViaWWAN}, {2 | 4, NotReachable},
        {2 | 4 | 0x40000, ReachableViaWWAN}};
    for (const auto& [flags, status] : cases)
        EXPECT_EQ(NetworkStatusFromFlags(flags), status) << flags;
    // Several flag values share a status, so flags cannot be recovered from it. What must hold is
    // the way round: the flags chosen for a status map back to that status.
    for (NetworkStatus status : {NotReachable, ReachableViaWiFi, ReachableViaWWAN})
        EXPECT_EQ(NetworkStatusFromFlags(ReachabilityFlagsFor(status)), status);
}

TEST_F(ReachabilityTest, AChangeTellsEveryStartedNotifierAndTheProfileResetsIt)
{
    // quiet is never started: it still answers with the current status, but posts nothing.
    Reachability started, quiet;
    started.startNotifier();
    std::vector<const void*> objects;
    GetDefaultNotificationCenter().AddObserver(this, kReachabilityChangedNotification,
                                               [&](const Notification& note) { objects.push_back(note.object); });
    SetReachabilityFlags(ReachabilityFlagsFor(NotReachable));
    EXPECT_EQ(quiet.currentReachabilityStatus(), NotReachable);
    // The notification's object is the notifier that posted it, which is how an observer tells
    // several apart.
    EXPECT_EQ(objects, std::vector<const void*>{&started});
    {
        // The inner scope destroys this notifier before the next change. Were it still registered,
        // that change would add two entries and the count would be 3.
        Reachability gone;
        gone.startNotifier();
    }
    SetReachabilityFlags(ReachabilityFlagsFor(ReachableViaWWAN));
    EXPECT_EQ(objects.size(), 2u) << "a destroyed notifier is stopped";
    EXPECT_EQ(started.currentReachabilityStatus(), ReachableViaWWAN);
    DeviceProfile profile;
    profile.reachabilityFlags = 0;
    // The override still says WWAN at this point, so reading NotReachable shows that setting a
    // profile drops the override as well as bringing in new flags.
    SetDeviceProfile(profile);
    EXPECT_EQ(started.currentReachabilityStatus(), NotReachable) << "a new profile's flags hold";
    SetDeviceProfile(DeviceProfile());
}

TEST_F(ReachabilityTest, ARecordedNetworkLineChangesTheReachabilityInItsFrame)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    ASSERT_TRUE(ParseRecordedInput("network 2 none\nnetwork 4 cellular", events, error));
    RecordedInputPlayback playback(events, RecordedInputView());
    TouchTable table;
    Reachability notifier;
    // Frames 0 and 1 show the device's own flags. The line for frame 2 holds through frame 3,
    // since a status stays until the next line changes it. The notifier is not started: the status
    // is read, not delivered.
    const NetworkStatus expected[] = {ReachableViaWiFi, ReachableViaWiFi, NotReachable, NotReachable, ReachableViaWWAN};
    for (uint32_t frame = 0; frame < 5; ++frame)
    {
        playback.PlayFrame(frame, table);
        EXPECT_EQ(notifier.currentReachabilityStatus(), expected[frame]) << frame;
    }
}

TEST(RunLoopDelayed, BlocksRunOnceTheirTimeHasPassedOnTheSettableClock)
{
    // The clock stands still unless advanced, so the due times are exactly 105, 101, 102 and 100.
    SetManualTimeSinceStartup(100.0);
    RunLoop loop;
    std::vector<std::string> ran;
    loop.PostAfter(5.0, [&] { ran.push_back("five"); });
    loop.PostAfter(1.0, [&] { ran.push_back("one"); });
    // PostAfter returns the handle that CancelDelayed takes.
    const int cancelled = loop.PostAfter(2.0, [&] { ran.push_back("cancelled"); });
    loop.PostAfter(0.0, [&] { ran.push_back("now"); });
    loop.CancelDelayed(cancelled);
    EXPECT_TRUE(loop.RunOneTurn());
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    // Now 104.999: the block due at 101 runs and the one due at 105 does not. The cancelled block,
    // due at 102, would show up here too.
    AdvanceManualTimeSinceStartup(4.999);
    loop.RunOneTurn();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "one"}));
    AdvanceManualTimeSinceStartup(10.0);
    // This turn runs the last block and still returns true; the false comes from the next turn,
    // which finds nothing pending.
    EXPECT_TRUE(loop.RunOneTurn()) << "a pending delayed block keeps the loop alive";
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "one", "five"}));
    EXPECT_FALSE(loop.RunOneTurn());
    ClearManualTimeSinceStartup();
}

TEST(WriteFileAtomically, OwnerOnlyNoTemporaryLeftAndAFailureKeepsTheOldFile)
{
    TempFolder folder;
    // Neither deep nor er exists yet, so the writer has to create the parent folders.
    const std::string path = folder.Path() + "/deep/er/file.json";
    ASSERT_TRUE(WriteFileAtomically(path, "first", 5));
    ASSERT_TRUE(WriteFileAtomically(path, "second", 6));
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "second");
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask strips the file type bits from st_mode. 0600 is read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/deep/er"))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file stays";

    // A folder in the target's place: the rename fails, the temporary file goes.
    const std::string blocked = folder.Path() + "/blocked";
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_FALSE(WriteFileAtomically(blocked, "x", 1));
    // The clean-up of the temporary file comes after the failed rename and must not overwrite
    // errno, or the caller would see the wrong cause.
    EXPECT_EQ(errno, EISDIR) << "the failed step's cause";
    entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 2u) << "only deep and blocked";
}

TEST(WriteFileAtomically, ACacheWriteIsFlushedLaterByItsPath)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/cache.json";
    // With kCache the file is in place and readable at once, while forcing it to disk is left to a
    // later call that needs just the path.
    ASSERT_TRUE(WriteFileAtomically(path, "cached", 6, WriteDurability::kCache));
    EXPECT_TRUE(FlushFileToDisk(path));
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "cached");
    EXPECT_FALSE(FlushFileToDisk(folder.Path() + "/missing.json"));
    EXPECT_EQ(errno, ENOENT);
}

TEST(WriteFileAtomically, SeveralCacheWritesAreFlushedTogetherAndTheMissingOnesNamed)
{
    TempFolder folder;
    const std::string first = folder.Path() + "/one/content.json", second = folder.Path() + "/two/content.json";
    ASSERT_TRUE(WriteFileAtomically(first, "1", 1, WriteDurability::kCache));
    ASSERT_TRUE(WriteFileAtomically(second, "22", 2, WriteDurability::kCache));
    const std::string missing = folder.Path() + "/gone/content.json";
    // The missing path stands between two good ones and first is given twice: the result names the
    // missing file once, and a repeated path is no failure.
    EXPECT_EQ(FlushFilesToDisk({first, missing, second, first}), std::vector<std::string>{missing});
    EXPECT_TRUE(FlushFilesToDisk({}).empty());
    EXPECT_EQ(std::filesystem::file_size(second), 2u) << "flushing leaves the bytes as they are";
}
} // namespace
