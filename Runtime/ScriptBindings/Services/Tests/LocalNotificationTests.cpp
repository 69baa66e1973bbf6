#include <cstdlib>
#include <ctime>
#include "Platform/Application/LocalNotificationCenter.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Runtime/ScriptBindings/Services/Tests/ServicesTestSupport.h"
#include "ScriptAPI/Services/LocalNotification.h"

using namespace ServicesTests;
using DivivUvozev::LocalNotification;
using DivivUvozev::NotificationServices;
using System::DateTime;
using System::DateTimeKind;

namespace
{
class NotificationTest : public ServicesTest
{
protected:
    // What the scheduler received, scheduling the notification first.
    static LocalNotificationRecord Scheduled(const Ref<LocalNotification>& n)
    {
        NotificationServices::ScheduleLocalNotification(n);
        std::vector<LocalNotificationRecord> all = ScheduledLocalNotifications();
        return all.empty() ? LocalNotificationRecord{} : all.back();
    }
};

std::string NotificationRaised(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        return e.GetException()->GetClass()->FullName() + ": " + Utf8(e.GetException()->Message());
    }
    return "none";
}

Ref<System::Object> Key(const char* text) { return System::String::New(text); }
} // namespace

TEST_F(NotificationTest, FireDatesAreSecondsAfterTheReferenceDateInUtc)
{
    setenv("TZ", "EST5", 1);  // five hours behind UTC, no daylight saving
    tzset();
    struct Case
    {
        DateTime date;
        double seconds;
    } cases[] = {
        {DateTime::New(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc), 0},
        {DateTime::New(2001, 1, 2, 0, 0, 0, DateTimeKind::Utc), 86400},
        {DateTime::New(2001, 1, 1, 0, 0, 0, DateTimeKind::Local), 5 * 3600},
        {DateTime::New(2000, 12, 31, 23, 59, 59, DateTimeKind::Utc).AddSeconds(0.5), -0.5},
    };
    for (const Case& c : cases)
    {
        Ref<LocalNotification> n = MakeRef<LocalNotification>();
        n->set_fireDate(c.date);
        LocalNotificationRecord record = Scheduled(n);
        ASSERT_TRUE(record.fireDate.has_value());
        EXPECT_DOUBLE_EQ(*record.fireDate, c.seconds) << c.date.ToString()->ToUTF8();
    }
    unsetenv("TZ");
    tzset();
}

TEST_F(NotificationTest, SettersReachTheSchedulerAndNullClearsTheText)
{
    Ref<LocalNotification> n = MakeRef<LocalNotification>();
    n->set_alertBody(System::String::New("Your crops are ready"));
    n->set_alertBody(nullptr);
    EXPECT_FALSE(Scheduled(n).alertBody.has_value());
    n->set_alertBody(System::String::New("Back again"));
    n->set_repeatInterval(DivivUvozev::CalendarUnit::Day);
    n->set_hasAction(false);
    n->set_alertLaunchImage(System::String::New("Default.png"));
    n->set_applicationIconBadgeNumber(3);
    n->set_soundName(System::String::New("bell.caf"));
    LocalNotificationRecord record = Scheduled(n);
    EXPECT_EQ(record.alertBody, "Back again");
    EXPECT_EQ(record.repeatInterval, 16);
    EXPECT_FALSE(record.hasAction);
    EXPECT_EQ(record.alertLaunchImage, "Default.png");
    EXPECT_EQ(record.applicationIconBadgeNumber, 3);
    EXPECT_EQ(record.soundName, "bell.caf");
}

