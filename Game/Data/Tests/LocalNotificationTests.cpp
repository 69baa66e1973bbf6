// Local notifications in the test player, read back from the host's
// notification centre: a new record's defaults, every property in place,
// the fire-date window, the badge-clearing notification after the cancel,
// the logging service's lines and the argument errors.
#include <set>
#include "Game/Data/LocalNotificationService.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/Application/LocalNotificationCenter.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Services/LocalNotification.h"

namespace
{
using namespace BrenvikSocialServices;
using System::DateTime;
using System::DateTimeKind;
using Unit = BrenvikLocalNotification::RepeatUnit;

double gNotificationCounter = 0;
double NotificationCounter() { return gNotificationCounter; }

// Seconds after 2001-01-01 00:00:00 UTC, the centre's time line.
double CentreSeconds(DateTime utc)
{
    return double(utc.Ticks() - DivivUvozev::LocalNotification::m_NSReferenceDateTicks) / double(DateTime::kTicksPerSecond);
}

class LocalNotificationTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        SetLocalNotificationsSupported(true);
        CancelAllLocalNotifications();
        ClearLog();
    }
    void TearDown() override
    {
        CancelAllLocalNotifications();
        KitPlayerTest::TearDown();
    }
    // The calendar stands still at this moment, so fresh generators repeat.
    static void CalendarAt(int64_t utcTicks) { ScriptRuntime::SetCalendarClock(utcTicks, &NotificationCounter); }
    static Ref<System::String> Text(const char* text) { return System::String::New(text); }
    size_t LogLinesHolding(const std::string& line) const
    {
        size_t found = 0;
        for (const std::string& message : Messages())
            found += message == line;
        return found;
    }
    const DateTime kRequested = DateTime::New(2030, 5, 6, 7, 8, 9, DateTimeKind::Utc);
};
} // namespace

TEST_F(LocalNotificationTest, ANewRecordRepeatsWeeklyWithEmptyTextsAndUserData)
{
    auto record = MakeRef<BrenvikLocalNotification>();
    record->set_FireDate(kRequested);
    BrenvikLocalNotificationService::GetImplementation()->ScheduleNotification(record);
    const std::vector<LocalNotificationRecord> scheduled = ScheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    const LocalNotificationRecord& n = scheduled[0];
    EXPECT_EQ(n.repeatInterval, 256);
    EXPECT_EQ(n.alertBody, "");
    EXPECT_EQ(n.alertLaunchImage, "");
    EXPECT_EQ(n.soundName, "");
    EXPECT_EQ(n.applicationIconBadgeNumber, 0);
    EXPECT_TRUE(n.hasAction);
    ASSERT_TRUE(n.userInfo.has_value());
    EXPECT_EQ(n.userInfo->kind, PlatformValue::Kind::Dictionary);
    EXPECT_TRUE(n.userInfo->entries.empty());
    ASSERT_TRUE(n.fireDate.has_value());
    EXPECT_EQ(*n.fireDate, CentreSeconds(kRequested)) << "no range: exactly the requested date";
    const std::string date = kRequested.ToString()->ToUTF8();
    EXPECT_EQ(LogLinesHolding("Schedule Date: " + date + " , Range: 0 Seconds , Final Fire Date: " + date), 1u);
}

TEST_F(LocalNotificationTest, EveryPropertyReachesTheScheduledNotification)
{
    const std::pair<Unit, int32_t> units[] = {{Unit::Week, 256}, {Unit::Day, 16}, {Unit::Weekday, 512}, {Unit(7), 16}};
    for (const auto& [unit, calendarUnit] : units)
    {
        CancelAllLocalNotifications();
        auto record = MakeRef<BrenvikLocalNotification>();
        record->set_Body(Text("Class starts, \"now\" \xc3\xa9"));
        record->set_Image(Text("Launch.png"));
        record->set_BadgeNumber(3);
        record->set_RepeatInterval(unit);
        record->set_FireDate(kRequested);
        record->set_FireRangeSeconds(1);
        record->set_Sound(Text("bell.caf"));
        record->Metadata()->Set(Text("level"), Text("12"));
        record->Metadata()->Set(Text("none"), nullptr);
        IOSLocalNotificationService().ScheduleNotification(record);
        const std::vector<LocalNotificationRecord> scheduled = ScheduledLocalNotifications();
        ASSERT_EQ(scheduled.size(), 1u);
        const LocalNotificationRecord& n = scheduled[0];
        EXPECT_EQ(n.repeatInterval, calendarUnit);
        EXPECT_EQ(n.alertBody, "Class starts, \"now\" \xc3\xa9");
        EXPECT_EQ(n.alertLaunchImage, "Launch.png");
        EXPECT_EQ(n.soundName, "bell.caf");
        EXPECT_EQ(n.applicationIconBadgeNumber, 3);
        EXPECT_EQ(*n.fireDate, CentreSeconds(kRequested)) << "a range of 1 gives no offset";
        ASSERT_TRUE(n.userInfo.has_value());
        ASSERT_NE(n.userInfo->Find("level"), nullptr);
        EXPECT_EQ(n.userInfo->Find("level")->text, "12");
        EXPECT_EQ(n.userInfo->Find("none"), nullptr) << "a null value is left out";
    }
}

