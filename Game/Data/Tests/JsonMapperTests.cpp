// The JSON object mapper on the player's records: the exact text written
// for a user and a synchronisation, escapes and dates, and reading answers
// back with missing, extra, null and malformed members.
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/JsonMapper.h"
#include "Game/Data/SyncDataObject.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace
{
using System::DateTime;
using System::DateTimeKind;
using System::String;

class JsonMapperTest : public KitPlayerTest
{
protected:
    static Ref<User> UtcUser()
    {
        Ref<User> user = MakeRef<User>(9007199254740993, String::New("fb"), String::New(u"\u00e9\"\\/\n\x01"), 3, 1000,
                                       2, 1, 1, 2, 3, 4, 5, false, true);
        const DateTime utc = DateTime::New(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
        user->set_ServerUpdateDate(DateTime::FromTicks(DateTime::New(2015, 6, 1, 12, 30, 5).ticks + 1234567,
                                                       DateTimeKind::Utc));
        user->set_CreatedDate(utc);
        user->set_LastLogin(utc);
        return user;
    }
    static std::string FormatErrorOf(const std::string& json)
    {
        try
        {
            JsonMapper::ToObject(json, ScriptRuntime::ClassOf<SyncDataObject>());
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            EXPECT_EQ(e.GetException()->GetClass(), ScriptRuntime::ClassOf<System::FormatException>()) << json;
            return e.GetException()->Message()->ToUTF8();
        }
        return "(read)";
    }
};

constexpr const char* kUserJson =
    R"({"ServerUpdateDate":"2015-06-01T12:30:05.1234567Z","Username":9007199254740993,)"
    R"("CreatedDate":"2000-01-01T00:00:00Z","LastLogin":"2000-01-01T00:00:00Z","FacebookId":"fb",)"
    R"("FacebookName":"\u00E9\"\\/\n\u0001","MaxLevel":3,"Coins":1000,"Excuses":2,"SkatesUpgradeLevel":1,)"
    R"("FreezeUpgradeLevel":2,"AbductionUpgradeLevel":3,"GhostUpgradeLevel":4,"CandyUpgradeLevel":5,)"
    R"("NoAds":false,"GatePass":true,"MaxDance":1,"Platform":"iOS"})";
} // namespace

TEST_F(JsonMapperTest, AUserIsWrittenInDeclarationOrderAsCompactAscii)
{
    EXPECT_EQ(JsonMapper::ToJsonUTF8(UtcUser().Get()), kUserJson);
    EXPECT_EQ(JsonMapper::ToJson(Ref<System::Object>())->ToUTF8(), "null");
}

TEST_F(JsonMapperTest, ASynchronisationWritesItsFieldsAndLevelArrays)
{
    Ref<SyncDataObject> sync = MakeRef<SyncDataObject>();
    sync->Error = String::Empty();
    sync->Levels = System::ArrayOf<Ref<Level>>::New(2);
    sync->Levels[0] = MakeRef<Level>(1, 2, 3, 0);
    sync->Levels[1] = MakeRef<Level>(2, 1, 0, 1);
    sync->ExtraLevels = System::ArrayOf<Ref<Level>>::New(0);
    EXPECT_EQ(JsonMapper::ToJsonUTF8(sync.Get()),
              R"({"Error":"","UserState":null,"Levels":[{"Index":1,"Tries":2,"Highscore":3,"Stars":0},)"
              R"({"Index":2,"Tries":1,"Highscore":0,"Stars":1}],"ExtraLevels":[]})");
    EXPECT_EQ(JsonMapper::ToJson(sync->Levels)->ToUTF8(),
              R"([{"Index":1,"Tries":2,"Highscore":3,"Stars":0},{"Index":2,"Tries":1,"Highscore":0,"Stars":1}])");
}

TEST_F(JsonMapperTest, AWrittenUserReadsBackWithEveryValue)
{
    Ref<User> read = JsonMapper::ToObject<User>(String::New(kUserJson));
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(JsonMapper::ToJsonUTF8(read.Get()), kUserJson);
    EXPECT_EQ(read->ServerUpdateDate().kind, DateTimeKind::Utc);
    EXPECT_EQ(read->Username(), 9007199254740993);
    EXPECT_EQ(read->FacebookName()->View(), u"\u00e9\"\\/\n\x01");
}

