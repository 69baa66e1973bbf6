/*
 * Converts the flat Game Center records into the script-side social objects and registers the
 * record structs with the script runtime. Each conversion reads its own record and returns a new
 * object, leaving the record unchanged. Achievements and scores share DateFromUnixSeconds for
 * their dates. GcLeaderboard calls ToScore on the score records it receives, while user profiles
 * can also be placed straight into an existing array.
 */
#include "ScriptAPI/Services/GameCenterRecords.h"
#include "ScriptAPI/Core/Debug.h"

namespace DivivUvozev::SocialPlatforms::GameCenter
{
// The signed 32-bit argument limits results to roughly December 1901 through January 2038. For
// example, 86400 gives 1970-01-02 00:00:00, and a negative count gives a moment before 1970.
System::DateTime DateFromUnixSeconds(int32_t seconds)
{
    return System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks).AddSeconds(seconds);
}

Ref<Impl::UserProfile> GcUserProfileData::ToUserProfile() const
{
    // Only the exact value 1 marks a friend, unlike the hidden and completed flags of the other
    // records, where any nonzero value counts. The record carries no presence, so the profile
    // starts as Offline.
    return MakeRef<Impl::UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image);
}

void GcUserProfileData::AddToArray(System::ArrayOf<Ref<Impl::UserProfile>>& array, int32_t number) const
{
    const int32_t length = array.Count();  // raises for a null array
    // The length was read first, so a null array raises even when the number is also bad. With a
    // length of 3, numbers 0 to 2 are stored; -1 and 3 are logged before any profile is made.
    if (number < 0 || number >= length)
    {
        Debug::Log(System::String::New("Index number out of bounds when setting user data"));
        return;
    }
    array[number] = ToUserProfile();
}

Ref<Impl::AchievementDescription> GcAchievementDescriptionData::ToAchievementDescription() const
{
    return MakeRef<Impl::AchievementDescription>(m_Identifier, m_Title, m_Image, m_AchievedDescription,
                                                 m_UnachievedDescription, m_Hidden != 0, m_Points);
}

Ref<Impl::Achievement> GcAchievementData::ToAchievement() const
{
    return MakeRef<Impl::Achievement>(m_Identifier, m_PercentCompleted, m_Completed != 0, m_Hidden != 0,
                                      DateFromUnixSeconds(m_LastReportedDate));
}

Ref<Impl::Score> GcScoreData::ToScore() const
{
    // The low word goes through uint32_t so that its top bit is not sign-extended over the high
    // word. High 1 and low 5 give 4294967301; high 0 and low -1 give 4294967295, where a signed
    // widening would give -1.
    const int64_t value = (static_cast<int64_t>(m_ValueHigh) << 32) | static_cast<uint32_t>(m_ValueLow);
    return MakeRef<Impl::Score>(m_Category, value, m_PlayerID, DateFromUnixSeconds(m_Date), m_FormattedValue, m_Rank);
}

void RegisterGameCenterRecords(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    // Names on the script side are plain strings, so renaming a C++ member does not rename its
    // script field; each string has to stay paired with its own member pointer.
    constexpr const char* ns = "DivivUvozev.SocialPlatforms.GameCenter";
    ClassBuilder<GcUserProfileData>(image)
        .Name(ns, "GcUserProfileData")
        .Field("userName", &GcUserProfileData::userName)
        .Field("userID", &GcUserProfileData::userID)
        .Field("isFriend", &GcUserProfileData::isFriend)
        .Field("image", &GcUserProfileData::image);
    ClassBuilder<GcAchievementDescriptionData>(image)
        .Name(ns, "GcAchievementDescriptionData")
        .Field("m_Identifier", &GcAchievementDescriptionData::m_Identifier)
        .Field("m_Title", &GcAchievementDescriptionData::m_Title)
        .Field("m_Image", &GcAchievementDescriptionData::m_Image)
        .Field("m_AchievedDescription", &GcAchievementDescriptionData::m_AchievedDescription)
        .Field("m_UnachievedDescription", &GcAchievementDescriptionData::m_UnachievedDescription)
        .Field("m_Hidden", &GcAchievementDescriptionData::m_Hidden)
        .Field("m_Points", &GcAchievementDescriptionData::m_Points);
    ClassBuilder<GcAchievementData>(image)
        .Name(ns, "GcAchievementData")
        .Field("m_Identifier", &GcAchievementData::m_Identifier)
        .Field("m_PercentCompleted", &GcAchievementData::m_PercentCompleted)
        .Field("m_Completed", &GcAchievementData::m_Completed)
        .Field("m_Hidden", &GcAchievementData::m_Hidden)
        .Field("m_LastReportedDate", &GcAchievementData::m_LastReportedDate);
    ClassBuilder<GcScoreData>(image)
        .Name(ns, "GcScoreData")
        .Field("m_Category", &GcScoreData::m_Category)
        .Field("m_ValueLow", &GcScoreData::m_ValueLow)
        .Field("m_ValueHigh", &GcScoreData::m_ValueHigh)
        .Field("m_Date", &GcScoreData::m_Date)
        .Field("m_FormattedValue", &GcScoreData::m_FormattedValue)
        .Field("m_PlayerID", &GcScoreData::m_PlayerID)
        .Field("m_Rank", &GcScoreData::m_Rank);
}
} // namespace DivivUvozev::SocialPlatforms::GameCenter
