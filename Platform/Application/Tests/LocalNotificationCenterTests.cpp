/*
 * These tests drive the local notification store through its free functions, with a temporary
 * folder standing in for the application's home. What is scheduled goes into a JSON file in the
 * library folder and is read back as records, so the tests compare what went in with what comes
 * out. The home path is process-wide state: it has to be set before the first schedule and cleared
 * once the test is over. One test runs without a home, where the schedule has no file to live in.
 */
#include <gtest/gtest.h>
#include <fstream>
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/LocalNotificationCenter.h"
#include "Platform/Application/Testing/TempFolder.h"

namespace
{
// Points the application's home at a temporary folder for the length of one test. The destructor
// body runs before m_Folder is destroyed, so the cancelling still finds the folder in place.
class NotificationHome
{
public:
    NotificationHome() { SetApplicationHomePath(m_Folder.Path()); }
    ~NotificationHome()
    {
        // Cancel first: after the home path is cleared, the store's path would no longer lead into
        // this folder.
        CancelAllLocalNotifications();
        SetApplicationHomePath("");
    }
    const TempFolder& Folder() const { return m_Folder; }

private:
    TempFolder m_Folder;
};

LocalNotificationRecord FullNotification()
{
    PlatformValue info;
    PlatformValue text;
    text.kind = PlatformValue::Kind::String;
    text.text = "level 3";
    PlatformValue bytes;
    bytes.kind = PlatformValue::Kind::Data;
    bytes.data = {0, 255, 7};
    PlatformValue list;
    list.kind = PlatformValue::Kind::Array;
    list.items = {text, bytes};
    PlatformValue when;
    when.kind = PlatformValue::Kind::Date;
    when.number = 86400.5;
    // A string, a nested array holding raw bytes, and a date with a fraction: kinds that plain
    // JSON does not tell apart by itself, so the file has to carry them in a form that reads back
    // equal.
    info.entries = {{"where", text}, {"list", list}, {"when", when}};
    LocalNotificationRecord n;
    n.fireDate = 3600;
    n.repeatInterval = 16;
    n.alertBody = "Come back";
    n.soundName = "ding.caf";
    n.hasAction = false;
    n.applicationIconBadgeNumber = 2;
    n.userInfo = info;
    return n;
}
} // namespace

TEST(LocalNotificationCenter, ScheduledNotificationsSurviveInTheLibraryFolderUntilCancelled)
{
    NotificationHome home;
    LocalNotificationRecord full = FullNotification();
    ScheduleLocalNotification(full);
    // A default record next to a full one shows that fields left unset come back unset, not as
    // empty strings.
    ScheduleLocalNotification(LocalNotificationRecord{});
    EXPECT_EQ(ScheduledLocalNotificationsPath(), GetUserLibraryPath() + "/ScheduledLocalNotifications.json");

    // What a later run reads is the file, field for field.
    std::vector<LocalNotificationRecord> listed = ScheduledLocalNotifications();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], full);
    EXPECT_EQ(listed[1], LocalNotificationRecord{});
    EXPECT_FALSE(listed[1].alertBody.has_value());

    CancelAllLocalNotifications();
    EXPECT_TRUE(ScheduledLocalNotifications().empty());
    EXPECT_FALSE(std::filesystem::exists(ScheduledLocalNotificationsPath()));
}

TEST(LocalNotificationCenter, ADamagedStoreReadsAsEmptyAndIsReplacedByTheNextSchedule)
{
    NotificationHome home;
    std::filesystem::create_directories(GetUserLibraryPath());
    // The text breaks off after the colon, so it is not a complete JSON document. The stream is a
    // temporary and closes at the end of the statement, before the store is read.
    std::ofstream(ScheduledLocalNotificationsPath()) << "[{\"repeatInterval\": ";
    EXPECT_TRUE(ScheduledLocalNotifications().empty());
    ScheduleLocalNotification(FullNotification());
    EXPECT_EQ(ScheduledLocalNotifications().size(), 1u);
}

TEST(LocalNotificationCenter, WithoutAHomeTheScheduleIsKeptInMemory)
{
    SetApplicationHomePath("");
    if (!GetApplicationHomePath().empty())
        GTEST_SKIP() << "the environment names a home";
    ScheduleLocalNotification(FullNotification());
    EXPECT_EQ(ScheduledLocalNotifications().size(), 1u);
    CancelAllLocalNotifications();
    EXPECT_TRUE(ScheduledLocalNotifications().empty());
}
