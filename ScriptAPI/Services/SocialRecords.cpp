/*
 * Builds the starting values of the social records, turns the records into text and describes them
 * to the script runtime. Short constructors delegate to the full ones, which store their arguments
 * in the fields. Each ToString gathers UTF-8 pieces, mostly through Text, Count and the
 * DefaultText overloads, and Joined makes one runtime string of them. LocalUser::Authenticate
 * alone among the methods passes its record on to the active platform. The DescribeScriptClass
 * functions tie script-side names to the C++ members, so a member that is added or renamed has to
 * be followed up there.
 */
#include "ScriptAPI/Services/SocialRecords.h"
#include <charconv>
#include <typeinfo>
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptAPI/Services/Social.h"

namespace DivivUvozev::SocialPlatforms
{
// Finds the texture maker by name and calls it with the given size. The result is null when the
// name resolves to nothing, so a record's picture can be null even after its default constructor
// has run.
Ref<Texture> NewBlankTexture(int32_t width, int32_t height)
{
    // Looked up at each call: a record's picture is made once per record.
    ScriptRuntime::AnyFunction maker = nullptr;
    // The signature's type goes along with the name because maker comes back as a generic function
    // pointer. The cast below has to name the same type, since a call through a different function
    // type is undefined behaviour.
    ScriptRuntime::ResolveInternalCall(kBlankTextureCall, typeid(BlankTextureMaker), maker);
    return maker ? reinterpret_cast<BlankTextureMaker>(maker)(width, height) : nullptr;
}
} // namespace DivivUvozev::SocialPlatforms