// Both generators are seeded from the same moment, so the fraction and the
// offset come from one draw: later shifts are 2 to 4 seconds, earlier ones 0 to 2.
TEST_F(LocalNotificationTest, TheFireDateFallsInsideTheRangeByWholeSecondsEitherWay)
{
    std::set<int64_t> offsets;
    for (int i = 0; i < 200; ++i)
    {
        CalendarAt(635000000000000000 + int64_t(i) * 70000);
        const DateTime final = IOSLocalNotificationService().GetFireDate(kRequested, 10);
        const int64_t shift = final.Ticks() - kRequested.Ticks();
        ASSERT_EQ(shift % DateTime::kTicksPerSecond, 0);
        offsets.insert(shift / DateTime::kTicksPerSecond);
    }
    EXPECT_EQ(offsets, (std::set<int64_t>{-2, -1, 0, 2, 3, 4})) << "never 5 either way";
    for (int32_t range : {0, 1, -1})
        EXPECT_EQ(IOSLocalNotificationService().GetFireDate(kRequested, range).Ticks(), kRequested.Ticks()) << range;
}

TEST_F(LocalNotificationTest, ABadRangeOrNoRecordSchedulesNothing)
{
    auto record = MakeRef<BrenvikLocalNotification>();
    record->set_FireRangeSeconds(-2);
    EXPECT_EQ(Raised([&] { IOSLocalNotificationService().ScheduleNotification(record); }),
              "System.ArgumentOutOfRangeException: 'maxValue' must be greater than zero.\nParameter name: maxValue");
    EXPECT_EQ(Raised([] { IOSLocalNotificationService().ScheduleNotification(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(Raised([] { GenericLocalNotificationService().ScheduleNotification(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(Raised([] { IOSLocalNotificationService().GetFireDate(Ref<BrenvikLocalNotification>()); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_TRUE(ScheduledLocalNotifications().empty());

    record->set_FireRangeSeconds(0);
    record->set_FireDate(DateTime::New(2001, 1, 1, 0, 0, 10, DateTimeKind::Utc));
    IOSLocalNotificationService().ScheduleNotification(record);
    ASSERT_EQ(ScheduledLocalNotifications().size(), 1u);
    EXPECT_EQ(*ScheduledLocalNotifications()[0].fireDate, 10.0) << "a past date is passed on";
}

TEST_F(LocalNotificationTest, CancellingLeavesOnlyTheBadgeClearingNotificationDueNow)
{
    CalendarAt(DateTime::New(2029, 1, 2, 3, 4, 5, DateTimeKind::Utc).Ticks());
    auto record = MakeRef<BrenvikLocalNotification>();
    record->set_FireDate(kRequested);
    Ref<LocalNotificationService> service = BrenvikLocalNotificationService::GetImplementation();
    service->ScheduleNotification(record);
    service->ScheduleNotification(record);
    service->UnscheduleAll();
    const std::vector<LocalNotificationRecord> scheduled = ScheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].applicationIconBadgeNumber, -1);
    EXPECT_FALSE(scheduled[0].hasAction);
    EXPECT_FALSE(scheduled[0].alertBody.has_value());
    EXPECT_EQ(*scheduled[0].fireDate, CentreSeconds(DateTime::New(2029, 1, 2, 3, 4, 5, DateTimeKind::Utc)));
}

TEST_F(LocalNotificationTest, TheLoggingServiceOnlyLogs)
{
    CalendarAt(DateTime::New(2030, 5, 6, 7, 8, 0, DateTimeKind::Utc).Ticks());
    auto record = MakeRef<BrenvikLocalNotification>();
    record->set_Body(Text("Hi"));
    record->set_FireDate(kRequested.ToLocalTime());
    GenericLocalNotificationService service;
    service.ScheduleNotification(record);
    service.UnscheduleAll();
    EXPECT_TRUE(ScheduledLocalNotifications().empty());
    const std::string now = DateTime::Now().ToString()->ToUTF8();
    const std::string date = kRequested.ToLocalTime().ToString()->ToUTF8();
    EXPECT_EQ(LogLinesHolding(now + " - If it was supported a notification with the following details would have been "
                                    "scheduled: Message - Hi , Requested Date & Time: " + date +
                              " , Requested Time Range: 0 , Date & Time: " + date + ", delay: 9"),
              1u);
    EXPECT_EQ(LogLinesHolding("Bam! Unscheduled All Notification!"), 1u);
}