TEST_F(NotificationTest, UserInfoConvertsEveryKindAndKeepsWideIntegers)
{
    Ref<System::Collections::Hashtable> info = MakeRef<System::Collections::Hashtable>();
    auto bytes = System::ArrayOf<uint8_t>::New(3);
    bytes[0] = 1, bytes[1] = 2, bytes[2] = 255;
    auto words = System::ArrayOf<Ref<System::String>>::New(2);
    words[0] = System::String::New("a");
    words[1] = System::String::New("b");
    Ref<System::Collections::Hashtable> inner = MakeRef<System::Collections::Hashtable>();
    inner->Add(Key("level"), ScriptRuntime::Box(int32_t{7}));
    info->Add(Key("bytes"), Ref<System::Object>(bytes.Get()));
    info->Add(Key("words"), Ref<System::Object>(words.Get()));
    info->Add(Key("none"), Ref<System::Object>(System::ArrayOf<Ref<System::String>>::New(0).Get()));
    info->Add(Key("inner"), inner);
    info->Add(Key("when"), ScriptRuntime::Box(DateTime::New(2001, 1, 1, 0, 0, 0, DateTimeKind::Utc)));
    info->Add(Key("big"), ScriptRuntime::Box(int64_t{1} << 40));
    info->Add(Key("ratio"), ScriptRuntime::Box(0.25));
    info->Add(Key("on"), ScriptRuntime::Box(true));
    info->Add(Key("left out"), nullptr);
    Ref<LocalNotification> n = MakeRef<LocalNotification>();
    n->set_userInfo(info);
    LocalNotificationRecord record = Scheduled(n);
    ASSERT_TRUE(record.userInfo.has_value());
    const PlatformValue& v = *record.userInfo;
    EXPECT_EQ(v.entries.size(), 8u);
    EXPECT_EQ(v.Find("bytes")->kind, PlatformValue::Kind::Data);
    EXPECT_EQ(v.Find("bytes")->data, (std::vector<uint8_t>{1, 2, 255}));
    ASSERT_EQ(v.Find("words")->items.size(), 2u);
    EXPECT_EQ(v.Find("words")->items[1].text, "b");
    EXPECT_EQ(v.Find("none")->kind, PlatformValue::Kind::Array);
    EXPECT_TRUE(v.Find("none")->items.empty());
    EXPECT_EQ(v.Find("inner")->Find("level")->integer, 7);
    EXPECT_EQ(v.Find("when")->kind, PlatformValue::Kind::Date);
    EXPECT_EQ(v.Find("when")->number, 0.0);
    EXPECT_EQ(v.Find("big")->integer, int64_t{1} << 40);
    EXPECT_EQ(v.Find("ratio")->number, 0.25);
    EXPECT_TRUE(v.Find("on")->boolean);
    EXPECT_EQ(v.Find("left out"), nullptr);
}

TEST_F(NotificationTest, BadUserInfoRaisesAndKeepsThePreviousOne)
{
    Ref<LocalNotification> n = MakeRef<LocalNotification>();
    Ref<System::Collections::Hashtable> good = MakeRef<System::Collections::Hashtable>();
    good->Add(Key("kept"), Key("yes"));
    n->set_userInfo(good);
    Ref<System::Collections::Hashtable> intKey = MakeRef<System::Collections::Hashtable>();
    intKey->Add(ScriptRuntime::Box(int32_t{1}), Key("x"));
    Ref<System::Collections::Hashtable> badValue = MakeRef<System::Collections::Hashtable>();
    badValue->Add(Key("listener"), MakeRef<Listener>());
    for (const Ref<System::Collections::Hashtable>& bad : {intKey, badValue})
        EXPECT_EQ(NotificationRaised([&] { n->set_userInfo(bad); }),
                  "DivivUvozev.RorodOzorirozo: Invalid key/value type.");
    LocalNotificationRecord record = Scheduled(n);
    ASSERT_TRUE(record.userInfo.has_value());
    EXPECT_EQ(record.userInfo->Find("kept")->text, "yes");
}

TEST_F(NotificationTest, CancellingAlsoCancelsNotificationsOfEarlierRuns)
{
    // An earlier run left two in the store.
    ScheduleLocalNotification(LocalNotificationRecord{});
    ScheduleLocalNotification(LocalNotificationRecord{});
    NotificationServices::ScheduleLocalNotification(MakeRef<LocalNotification>());
    EXPECT_EQ(ScheduledLocalNotifications().size(), 3u);
    NotificationServices::CancelAllLocalNotifications();
    EXPECT_TRUE(ScheduledLocalNotifications().empty());
}

TEST_F(NotificationTest, ANullNotificationRaisesAndAPlatformWithoutThemDoesNothing)
{
    EXPECT_EQ(NotificationRaised([] { NotificationServices::ScheduleLocalNotification(nullptr); }),
              "System.NullReferenceException: (null)");
    SetLocalNotificationsSupported(false);
    Ref<LocalNotification> n = MakeRef<LocalNotification>();
    n->set_alertBody(System::String::New("unseen"));
    Ref<System::Collections::Hashtable> intKey = MakeRef<System::Collections::Hashtable>();
    intKey->Add(ScriptRuntime::Box(int32_t{1}), Key("x"));
    n->set_userInfo(intKey);  // not even converted
    NotificationServices::ScheduleLocalNotification(n);
    EXPECT_TRUE(ScheduledLocalNotifications().empty());
    EXPECT_NE(n->notificationWrapper, nullptr);
}