namespace DivivUvozev::SocialPlatforms::Impl
{
namespace
{
using System::String;

std::string Text(const Ref<String>& s) { return ScriptRuntime::ToUTF8(s.Get()); }

// Appends the pieces in order and creates a single runtime string at the end. The list holds
// std::string, so a const char* piece is converted on the way in and must not be null; the table
// lookups below meet this by returning "?" for an unknown value.
Ref<String> Joined(std::initializer_list<std::string> pieces)
{
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    return String::New(all);
}

// A null array and an empty one both give "0".
std::string Count(const System::Array* array) { return std::to_string(array ? array->Length() : 0); }
} // namespace

// std::to_chars ignores the locale, so the decimal separator is a point everywhere: 33.5 gives
// "33.5", while a whole value such as 100.0 gives "100" with no fraction.
std::string DefaultText(double value)
{
    // The longest text this form can need is 24 characters, as in -2.2250738585072014e-308, so the
    // write cannot run out of room and the error code is not read.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the length has to come from result.ptr.
    return std::string(text, result.ptr);
}

const char* DefaultText(bool value) { return value ? "True" : "False"; }

// Looks the name up by the enum's number, so the table must keep the order and numbering of
// UserState.
const char* DefaultText(UserState value)
{
    static const char* const names[] = {"Online", "OnlineAndAway", "OnlineAndBusy", "Offline", "Playing"};
    const int index = static_cast<int>(value);
    // An enum can hold a number that none of its names has. 4 gives "Playing", while 5 or -1 fails
    // the bounds test and gives "?" instead of reading outside the table. A new state needs both
    // an entry and a larger bound.
    return index >= 0 && index < 5 ? names[index] : "?";
}

// Tests for FriendsOnly alone, so a number that names no scope also prints as "Global".
const char* DefaultText(UserScope value) { return value == UserScope::FriendsOnly ? "FriendsOnly" : "Global"; }

// Same lookup as for UserState with three entries: 2 gives "AllTime" and 3 gives "?".
const char* DefaultText(TimeScope value)
{
    static const char* const names[] = {"Today", "Week", "AllTime"};
    const int index = static_cast<int>(value);
    return index >= 0 && index < 3 ? names[index] : "?";
}

// Requests a new picture for each profile, so every default profile costs one texture call.
// LocalUser's constructor comes through here as well.
UserProfile::UserProfile()
    : UserProfile(String::New("Uninitialized"), String::New("0"), false, UserState::Offline, NewBlankTexture(32, 32))
{
}

UserProfile::UserProfile(Ref<String> name, Ref<String> id, bool isFriend, UserState state, Ref<Texture> image)
    : m_UserName(std::move(name)), m_ID(std::move(id)), m_IsFriend(isFriend), m_State(state), m_Image(std::move(image))
{
}

// Order is id, name, friend flag, state: a default profile reads "0 - Uninitialized - False -
// Offline". The picture is left out.
Ref<String> UserProfile::ToString()
{
    return Joined({Text(m_ID), " - ", Text(m_UserName), " - ", DefaultText(m_IsFriend), " - ", DefaultText(m_State)});
}

// The base constructor runs first and fills in the profile defaults. The friends list starts as an
// empty array, not as null.
LocalUser::LocalUser() : m_Friends(UserProfiles::New(0)) {}

// Passes a reference to this very object, so the platform receives this record and not a
// duplicate. Nothing in this method changes m_Authenticated.
void LocalUser::Authenticate(Ref<System::Action<bool>> callback)
{
    ActivePlatform::Instance()->Authenticate(Ref<LocalUser>(this), std::move(callback));
}

// Completion does not follow from the percentage: even 100 passed here gives a record whose
// completed() is false. The longer constructor is the one that takes the flag.
Achievement::Achievement(Ref<String> id, double percent)
    : Achievement(std::move(id), percent, false, false, System::DateTime::MinValue())
{
}

Achievement::Achievement(Ref<String> id, double percentCompleted, bool completed, bool hidden,
                         System::DateTime lastReportedDate)
    : m_Completed(completed), m_Hidden(hidden), m_LastReportedDate(lastReportedDate), m_Id(std::move(id)),
      m_PercentCompleted(percentCompleted)
{
}

// The first flag is completion and the second is hidden. A default achievement starts "unknown - 0
// - False - False - ", followed by the text of the minimum date.
Ref<String> Achievement::ToString()
{
    return Joined({Text(m_Id), " - ", DefaultText(m_PercentCompleted), " - ", DefaultText(m_Completed), " - ",
                   DefaultText(m_Hidden), " - ", m_LastReportedDate.ToString()->ToUTF8()});
}

AchievementDescription::AchievementDescription(Ref<String> id, Ref<String> title, Ref<Texture> image,
                                               Ref<String> achievedDescription, Ref<String> unachievedDescription,
                                               bool hidden, int32_t points)
    : m_Title(std::move(title)), m_Image(std::move(image)), m_AchievedDescription(std::move(achievedDescription)),
      m_UnachievedDescription(std::move(unachievedDescription)), m_Hidden(hidden), m_Points(points), m_Id(std::move(id))
{
}

// Order is id, title, achieved text, unachieved text, points, hidden, for example "a1 - First -
// Done - To do - 10 - False".
Ref<String> AchievementDescription::ToString()
{
    return Joined({Text(m_Id), " - ", Text(m_Title), " - ", Text(m_AchievedDescription), " - ",
                   Text(m_UnachievedDescription), " - ", std::to_string(m_Points), " - ", DefaultText(m_Hidden)});
}

// The clock is read at construction, so two scores made one after the other can carry different
// dates.
Score::Score(Ref<String> leaderboardID, int64_t value)
    : Score(std::move(leaderboardID), value, String::New("0"), System::DateTime::Now(), String::New(""), -1)
{
}

Score::Score(Ref<String> leaderboardID, int64_t value, Ref<String> userID, System::DateTime date,
             Ref<String> formattedValue, int32_t rank)
    : m_Date(date), m_FormattedValue(std::move(formattedValue)), m_UserID(std::move(userID)), m_Rank(rank),
      m_LeaderboardID(std::move(leaderboardID)), m_Value(value)
{
}

// The leaderboard id is what follows the word Category. The raw number is printed as the value;
// the formatted value does not appear.
Ref<String> Score::ToString()
{
    return Joined({"Rank: '", std::to_string(m_Rank), "' Value: '", std::to_string(m_Value), "' Category: '",
                   Text(m_LeaderboardID), "' PlayerID: '", Text(m_UserID), "' Date: '", m_Date.ToString()->ToUTF8()});
}

// The score, the strings and both lists get real objects, so a new leaderboard can be read and
// printed before anything fills it. Loading, the maximum range and the two scopes keep the
// initialisers given in the class.
Leaderboard::Leaderboard()
    : m_LocalUserScore(MakeRef<Score>(String::New("Invalid"), 0)), m_Scores(Scores::New(0)),
      m_Title(String::New("Invalid")), m_UserIDs(System::ArrayOf<Ref<String>>::New(0)), m_Id(String::New("Invalid")),
      m_Range(Range::New(1, 10))
{
}

// The range prints as first rank and count, not first and last: from 11 with a count of 10 gives
// [11,10], which covers ranks 11 to 20. Scores and the user filter appear only as the number of
// entries they hold.
Ref<String> Leaderboard::ToString()
{
    return Joined({"ID: '", Text(m_Id), "' Title: '", Text(m_Title), "' Loading: '", DefaultText(m_Loading),
                   "' Range: [", std::to_string(m_Range.from), ",", std::to_string(m_Range.count), "] MaxRange: '",
                   std::to_string(m_MaxRange), "' Scores: '", Count(m_Scores.Get()), "' UserScope: '",
                   DefaultText(m_UserScope), "' TimeScope: '", DefaultText(m_TimeScope), "' UserFilter: '",
                   Count(m_UserIDs.Get())});
}

// The strings are the names the runtime is given, so they have to stay as they are when a C++
// member is renamed. The "get_" and "set_" prefixes follow the .NET naming of property accessors.
void UserProfile::DescribeScriptClass(ScriptRuntime::ClassBuilder<UserProfile>& b)
{
    b.Name("DivivUvozev.SocialPlatforms.Impl", "UserProfile")
        .Implements<IUserProfile>()
        .Field("m_UserName", &UserProfile::m_UserName, ScriptRuntime::kFieldPrivate)
        .Field("m_ID", &UserProfile::m_ID, ScriptRuntime::kFieldPrivate)
        .Field("m_IsFriend", &UserProfile::m_IsFriend, ScriptRuntime::kFieldPrivate)
        .Field("m_State", &UserProfile::m_State, ScriptRuntime::kFieldPrivate)
        .Field("m_Image", &UserProfile::m_Image, ScriptRuntime::kFieldPrivate)
        .Method<&UserProfile::ToString>("ToString")
        .Method<&UserProfile::userName>("get_userName")
        .Method<&UserProfile::id>("get_id")
        .Method<&UserProfile::isFriend>("get_isFriend")
        .Method<&UserProfile::state>("get_state")
        .Method<&UserProfile::image>("get_image")
        .Method<&UserProfile::SetUserName>("SetUserName")
        .Method<&UserProfile::SetUserID>("SetUserID")
        .Method<&UserProfile::SetImage>("SetImage");
}

// Names UserProfile as the base, so only what LocalUser adds is listed. It declares no ToString of
// its own and prints as a profile.
void LocalUser::DescribeScriptClass(ScriptRuntime::ClassBuilder<LocalUser>& b)
{
    b.Name("DivivUvozev.SocialPlatforms.Impl", "LocalUser")
        .Base<UserProfile>()
        .Field("m_Friends", &LocalUser::m_Friends, ScriptRuntime::kFieldPrivate)
        .Field("m_Authenticated", &LocalUser::m_Authenticated, ScriptRuntime::kFieldPrivate)
        .Field("m_Underage", &LocalUser::m_Underage, ScriptRuntime::kFieldPrivate)
        .Method<&LocalUser::Authenticate>("Authenticate")
        .Method<&LocalUser::authenticated>("get_authenticated")
        .Method<&LocalUser::underage>("get_underage")
        .Method<&LocalUser::friends>("get_friends")
        .Method<&LocalUser::SetFriends>("SetFriends")
        .Method<&LocalUser::SetAuthenticated>("SetAuthenticated")
        .Method<&LocalUser::SetUnderage>("SetUnderage");
}

// Completed, hidden and the last reported date have getters only, as in the class, where no method
// changes them.
void Achievement::DescribeScriptClass(ScriptRuntime::ClassBuilder<Achievement>& b)
{
    b.Name("DivivUvozev.SocialPlatforms.Impl", "Achievement")
        .Implements<IAchievement>()
        .Field("m_Completed", &Achievement::m_Completed, ScriptRuntime::kFieldPrivate)
        .Field("m_Hidden", &Achievement::m_Hidden, ScriptRuntime::kFieldPrivate)
        .Field("m_LastReportedDate", &Achievement::m_LastReportedDate, ScriptRuntime::kFieldPrivate)
        .Field("m_Id", &Achievement::m_Id, ScriptRuntime::kFieldPrivate)
        .Field("m_PercentCompleted", &Achievement::m_PercentCompleted, ScriptRuntime::kFieldPrivate)
        .Method<&Achievement::ToString>("ToString")
        .Method<&Achievement::id>("get_id")
        .Method<&Achievement::set_id>("set_id")
        .Method<&Achievement::percentCompleted>("get_percentCompleted")
        .Method<&Achievement::set_percentCompleted>("set_percentCompleted")
        .Method<&Achievement::completed>("get_completed")
        .Method<&Achievement::hidden>("get_hidden")
        .Method<&Achievement::lastReportedDate>("get_lastReportedDate");
}

void AchievementDescription::DescribeScriptClass(ScriptRuntime::ClassBuilder<AchievementDescription>& b)
{
    b.Name("DivivUvozev.SocialPlatforms.Impl", "AchievementDescription")
        .Implements<IAchievementDescription>()
        .Field("m_Title", &AchievementDescription::m_Title, ScriptRuntime::kFieldPrivate)
        .Field("m_Image", &AchievementDescription::m_Image, ScriptRuntime::kFieldPrivate)
        .Field("m_AchievedDescription", &AchievementDescription::m_AchievedDescription, ScriptRuntime::kFieldPrivate)
        .Field("m_UnachievedDescription", &AchievementDescription::m_UnachievedDescription, ScriptRuntime::kFieldPrivate)
        .Field("m_Hidden", &AchievementDescription::m_Hidden, ScriptRuntime::kFieldPrivate)
        .Field("m_Points", &AchievementDescription::m_Points, ScriptRuntime::kFieldPrivate)
        .Field("m_Id", &AchievementDescription::m_Id, ScriptRuntime::kFieldPrivate)
        .Method<&AchievementDescription::ToString>("ToString")
        .Method<&AchievementDescription::id>("get_id")
        .Method<&AchievementDescription::set_id>("set_id")
        .Method<&AchievementDescription::title>("get_title")
        .Method<&AchievementDescription::achievedDescription>("get_achievedDescription")
        .Method<&AchievementDescription::unachievedDescription>("get_unachievedDescription")
        .Method<&AchievementDescription::hidden>("get_hidden")
        .Method<&AchievementDescription::points>("get_points")
        .Method<&AchievementDescription::SetImage>("SetImage");
}

// Leaderboard id and value are described as getter and setter pairs; user id, date, formatted
// value and rank are described as fields.
void Score::DescribeScriptClass(ScriptRuntime::ClassBuilder<Score>& b)
{
    b.Name("DivivUvozev.SocialPlatforms.Impl", "Score")
        .Implements<IScore>()
        .Field("m_Date", &Score::m_Date, ScriptRuntime::kFieldPrivate)
        .Field("m_FormattedValue", &Score::m_FormattedValue, ScriptRuntime::kFieldPrivate)
        .Field("m_UserID", &Score::m_UserID, ScriptRuntime::kFieldPrivate)
        .Field("m_Rank", &Score::m_Rank, ScriptRuntime::kFieldPrivate)
        .Field("m_LeaderboardID", &Score::m_LeaderboardID, ScriptRuntime::kFieldPrivate)
        .Field("m_Value", &Score::m_Value, ScriptRuntime::kFieldPrivate)
        .Method<&Score::ToString>("ToString")
        .Method<&Score::leaderboardID>("get_leaderboardID")
        .Method<&Score::set_leaderboardID>("set_leaderboardID")
        .Method<&Score::value>("get_value")
        .Method<&Score::set_value>("set_value");
}

// The user filter goes by two names here: the field is m_UserIDs and its accessor is
// GetUserFilter, and both lead to the same stored value.
void Leaderboard::DescribeScriptClass(ScriptRuntime::ClassBuilder<Leaderboard>& b)
{
    b.Name("DivivUvozev.SocialPlatforms.Impl", "Leaderboard")
        .Implements<ILeaderboard>()
        .Field("m_Loading", &Leaderboard::m_Loading, ScriptRuntime::kFieldPrivate)
        .Field("m_LocalUserScore", &Leaderboard::m_LocalUserScore, ScriptRuntime::kFieldPrivate)
        .Field("m_MaxRange", &Leaderboard::m_MaxRange, ScriptRuntime::kFieldPrivate)
        .Field("m_Scores", &Leaderboard::m_Scores, ScriptRuntime::kFieldPrivate)
        .Field("m_Title", &Leaderboard::m_Title, ScriptRuntime::kFieldPrivate)
        .Field("m_UserIDs", &Leaderboard::m_UserIDs, ScriptRuntime::kFieldPrivate)
        .Field("m_Id", &Leaderboard::m_Id, ScriptRuntime::kFieldPrivate)
        .Field("m_UserScope", &Leaderboard::m_UserScope, ScriptRuntime::kFieldPrivate)
        .Field("m_Range", &Leaderboard::m_Range, ScriptRuntime::kFieldPrivate)
        .Field("m_TimeScope", &Leaderboard::m_TimeScope, ScriptRuntime::kFieldPrivate)
        .Method<&Leaderboard::ToString>("ToString")
        .Method<&Leaderboard::id>("get_id")
        .Method<&Leaderboard::userScope>("get_userScope")
        .Method<&Leaderboard::range>("get_range")
        .Method<&Leaderboard::timeScope>("get_timeScope")
        .Method<&Leaderboard::set_id>("set_id")
        .Method<&Leaderboard::set_userScope>("set_userScope")
        .Method<&Leaderboard::set_range>("set_range")
        .Method<&Leaderboard::set_timeScope>("set_timeScope")
        .Method<&Leaderboard::SetLocalUserScore>("SetLocalUserScore")
        .Method<&Leaderboard::SetMaxRange>("SetMaxRange")
        .Method<&Leaderboard::SetScores>("SetScores")
        .Method<&Leaderboard::SetTitle>("SetTitle")
        .Method<&Leaderboard::GetUserFilter>("GetUserFilter");
}
} // namespace DivivUvozev::SocialPlatforms::Impl
