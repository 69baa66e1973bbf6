/*
 * Declares six small record classes whose accessors read or replace one stored field each, with no
 * validation and no notification. UserProfile is the base of LocalUser; the other four stand
 * alone, and all but LocalUser name a social interface directly. Fields are independent of each
 * other, so whoever fills a record must keep related ones consistent, such as a percentage and its
 * completed flag. Each class also has a static DescribeScriptClass that registers its members, and
 * the DefaultText overloads at the end supply text for the ToString methods.
 */
#pragma once
// The plain social records a platform fills and hands to callbacks
// (DivivUvozev.SocialPlatforms.Impl). They hold data only; LocalUser's
// Authenticate goes through the active platform.
#include "ScriptAPI/Services/SocialPlatforms.h"

namespace DivivUvozev::SocialPlatforms::Impl
{
// Left open for derivation because LocalUser builds on it; the other records are final. The friend
// flag and state have no setters and come from the constructor.
class UserProfile : public IUserProfile
{
public:
    // "Uninitialized", id "0", not a friend, Offline, a blank 32 x 32 picture.
    UserProfile();
    UserProfile(Ref<System::String> name, Ref<System::String> id, bool isFriend, UserState state, Ref<Texture> image);

    Ref<System::String> ToString();
    Ref<System::String> userName() override { return m_UserName; }
    Ref<System::String> id() override { return m_ID; }
    bool isFriend() override { return m_IsFriend; }
    UserState state() override { return m_State; }
    Ref<Texture> image() { return m_Image; }

    void SetUserName(Ref<System::String> name) { m_UserName = std::move(name); }
    void SetUserID(Ref<System::String> id) { m_ID = std::move(id); }
    void SetImage(Ref<Texture> image) { m_Image = std::move(image); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UserProfile>& b);

    // The fields are public in C++ but registered as private with the script runtime, so C++ code
    // can write them without a setter.
    Ref<System::String> m_UserName;
    Ref<System::String> m_ID;
    bool m_IsFriend = false;
    UserState m_State = UserState::Offline;
    Ref<Texture> m_Image;
};

// Adds friends and two sign-in flags to a profile. The inherited name, id and picture start with
// the default profile's values and are replaced through the inherited setters.
class LocalUser final : public UserProfile
{
public:
    LocalUser();

    // ActivePlatform.Instance.Authenticate(this, callback).
    void Authenticate(Ref<System::Action<bool>> callback);
    bool authenticated() { return m_Authenticated; }
    bool underage() { return m_Underage; }
    UserProfiles friends() { return m_Friends; }

    void SetFriends(UserProfiles friends) { m_Friends = std::move(friends); }
    // Only stores the flag; it neither starts a sign-in nor runs a callback.
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LocalUser>& b);

    UserProfiles m_Friends;
    bool m_Authenticated = false;
    bool m_Underage = false;
};

class Achievement final : public IAchievement
{
public:
    // Passes through the two-argument constructor to the full one, so the flags and date get the
    // same defaults as there.
    Achievement() : Achievement(System::String::New("unknown"), 0.0) {}
    // Not completed, not hidden, last reported at the minimum date.
    Achievement(Ref<System::String> id, double percent);
    Achievement(Ref<System::String> id, double percentCompleted, bool completed, bool hidden,
                System::DateTime lastReportedDate);

    Ref<System::String> ToString();
    Ref<System::String> id() override { return m_Id; }
    void set_id(Ref<System::String> value) override { m_Id = std::move(value); }
    double percentCompleted() override { return m_PercentCompleted; }
    // Stores the number as given, without limiting it to 0 to 100 and without touching
    // m_Completed. Setting 100 therefore leaves completed() as it was.
    void set_percentCompleted(double value) override { m_PercentCompleted = value; }
    bool completed() override { return m_Completed; }
    bool hidden() override { return m_Hidden; }
    System::DateTime lastReportedDate() override { return m_LastReportedDate; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Achievement>& b);

    bool m_Completed = false;
    bool m_Hidden = false;
    // Has no initialiser here; every constructor ends in the full one, which sets it.
    System::DateTime m_LastReportedDate;
    Ref<System::String> m_Id;
    double m_PercentCompleted = 0;
};

// The text and points of an achievement, kept apart from a user's progress in Achievement. There
// is no default constructor, so all seven values must be supplied.
class AchievementDescription final : public IAchievementDescription
{
public:
    AchievementDescription(Ref<System::String> id, Ref<System::String> title, Ref<Texture> image,
                           Ref<System::String> achievedDescription, Ref<System::String> unachievedDescription,
                           bool hidden, int32_t points);

