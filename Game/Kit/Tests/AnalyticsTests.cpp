// Analytics events: the readable log line, the hand-off through the SDK
// wrapper to the analytics service, and the catch-all around both.
#include <functional>
#include <string>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUFlurryButtonPressedSc.h"
#include "Game/Kit/ZQUFlurrySc.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"

namespace
{
using Parameters = Brenvik::Plugins::ZOLT::EventParameters;
using System::String;
using Strings = std::vector<std::string>;

// Writes each call as "kind name timed [key=value ...]".
class RecordingAnalytics : public System::Object, public Brenvik::Plugins::ZOLT::IZoltAnalytics
{
public:
    // Kept in call order; tests clear it between cases so that each comparison sees one case's
    // calls.
    Strings calls;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RecordingAnalytics>& b)
    {
        b.Name("KitTests", "RecordingAnalytics").Implements<Brenvik::Plugins::ZOLT::IZoltAnalytics>();
    }

    void LogEvent(Ref<String> eventName, Ref<Parameters> parameters, bool timed) override
    {
        // The word timed or plain shows which flag arrived; an end call carries no flag and starts
        // with "end", so the two operations cannot be mistaken for each other.
        calls.push_back("log " + eventName->ToUTF8() + (timed ? " timed" : " plain") + Describe(parameters));
    }
    void EndLogEvent(Ref<String> eventName, Ref<Parameters> parameters) override
    {
        calls.push_back("end " + eventName->ToUTF8() + Describe(parameters));
    }
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltAnalytics> GetImplementation() override
    {
        // Returns itself, so a call lands in the same list whether it goes to the service or to
        // its implementation.
        return Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltAnalytics>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

private:
    // Keeps a missing table apart from an empty one: null gives " null", while an empty table adds
    // nothing.
    static std::string Describe(const Ref<Parameters>& parameters)
    {
        if (!parameters.Get())
            return " null";
        std::string text;
        for (const auto& [key, value] : *parameters)
            text += " " + key->ToUTF8() + "=" + value->ToUTF8();
        return text;
    }
};

// A null value is stored as a null reference instead of being passed to String::New; the
// null-value test depends on this.
Ref<Parameters> Table(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    Ref<Parameters> table = MakeRef<Parameters>();
    for (const auto& [key, value] : entries)
        table->Add(String::New(key), value ? String::New(value) : nullptr);
    return table;
}

// Puts a recording service in the wrapper's slot for the length of each test, so the tests see
// both the log lines and what was delivered.
class AnalyticsTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        // The base goes first because script classes and objects need the booted player.
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<RecordingAnalytics>()->registered)
        {
            ScriptRuntime::RegisterClass<RecordingAnalytics>(ScriptRuntime::CreateImage("GameKitTests.dll"));
        }
        analytics = MakeRef<RecordingAnalytics>();
        ZOLTWrapper::Instance()->zoltAnalytics = analytics;
        // Drops the lines logged while setting up, so a test starts from an empty log.
        ClearLog();
    }
    void TearDown() override
    {
        // The wrapper's reference must go before the player stops, because the stop fails a test
        // while script objects are still held. The fixture's own reference goes with its members,
        // which is still before the base destructor stops the player.
        if (Ref<ZOLTWrapper> wrapper = ZOLTWrapper::Instance())
            wrapper->zoltAnalytics = nullptr;
        KitPlayerTest::TearDown();
    }

    Ref<RecordingAnalytics> analytics;
};

// Each entry is written as "key,value. ", so a=1 and b=2 give "(a,1. b,2. )". LogTimedEvent
// reaches the service as LogEvent with the flag set. A null table logs no line, yet the event is
// still delivered.
TEST_F(AnalyticsTest, EachCallLogsItsLineAndReachesTheServiceByItsOperation)
{
    struct Case
    {
        std::function<void()> call;
        Strings logged;
        std::string delivered;
    };
    // Makes a new string at each call, when the case runs, not when the table of cases is built.
    auto name = [] { return String::New("level_end"); };
    const Case cases[] = {
        {[&] { ZQUFlurrySc::LogEvent(name(), Table({{"level", "3"}}), false); },
         {"Flurry event:level_end(level,3. )"}, "log level_end plain level=3"},
        {[&] { ZQUFlurrySc::LogEvent(name(), Table({{"a", "1"}, {"b", "2"}}), true); },
         {"Flurry event:level_end(a,1. b,2. )"}, "log level_end timed a=1 b=2"},
        {[&] { ZQUFlurrySc::LogTimedEvent(name(), Table({})); }, {"Flurry start timed event:level_end()"},
         "log level_end timed"},
        {[&] { ZQUFlurrySc::EndTimedEvent(name(), Table({{"k", "v"}})); }, {"Flurry end timed event:level_end(k,v. )"},
         "end level_end k=v"},
        {[&] { ZQUFlurrySc::LogEvent(name(), nullptr, false); }, {}, "log level_end plain null"},
    };
    for (const Case& c : cases)
    {
        ClearLog();
        analytics->calls.clear();
        c.call();
        EXPECT_EQ(Messages(), c.logged);
        // Comparing with a list of one also proves that the service was called exactly once.
        EXPECT_EQ(analytics->calls, Strings{c.delivered});
    }
}

