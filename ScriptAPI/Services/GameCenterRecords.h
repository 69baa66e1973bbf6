#pragma once
// The records the platform layer fills for the Game Center platform, and
// their conversions into social records. Dates are seconds since
// 1970-01-01 00:00:00; a score crosses as its low and high 32-bit words.
#include "ScriptAPI/Services/SocialRecords.h"

namespace DivivUvozev::SocialPlatforms::GameCenter
{
struct GcUserProfileData
{
    Ref<System::String> userName;
    Ref<System::String> userID;
    int32_t isFriend = 0;  // 1 = friend
    Ref<Texture> image;

    Ref<Impl::UserProfile> ToUserProfile() const;
    // Out-of-range numbers are logged and change nothing; a null array raises.
    void AddToArray(System::ArrayOf<Ref<Impl::UserProfile>>& array, int32_t number) const;
};

struct GcAchievementDescriptionData
{
    Ref<System::String> m_Identifier;
    Ref<System::String> m_Title;
    Ref<Texture> m_Image;
    Ref<System::String> m_AchievedDescription;
    Ref<System::String> m_UnachievedDescription;
    int32_t m_Hidden = 0;
    int32_t m_Points = 0;

    Ref<Impl::AchievementDescription> ToAchievementDescription() const;
};

struct GcAchievementData
{
    Ref<System::String> m_Identifier;
    double m_PercentCompleted = 0;
    int32_t m_Completed = 0;
    int32_t m_Hidden = 0;
    int32_t m_LastReportedDate = 0;

    Ref<Impl::Achievement> ToAchievement() const;
};

struct GcScoreData
{
    Ref<System::String> m_Category;
    int32_t m_ValueLow = 0;  // read as unsigned
    int32_t m_ValueHigh = 0;
    int32_t m_Date = 0;
    Ref<System::String> m_FormattedValue;
    Ref<System::String> m_PlayerID;
    int32_t m_Rank = 0;

    Ref<Impl::Score> ToScore() const;
};

// 1970-01-01 00:00:00 plus the seconds (kind unspecified).
System::DateTime DateFromUnixSeconds(int32_t seconds);

void RegisterGameCenterRecords(ScriptRuntime::Image& image);
} // namespace DivivUvozev::SocialPlatforms::GameCenter