TEST_F(JsonMapperTest, ReadingKeepsMissingMembersSkipsExtrasAndIgnoresPlatform)
{
    Ref<SyncDataObject> sync = JsonMapper::ToObject<SyncDataObject>(String::New(
        R"({"Extra":{"a":[1,{"b":null}],"c":"d"},"UserState":{"Coins":5,"Platform":"Android","Unknown":[]},)"
        R"("Levels":[{"Index":4,"Stars":2}],"More":[[]]})"));
    ASSERT_NE(sync.Get(), nullptr);
    EXPECT_EQ(sync->Error.Get(), nullptr);
    ASSERT_NE(sync->UserState.Get(), nullptr);
    EXPECT_EQ(sync->UserState->Coins(), 5);
    EXPECT_EQ(sync->UserState->SkatesUpgradeLevel(), 0);  // the reader's blank record
    EXPECT_EQ(sync->UserState->Platform()->ToUTF8(), "iOS");
    ASSERT_EQ(sync->Levels.Length(), 1u);
    EXPECT_EQ(sync->Levels[0]->ToString()->ToUTF8(), "[Level: Index=4, Tries=0, Highscore=0, Stars=2]");
    EXPECT_TRUE(sync->ExtraLevels.IsNull());

    for (const char* nothing : {"", "null"})
        EXPECT_EQ(JsonMapper::ToObject<SyncDataObject>(String::New(nothing)).Get(), nullptr) << nothing;
    Ref<SyncDataObject> nulls = JsonMapper::ToObject<SyncDataObject>(
        String::New(R"({"Error":null,"UserState":null,"Levels":null,"ExtraLevels":[null]})"));
    EXPECT_EQ(nulls->UserState.Get(), nullptr);
    EXPECT_TRUE(nulls->Levels.IsNull());
    ASSERT_EQ(nulls->ExtraLevels.Length(), 1u);
    EXPECT_EQ(nulls->ExtraLevels[0].Get(), nullptr);
}

TEST_F(JsonMapperTest, MalformedAnswersRaiseAFormatErrorNamingTheMember)
{
    struct Case
    {
        const char* json;
        const char* message;  // part of the message
    };
    const Case cases[] = {
        {"not json", "Invalid JSON"},
        {"{\"Error\":\"x\"", "Invalid JSON"},
        {"[]", "the answer is not an object"},
        {"\"text\"", "the answer is not an object"},
        {R"({"Error":5})", "Error is not a text"},
        {R"({"UserState":{"Coins":"5"}})", "Coins is not a whole number"},
        {R"({"UserState":{"Coins":2147483648}})", "Coins is beyond its range"},
        {R"({"UserState":{"Coins":-2147483649}})", "Coins is beyond its range"},
        {R"({"UserState":{"Coins":1.5}})", "Coins is not a whole number"},
        {R"({"UserState":{"Username":18446744073709551615}})", "Username is not a whole number"},
        {R"({"UserState":{"NoAds":1}})", "NoAds is not a Boolean"},
        {R"({"UserState":{"MaxDance":null}})", "MaxDance is not a whole number"},
        {R"({"UserState":{"CreatedDate":"yesterday"}})", "is not a date"},
        {R"({"UserState":{"CreatedDate":"2000-13-01T00:00:00Z"}})", "is outside the calendar"},
        {R"({"UserState":[]})", "UserState is not an object"},
        {R"({"Levels":{}})", "Levels is not an array"},
        {R"({"Levels":[5]})", "Levels element is not an object"},
    };
    for (const Case& c : cases)
        EXPECT_NE(FormatErrorOf(c.json).find(c.message), std::string::npos) << c.json << " -> " << FormatErrorOf(c.json);
}