    Ref<System::String> ToString();
    Ref<System::String> id() override { return m_Id; }
    void set_id(Ref<System::String> value) override { m_Id = std::move(value); }
    Ref<System::String> title() override { return m_Title; }
    Ref<Texture> image() { return m_Image; }
    Ref<System::String> achievedDescription() override { return m_AchievedDescription; }
    Ref<System::String> unachievedDescription() override { return m_UnachievedDescription; }
    bool hidden() override { return m_Hidden; }
    int32_t points() override { return m_Points; }
    // Replaces the picture after construction, so a record can be created with a null image and
    // receive one later.
    void SetImage(Ref<Texture> image) { m_Image = std::move(image); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AchievementDescription>& b);

    Ref<System::String> m_Title;
    Ref<Texture> m_Image;
    Ref<System::String> m_AchievedDescription;
    Ref<System::String> m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    Ref<System::String> m_Id;
};

// One entry of a leaderboard. Only the leaderboard id and the value can be replaced through
// methods; user, date, formatted value and rank are set at construction.
class Score final : public IScore
{
public:
    // User "0", dated now (local time), no formatted value, rank -1.
    Score(Ref<System::String> leaderboardID, int64_t value);
    Score(Ref<System::String> leaderboardID, int64_t value, Ref<System::String> userID, System::DateTime date,
          Ref<System::String> formattedValue, int32_t rank);

    Ref<System::String> ToString();
    Ref<System::String> leaderboardID() override { return m_LeaderboardID; }
    void set_leaderboardID(Ref<System::String> value) override { m_LeaderboardID = std::move(value); }
    int64_t value() override { return m_Value; }
    // Leaves m_FormattedValue and m_Date alone, so after a change the formatted text can still
    // describe the earlier number.
    void set_value(int64_t value) override { m_Value = value; }
    Ref<System::String> userID() { return m_UserID; }
    System::DateTime date() { return m_Date; }
    Ref<System::String> formattedValue() { return m_FormattedValue; }
    int32_t rank() { return m_Rank; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Score>& b);

    System::DateTime m_Date;
    Ref<System::String> m_FormattedValue;
    Ref<System::String> m_UserID;
    int32_t m_Rank = -1;
    Ref<System::String> m_LeaderboardID;
    int64_t m_Value = 0;
};

// Holds a query (id, scopes, range, user filter) together with its results (scores, title, local
// user's score, maximum range). Changing the query does not clear or reload the results.
class Leaderboard final : public ILeaderboard
{
public:
    // "Invalid", ranks 1 to 10, Global, AllTime, no scores.
    Leaderboard();

    Ref<System::String> ToString();
    Ref<System::String> id() override { return m_Id; }
    UserScope userScope() override { return m_UserScope; }
    Range range() override { return m_Range; }
    TimeScope timeScope() override { return m_TimeScope; }
    void set_id(Ref<System::String> value) override { m_Id = std::move(value); }
    void set_userScope(UserScope value) override { m_UserScope = value; }
    // Stored without a check, so a zero or negative part is kept as it is.
    void set_range(Range value) override { m_Range = value; }
    void set_timeScope(TimeScope value) override { m_TimeScope = value; }

    bool loading() { return m_Loading; }
    Ref<IScore> localUserScore() { return m_LocalUserScore; }
    uint32_t maxRange() { return m_MaxRange; }
    Scores scores() { return m_Scores; }
    Ref<System::String> title() { return m_Title; }

    void SetLocalUserScore(Ref<IScore> score) { m_LocalUserScore = std::move(score); }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(Scores scores) { m_Scores = std::move(scores); }
    void SetTitle(Ref<System::String> title) { m_Title = std::move(title); }
    void SetUserFilter(System::ArrayOf<Ref<System::String>> userIDs) { m_UserIDs = std::move(userIDs); }
    System::ArrayOf<Ref<System::String>> GetUserFilter() { return m_UserIDs; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Leaderboard>& b);

    // No method of this class changes it, so a change has to be made on the field itself.
    bool m_Loading = false;
    Ref<IScore> m_LocalUserScore;
    uint32_t m_MaxRange = 0;
    Scores m_Scores;
    Ref<System::String> m_Title;
    System::ArrayOf<Ref<System::String>> m_UserIDs;
    Ref<System::String> m_Id;
    UserScope m_UserScope = UserScope::Global;
    // Has no initialiser here; the constructor sets it to start at 1 with a count of 10.
    Range m_Range;
    TimeScope m_TimeScope = TimeScope::AllTime;
};

// The runtime's default text of a double (shortest round trip) and a bool ("True").
std::string DefaultText(double value);
const char* DefaultText(bool value);
// This overload and the other const char* ones return string literals, which stay valid for the
// whole run and must not be freed. The double overload returns a std::string because its text is
// built on each call.
const char* DefaultText(UserState value);
const char* DefaultText(UserScope value);
const char* DefaultText(TimeScope value);
} // namespace DivivUvozev::SocialPlatforms::Impl