// The null value breaks the building of the log line, which comes before the delivery. The
// exception is caught and logged, so the caller sees nothing, no event line appears and the
// service gets no call.
TEST_F(AnalyticsTest, ANullValueIsLoggedAsAnExceptionAndTheEventGoesNoFurther)
{
    EXPECT_EQ(Raised([] { ZQUFlurrySc::LogEvent(String::New("e"), Table({{"k", nullptr}}), false); }), "");
    EXPECT_TRUE(analytics->calls.empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("NullReferenceException"), std::string::npos) << Messages()[0];
}

// With a null table there is no event line, so the single message is the exception from the
// missing service.
TEST_F(AnalyticsTest, WithoutAServiceTheErrorIsLoggedAndNothingRaises)
{
    ZOLTWrapper::Instance()->zoltAnalytics = nullptr;
    ClearLog();
    EXPECT_EQ(Raised([] { ZQUFlurrySc::LogEvent(String::New("e"), nullptr, false); }), "");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("NullReferenceException"), std::string::npos) << Messages()[0];
    // Straight to the wrapper, the error reaches the caller.
    const std::string raised = Raised([] { ZOLTWrapper::LogEventEnd(String::New("e"), nullptr); });
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(raised.rfind("System.NullReferenceException", 0), 0u) << raised;
}

// An event of one entry given as UTF-8 logs the line and reaches the service
// exactly as the same event with a table does, whatever the bytes.
TEST_F(AnalyticsTest, AnEventOfOneEntryFromUTF8TextsLogsAndArrivesAsItsTableDoes)
{
    struct Case
    {
        std::string name, key, value;
    };
    // The last case gives its length of 3 because a plain literal would end at the zero byte and
    // lose the "b".
    const Case cases[] = {
        {"Level_General", "Level_End_Win", "12"},
        {"", "", ""},
        {"Levels_End_Status_Part_2", "12", "a value of percent %s %d and more than sixteen bytes"},
        {std::string(300, 'n'), "k", "v"},  // the line outgrows its room on the stack
        {"caf\xc3\xa9", "cl\xc3\xa9", "\xe2\x82\xac"},
        {"bad", "\xff\xfe", "\xc3"},          // invalid UTF-8
        {"overlong", "\xe0\x80\x80", "\xed\xa0\x80"},
        {"nul", std::string("a\0b", 3), "v"},
    };
    // The table form runs first and its lines and calls are kept as the expected result; then both
    // records are cleared and the UTF-8 form runs. No text is spelled out, so a change to the
    // line's format does not break this test as long as both forms change alike.
    for (const Case& c : cases)
    {
        // Cuts the name to 20 characters so that the 300-character case does not flood a failure
        // message.
        SCOPED_TRACE(c.name.substr(0, 20));
        ClearLog();
        analytics->calls.clear();
        Ref<Parameters> table = MakeRef<Parameters>();
        table->Add(String::New(c.key), String::New(c.value));
        ZQUFlurrySc::LogEvent(String::New(c.name), table, false);
        const Strings tableLines = Messages();
        const Strings tableCalls = analytics->calls;
        ClearLog();
        analytics->calls.clear();
        ZQUFlurrySc::LogOneEntryEvent(c.name, c.key, c.value, false);
        EXPECT_EQ(Messages(), tableLines);
        EXPECT_EQ(analytics->calls, tableCalls);
    }
}

// Two messages are expected, in this order: the event line is written before the hand-off, which
// then fails and is logged by the catch-all.
TEST_F(AnalyticsTest, AnEventOfOneEntryWithoutAServiceLogsTheErrorAndNothingRaises)
{
    ZOLTWrapper::Instance()->zoltAnalytics = nullptr;
    ClearLog();
    EXPECT_EQ(Raised([] { ZQUFlurrySc::LogOneEntryEvent("e", "k", "v", false); }), "");
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Flurry event:e(k,v. )");
    EXPECT_NE(Messages()[1].find("NullReferenceException"), std::string::npos) << Messages()[1];
}

// The parameter's name and value become one table entry, and the event is sent untimed. A null
// parameter name raises out of OnMouseDown, unlike a null value in LogEvent, which is caught and
// logged; the call count staying at 1 shows that nothing was sent.
TEST_F(AnalyticsTest, TheButtonSendsItsOneParameterOnTouchDown)
{
    Ref<ZQUFlurryButtonPressedSc> button =
        DivivUvozev::GameObject::New(String::New("Share"))->AddComponent<ZQUFlurryButtonPressedSc>();
    button->flurryEvent = String::New("share");
    button->flurryParameter = String::New("from");
    button->flurryParameterValue = String::New("map");
    button->OnMouseDown();
    EXPECT_EQ(analytics->calls, Strings{"log share plain from=map"});
    button->flurryParameter = nullptr;
    EXPECT_EQ(Raised([&] { button->OnMouseDown(); }).rfind("System.ArgumentNullException", 0), 0u);
    EXPECT_EQ(analytics->calls.size(), 1u);
}
} // namespace