TEST_F(JsonMapperTest, DatesAreWrittenInUtcAndReadFromEitherForm)
{
    const DateTime noon = DateTime::New(2015, 6, 1, 12, 30, 5, DateTimeKind::Utc);
    EXPECT_EQ(JsonMapper::DateToJson(noon), "2015-06-01T12:30:05Z");
    EXPECT_EQ(JsonMapper::DateToJson(DateTime::FromTicks(noon.ticks + 1, DateTimeKind::Utc)),
              "2015-06-01T12:30:05.0000001Z");
    EXPECT_EQ(JsonMapper::DateRoundTrip(noon), "2015-06-01T12:30:05.0000000Z");
    EXPECT_EQ(JsonMapper::DateRoundTrip(DateTime::New(2015, 6, 1)), "2015-06-01T00:00:00.0000000");
    const DateTime local = noon.ToLocalTime();
    const std::string localText = JsonMapper::DateRoundTrip(local);
    EXPECT_EQ(localText.size(), std::string("2015-06-01T12:30:05.0000000+00:00").size()) << localText;
    EXPECT_EQ(JsonMapper::DateFromJson(localText).ToUniversalTime().ticks, noon.ticks);
    EXPECT_EQ(JsonMapper::DateFromJson("2015-06-01T12:30:05.5Z").ticks, noon.ticks + 5000000);
    EXPECT_EQ(JsonMapper::DateFromJson("2015-06-01T14:30:05+02:00").ToUniversalTime().ticks, noon.ticks);
    EXPECT_EQ(JsonMapper::DateFromJson("2015-06-01T12:30:05").kind, DateTimeKind::Unspecified);
}

TEST_F(JsonMapperTest, LargeAnswersAndDeeplyNestedExtrasRead)
{
    std::string json = R"({"Deep":)" + std::string(20000, '[') + std::string(20000, ']') + R"(,"Levels":[)";
    for (int i = 1; i <= 20000; ++i)
        json += (i > 1 ? "," : "") + std::string(R"({"Index":)") + std::to_string(i) + "}";
    json += "]}";
    Ref<SyncDataObject> sync = JsonMapper::ToObject<SyncDataObject>(String::New(json));
    ASSERT_NE(sync.Get(), nullptr);
    ASSERT_EQ(sync->Levels.Length(), 20000u);
    EXPECT_EQ(sync->Levels[19999]->Index(), 20000);
}

TEST_F(JsonMapperTest, TheRegistrationAnswerPrintsItsTokenMasked)
{
    Ref<ConnectionManager::UserServerResponse> response = JsonMapper::ToObject<ConnectionManager::UserServerResponse>(
        String::New(R"({"Error":"null","User":{"Username":4},"Token":"SecretTok"})"));
    ASSERT_NE(response.Get(), nullptr);
    EXPECT_EQ(response->Token()->ToUTF8(), "SecretTok");
    EXPECT_EQ(response->ToString()->ToUTF8(),
              "[UserServerResponse: Error=null, User=[User: Username=4, CreatedDate=01/01/0001 00:00:00, "
              "LastLogin=01/01/0001 00:00:00, FacebookId=, FacebookName=, MaxLevel=0], Token=********]");
}

TEST_F(JsonMapperTest, PropertiesWithoutBackingFieldsGoThroughTheirAccessors)
{
    Ref<UserWrapper> wrapper = MakeRef<UserWrapper>();
    wrapper->set_FacebookName(String::New("Ann"));
    ClearLog();
    const std::string json = JsonMapper::ToJsonUTF8(wrapper.Get());
    EXPECT_NE(json.find(R"("Platform":"iOS","UpdateIndex":0,"CurrentGate":0,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("FirstName":"Ann")"), std::string::npos) << json;
    EXPECT_EQ(Messages(), std::vector<std::string>{"Current gate was asked"});

    ClearLog();
    Ref<UserWrapper> read = JsonMapper::ToObject<UserWrapper>(
        String::New(R"({"CurrentGate":3,"LastName":"Bo","Coins":5,"Fullname":"ignored"})"));
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->Coins(), 5);
    EXPECT_TRUE(read->LastName()->View().empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Current gate was set to 3"});
    EXPECT_THROW(JsonMapper::ToObject<UserWrapper>(String::New(R"({"LastName":7})")), ScriptRuntime::ScriptException);
}
